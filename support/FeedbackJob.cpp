#include "support/FeedbackJob.h"

#include "base/UiStrings.h"
#include "support/FeedbackPost.h"

FeedbackJob::FeedbackJob (juce::String url, juce::String accessToken, juce::String body, Done whenDone, Limits limitsToUse)
    : WendlebryThreadWithProgress (TRANS (UiStrings::sendingFeedback), true, {}),
      issuesUrl (std::move (url)), token (std::move (accessToken)), requestBody (std::move (body)),
      done (std::move (whenDone)), limits (limitsToUse)
{
    setStatusMessage (TRANS (UiStrings::sendingFeedback) + "...");

    // One request whose answer may take long: nothing to count, so the
    // window shows that it is working rather than a share that stays at 0.
    setProgress (-1.0);
}

FeedbackJob::~FeedbackJob()
{
    stopJob();
}

void FeedbackJob::run()
{
    outcome = FeedbackPost::send (issuesUrl, token, requestBody, limits.connectionTimeoutMs, &network, limits.overallTimeoutMs).outcome;
}

void FeedbackJob::stopRequested()
{
    network.cancel();
}

void FeedbackJob::threadComplete (bool userPressedCancel)
{
    auto whenDone = std::move (done);
    // The request may have been answered before the cancel reached it: an
    // issue the tracker filed is reported filed, so the user does not send
    // it twice.
    const auto sent = outcome.load();
    const auto result = userPressedCancel && sent != FeedbackIssue::Outcome::filed ? FeedbackIssue::Outcome::cancelled : sent;
    delete this;

    if (whenDone != nullptr)
        whenDone (result);
}
