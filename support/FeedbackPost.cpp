/*
 * Sends one feedback issue as a POST and turns the server's answer into a FeedbackIssue outcome,
 * logging the body sent and what came back. The caller's conversation is used when one is given,
 * so its cancel ends the exchange; otherwise a local one carries it. A cancel returns cancelled,
 * outcomes without a usable HTTP answer return noAnswer, and ok, serverError and tooLarge go on to
 * have their status and body logged before outcomeOf decides.
 */
#include "support/FeedbackPost.h"

#include "base/BoundedJson.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"

FeedbackPost::Answer FeedbackPost::send (const juce::String& issuesUrl, const juce::String& token,
                                         const juce::String& requestBody, int connectionTimeoutMs,
                                         ServerConversation* conversation, int overallTimeoutMs)
{
    writeLog (UiStrings::bugReporter, requestBody);

    ServerConversation::Request request;
    request.url = issuesUrl.trim();
    request.postBody = requestBody;
    // The token is trimmed like the address, so stray spaces from the settings never reach the
    // header.
    request.extraHeaders = "Authorization: token " + token.trim()
                         + "\r\nContent-Type: application/json; charset=utf-8"
                         + "\r\nAccept: application/json";
    request.connectionTimeoutMs = connectionTimeoutMs;
    request.maxRedirects = maxRedirects;
    request.maxBytes = maxAnswerBytes;
    request.overallTimeoutMs = overallTimeoutMs;
    // A tracker answers a filed issue with 201; its answer is logged whatever
    // the status (a refusal says why in its body).
    request.anySuccessStatus = true;
    request.readErrorBody = true;

    ServerConversation ownConversation;
    const auto response = (conversation != nullptr ? *conversation : ownConversation).exchange (request);

    Answer answer;
    // Copied before the switch, so every returned answer carries the status, cancelled or
    // unanswered ones too.
    answer.statusCode = response.status;

    using Outcome = ServerConversation::Outcome;
    switch (response.outcome)
    {
        case Outcome::cancelled:
            writeLog (UiStrings::bugReporter, "Sending cancelled");
            answer.outcome = FeedbackIssue::Outcome::cancelled;
            return answer;

        case Outcome::ok:
        case Outcome::serverError:
        case Outcome::tooLarge:
            // Only these three carry a real HTTP status, so only they reach the status log and
            // outcomeOf.
            break;

        case Outcome::refused:
        case Outcome::redirectRefused:
        case Outcome::tooManyRedirects:
        case Outcome::cannotConnect:
        case Outcome::timedOut:
        case Outcome::cutShort:
        case Outcome::tooSlow:
            writeLog (UiStrings::bugReporter, "No answer from the issue tracker: " + ServerConversation::describe (response.outcome)
                                                  + (response.outcome == Outcome::redirectRefused ? " (" + response.url + ")" : juce::String()));
            // The outcome stays at its default, noAnswer.
            return answer;
    }

    writeLog (UiStrings::bugReporter, "HTTP status " + juce::String (answer.statusCode));

    // The answer is only logged; a filed issue stays filed whatever its text.
    if (response.outcome == Outcome::tooLarge)
        writeLog (UiStrings::bugReporter, UiStrings::responseBody + "(not read: " + ServerConversation::describe (response.outcome) + ")");
    else if (! response.body.isEmpty())
    {
        // Parsed within the answer cap and the given limits; a body that fails is logged only by
        // its problem, never as raw text.
        const auto parsed = BoundedJson::parse (response.body.getData(), response.body.getSize(), { maxAnswerBytes, 32 });
        writeLog (UiStrings::bugReporter, UiStrings::responseBody
                                              + (parsed.ok() ? juce::JSON::toString (parsed.value, true)
                                                             : "(not shown: " + BoundedJson::describe (parsed.problem) + ")"));
    }

    answer.outcome = FeedbackIssue::outcomeOf (true, answer.statusCode);
    return answer;
}
