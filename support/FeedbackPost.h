#pragma once

#include "support/model/FeedbackIssue.h"

#include <juce_core/juce_core.h>

// One issue sent to the tracker: an HTTP POST of the JSON request body with
// the "Authorization: token ..." header, following up to five redirects,
// giving up when the server cannot be reached within the time-out. It logs
// the request body and the answer under "Bug Reporter"; the token goes into
// the request header and nowhere else. It blocks while it talks to the
// server, so it runs on a worker thread, never on the message thread.
class FeedbackPost
{
public:
    static constexpr int timeoutMs = 15000;
    static constexpr int maxRedirects = 5;

    struct Answer
    {
        FeedbackIssue::Outcome outcome = FeedbackIssue::Outcome::noAnswer;
        int statusCode = 0;
    };

    // Worker thread. issuesUrl and token as the settings give them; the
    // caller has checked them (FeedbackIssue::readiness).
    static Answer send (const juce::String& issuesUrl, const juce::String& token,
                        const juce::String& requestBody, int connectionTimeoutMs = timeoutMs);
};
