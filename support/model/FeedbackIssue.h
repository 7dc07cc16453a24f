#pragma once

#include <juce_core/juce_core.h>

// What the feedback form files with the issue tracker, decided without a
// screen or a network: the information block about the program and the
// device, the JSON request body, whether the user's settings allow sending at
// all, and what an answer means. Plain functions; any thread.
namespace FeedbackIssue
{
    // "Pellmarch: v<version>\nOS: <os>\nDevice Model: <model>\nDevice Version: <version>";
    // the two "Device" captions pass through the translation lookup.
    juce::String deviceInfo (const juce::String& appVersion, const juce::String& osName,
                             const juce::String& modelName, const juce::String& firmwareVersion);

    // The issue's title as the tracker shows it: "[Pellmarch v<version>] - <title>".
    juce::String issueTitle (const juce::String& appVersion, const juce::String& typedTitle);

    // The issue's body: the information block, a line break, the translated
    // "Description:" and the description as typed.
    juce::String issueBody (const juce::String& deviceInfo, const juce::String& description);

    // The request body: a JSON object with "title" and "body", in that order,
    // written by the framework's JSON writer (which escapes every character
    // that needs it), as UTF-8 text.
    juce::String requestBody (const juce::String& title, const juce::String& body);

    // Whether the form may send, from the address and the token of the
    // user's settings. The token goes out only over https, or plain http to
    // this machine's loopback address (a local test server): the rule of
    // every request (GuardedHttp::isAllowedAddress).
    enum class Readiness { ready, noAddress, noToken, insecureAddress };
    Readiness readiness (const juce::String& issuesUrl, const juce::String& token);

    // What the tracker's answer means: only a 2xx status filed the issue.
    // cancelled: the user stopped the sending.
    enum class Outcome { filed, refused, noAnswer, cancelled };
    Outcome outcomeOf (bool answered, int statusCode) noexcept;
}
