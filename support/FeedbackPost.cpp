#include "support/FeedbackPost.h"

#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"

FeedbackPost::Answer FeedbackPost::send (const juce::String& issuesUrl, const juce::String& token,
                                         const juce::String& requestBody, int connectionTimeoutMs)
{
    writeLog (UiStrings::bugReporter, requestBody);

    const auto url = juce::URL (issuesUrl.trim()).withPOSTData (requestBody);
    const auto headers = "Authorization: token " + token.trim()
                       + "\r\nContent-Type: application/json; charset=utf-8"
                       + "\r\nAccept: application/json";

    Answer answer;
    auto stream = url.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inPostData)
                                             .withHttpRequestCmd ("POST")
                                             .withExtraHeaders (headers)
                                             .withConnectionTimeoutMs (connectionTimeoutMs)
                                             .withNumRedirectsToFollow (maxRedirects)
                                             .withStatusCode (&answer.statusCode));

    if (stream == nullptr)
    {
        writeLog (UiStrings::bugReporter, "No answer from the issue tracker");
        return answer;
    }

    const auto response = stream->readEntireStreamAsString();
    const auto parsed = juce::JSON::parse (response);
    writeLog (UiStrings::bugReporter, "HTTP status " + juce::String (answer.statusCode));
    writeLog (UiStrings::bugReporter, UiStrings::responseBody
                                          + (parsed.isVoid() ? response : juce::JSON::toString (parsed, true)));

    answer.outcome = FeedbackIssue::outcomeOf (true, answer.statusCode);
    return answer;
}
