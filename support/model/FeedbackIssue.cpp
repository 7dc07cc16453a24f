/*
 * Builds the text of a feedback issue: deviceInfo and issueTitle feed issueBody and requestBody,
 * readiness judges the user's settings before sending, and outcomeOf reads the tracker's reply.
 */
#include "support/model/FeedbackIssue.h"

#include "base/GuardedHttp.h"
#include "base/UiStrings.h"

namespace FeedbackIssue
{
juce::String deviceInfo (const juce::String& appVersion, const juce::String& osName,
                         const juce::String& modelName, const juce::String& firmwareVersion)
{
    // No separator is added before the two translated captions, so each caption must carry its own
    // line break and spacing, as the header's format shows.
    return "Pellmarch: v" + appVersion
         + "\nOS: " + osName
         + TRANS (UiStrings::deviceModel) + modelName
         + TRANS (UiStrings::deviceVersion) + firmwareVersion;
}

juce::String issueTitle (const juce::String& appVersion, const juce::String& typedTitle)
{
    return "[Pellmarch v" + appVersion + "] - " + typedTitle;
}

juce::String issueBody (const juce::String& info, const juce::String& description)
{
    return info + "\n" + TRANS (UiStrings::description) + description;
}

juce::String requestBody (const juce::String& title, const juce::String& body)
{
    // DynamicObject keeps its properties in insertion order.
    auto issue = std::make_unique<juce::DynamicObject>();
    issue->setProperty ("title", title);
    issue->setProperty ("body", body);
    // The var takes ownership of the released object. The true argument asks for the JSON on one
    // line.
    return juce::JSON::toString (juce::var (issue.release()), true);
}

Readiness readiness (const juce::String& issuesUrl, const juce::String& token)
{
    // Only the address is trimmed for the check; the token is merely required not to be blank.
    const auto address = issuesUrl.trim();

    if (address.isEmpty())
        return Readiness::noAddress;
    if (token.trim().isEmpty())
        return Readiness::noToken;

    return GuardedHttp::isAllowedAddress (address) ? Readiness::ready : Readiness::insecureAddress;
}

Outcome outcomeOf (bool answered, int statusCode) noexcept
{
    if (! answered)
        return Outcome::noAnswer;
    // For example, 201 counts as filed, while 300 and 404 count as refused.
    return statusCode >= 200 && statusCode < 300 ? Outcome::filed : Outcome::refused;
}
}
