#pragma once

#include "base/ServerConversation.h"
#include "support/model/FeedbackIssue.h"

#include <juce_core/juce_core.h>

// One issue sent to the tracker: an HTTP POST of the JSON request body with
// the "Authorization: token ..." header, following up to five redirects
// within the tracker's own origin (the body and the token never go to
// another host), giving up when the server cannot be reached within the
// time-out or the whole exchange passes its overall limit, or at once when
// cancelled. The answer is read up to a size cap and through BoundedJson.
// It logs the request body and the answer under "Bug Reporter"; the token
// goes into the request header and nowhere else. It blocks while it talks
// to the server, so it runs on a worker thread, never on the message thread.
class FeedbackPost
{
public:
    static constexpr int timeoutMs = 15000;
    static constexpr int maxRedirects = 5;
    static constexpr int overallLimitMs = 60000;
    static constexpr size_t maxAnswerBytes = 256 * 1024;

    struct Answer
    {
        FeedbackIssue::Outcome outcome = FeedbackIssue::Outcome::noAnswer;
        int statusCode = 0;
    };

    // Worker thread. issuesUrl and token as the settings give them; the
    // caller has checked them (FeedbackIssue::readiness). The exchange is
    // held on conversation, whose cancel ends it; a conversation of its own
    // without one.
    static Answer send (const juce::String& issuesUrl, const juce::String& token,
                        const juce::String& requestBody, int connectionTimeoutMs = timeoutMs,
                        ServerConversation* conversation = nullptr, int overallTimeoutMs = overallLimitMs);
};
