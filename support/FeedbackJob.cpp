#include "support/FeedbackJob.h"

#include "app/base/UiStrings.h"
#include "support/FeedbackPost.h"

FeedbackJob::FeedbackJob (juce::String url, juce::String accessToken, juce::String body, Done whenDone)
    : WendlebryThreadWithProgress (TRANS (UiStrings::sendingFeedback), false, {}),
      issuesUrl (std::move (url)), token (std::move (accessToken)), requestBody (std::move (body)),
      done (std::move (whenDone))
{
    setStatusMessage (TRANS (UiStrings::sendingFeedback) + "...");
}

FeedbackJob::~FeedbackJob()
{
    stopJob();
}

void FeedbackJob::run()
{
    outcome = FeedbackPost::send (issuesUrl, token, requestBody).outcome;
}

void FeedbackJob::threadComplete (bool)
{
    auto whenDone = std::move (done);
    const auto result = outcome.load();
    delete this;

    if (whenDone != nullptr)
        whenDone (result);
}
