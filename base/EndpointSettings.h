#pragma once

#include "base/UserSettings.h"

// The network addresses the program uses, read from the settings file under
// the SettingsKeys of the same names, with the built-in addresses of
// Endpoints as fallback; absent or blank, the built-in address is used. The
// token has no built-in value. It is a secret: callers put it into a request
// header and nowhere else (never into a log line or a view).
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
