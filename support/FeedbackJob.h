#pragma once

#include "base/WendlebryThreadWithProgress.h"
#include "base/ServerConversation.h"
#include "support/FeedbackPost.h"
#include "support/model/FeedbackIssue.h"

#include <atomic>
#include <functional>

// Sends one feedback request on its worker thread behind a progress window
// (its bar moving, as the wait has no known length) with a Cancel button (Escape presses it too), which ends the request at
// once whatever pace the server keeps; the request also ends by itself once
// its overall time limit passes. Made with new on the message thread; once
// the request has ended it tells its owner the outcome on the message thread
// and deletes itself.
class FeedbackJob : public WendlebryThreadWithProgress
{
public:
    using Done = std::function<void (FeedbackIssue::Outcome)>;

    struct Limits
    {
        int connectionTimeoutMs = FeedbackPost::timeoutMs;
        int overallTimeoutMs = FeedbackPost::overallLimitMs;
    };

    FeedbackJob (juce::String issuesUrl, juce::String token, juce::String requestBody, Done whenDone, Limits limits);
    ~FeedbackJob() override;

    void run() override;
    void threadComplete (bool userPressedCancel) override;

private:
    void stopRequested() override;

    const juce::String issuesUrl, token, requestBody;
    Done done;
    const Limits limits;
    ServerConversation network;
    std::atomic<FeedbackIssue::Outcome> outcome { FeedbackIssue::Outcome::noAnswer };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FeedbackJob)
};
