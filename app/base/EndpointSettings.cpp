/*
 * Resolves each endpoint by reading its key from the user settings, with a built-in fallback;
 * every getter goes through read.
 */
#include "app/base/EndpointSettings.h"

#include "app/base/UiStrings.h"

juce::String EndpointSettings::read (const juce::Identifier& key, const juce::String& fallback) const
{
    // The value is trimmed, so one made only of spaces counts as absent: "  " becomes empty and
    // the fallback is returned.
    const auto stored = settings.getValue (key, juce::String()).toString().trim();
    return stored.isNotEmpty() ? stored : fallback;
}

juce::String EndpointSettings::communityUrl() const      { return read (EndpointKeys::communityUrl, Endpoints::communityUrl); }
juce::String EndpointSettings::issuesUrl() const         { return read (EndpointKeys::issuesUrl, Endpoints::issuesUrl); }
juce::String EndpointSettings::releasesUrl() const       { return read (EndpointKeys::releasesUrl, Endpoints::releasesUrl); }
juce::String EndpointSettings::supportEmail() const      { return read (EndpointKeys::supportEmail, Endpoints::supportEmail); }
juce::String EndpointSettings::makerWebsite() const      { return read (EndpointKeys::makerWebsite, Endpoints::makerWebsite); }
// Its fallback is empty, so an absent or blank token reads as an empty string.
juce::String EndpointSettings::issueTrackerToken() const { return read (EndpointKeys::issueTrackerToken, {}); }
