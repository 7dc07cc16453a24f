#pragma once

#include "app/base/WendlebryThreadWithProgress.h"
#include "support/model/FeedbackIssue.h"

#include <atomic>
#include <functional>

// Sends one feedback request on its worker thread behind a progress window
// without a Cancel button (the request ends by itself within its time-out).
// Made with new on the message thread; once the request has ended it tells
// its owner the outcome on the message thread and deletes itself.
class FeedbackJob : public WendlebryThreadWithProgress
{
public:
    using Done = std::function<void (FeedbackIssue::Outcome)>;

    FeedbackJob (juce::String issuesUrl, juce::String token, juce::String requestBody, Done whenDone);
    ~FeedbackJob() override;

    void run() override;
    void threadComplete (bool userPressedCancel) override;

private:
    const juce::String issuesUrl, token, requestBody;
    Done done;
    std::atomic<FeedbackIssue::Outcome> outcome { FeedbackIssue::Outcome::noAnswer };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeedbackJob)
};
