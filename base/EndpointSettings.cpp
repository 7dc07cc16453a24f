/*
 * Each address getter reads its settings key through one helper, which trims the stored value and
 * falls back to the built-in address when the result is empty.
 */
#include "base/EndpointSettings.h"

#include "base/UiStrings.h"

juce::String EndpointSettings::read (const juce::Identifier& key, const juce::String& fallback) const
{
    // A value of only spaces trims to empty, so it counts as absent and the built-in address is
    // used.
    const auto stored = settings.getValue (key, juce::String()).toString().trim();
    return stored.isNotEmpty() ? stored : fallback;
}

juce::String EndpointSettings::communityUrl() const      { return read (SettingsKeys::communityUrl, Endpoints::communityUrl); }
juce::String EndpointSettings::issuesUrl() const         { return read (SettingsKeys::issuesUrl, Endpoints::issuesUrl); }
juce::String EndpointSettings::releasesUrl() const       { return read (SettingsKeys::releasesUrl, Endpoints::releasesUrl); }
juce::String EndpointSettings::supportEmail() const      { return read (SettingsKeys::supportEmail, Endpoints::supportEmail); }
juce::String EndpointSettings::makerWebsite() const      { return read (SettingsKeys::makerWebsite, Endpoints::makerWebsite); }
// The fallback is empty, so with nothing stored the token is empty.
juce::String EndpointSettings::issueTrackerToken() const { return read (SettingsKeys::issueTrackerToken, {}); }
