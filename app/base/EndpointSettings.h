#pragma once

#include "app/base/UserSettings.h"

// Settings keys that override the network addresses, and the key of the
// issue-tracker token. Absent or blank, the built-in address is used; the
// token has no built-in value.
namespace EndpointKeys
{
    inline const juce::Identifier communityUrl { "communityUrl" };
    inline const juce::Identifier issuesUrl { "issuesUrl" };
    inline const juce::Identifier releasesUrl { "releasesUrl" };
    inline const juce::Identifier supportEmail { "supportEmail" };
    inline const juce::Identifier makerWebsite { "makerWebsite" };
    inline const juce::Identifier issueTrackerToken { "issueTrackerToken" };
} // namespace EndpointKeys

// The network addresses the program uses, read from the settings file with
// the built-in addresses as fallback. The token is a secret: callers put it
// into a request header and nowhere else (never into a log line or a view).
class EndpointSettings
{
public:
    explicit EndpointSettings (const UserSettings& settings) : settings (settings) {}

    juce::String communityUrl() const;
    juce::String issuesUrl() const;
    juce::String releasesUrl() const;
    juce::String supportEmail() const;
    juce::String makerWebsite() const;
    juce::String issueTrackerToken() const;

private:
    juce::String read (const juce::Identifier& key, const juce::String& fallback) const;

    const UserSettings& settings;
};
