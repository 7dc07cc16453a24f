/*
 * Parses dotted version text into three integers, prints them back, and orders two versions field
 * by field; a version with any field of -1 prints the translated failure text instead.
 */
#include "base/VersionNumber.h"
#include "base/UiStrings.h"

#include <cstdlib>

VersionNumber::VersionNumber (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ".", "");

    auto field = [&tokens] (int index)
    {
        // A part that is absent reads as an empty string, which atoi turns into 0: "1.1" gives
        // 1.1.0, and "-1.2.3" gives an invalid version.
        const auto token = index < tokens.size() ? tokens[index] : juce::String();
        return std::atoi (token.toRawUTF8());
    };

    major = field (0);
    minor = field (1);
    revision = field (2);
}

juce::String VersionNumber::toString() const
{
    if (! isValid())
        return TRANS (UiStrings::versionRetriveFailure);

    return juce::String (major) + "." + juce::String (minor) + "." + juce::String (revision);
}

int VersionNumber::compare (const VersionNumber& a, const VersionNumber& b) noexcept
{
    if (a.major != b.major)       return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor)       return a.minor < b.minor ? -1 : 1;
    if (a.revision != b.revision) return a.revision < b.revision ? -1 : 1;
    return 0;
}
