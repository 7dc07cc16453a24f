#pragma once

#include <juce_core/juce_core.h>

// A three-part version (device firmware, the application, embedded firmware
// images). -1 in any field means the version could not be read.
struct VersionNumber
{
    VersionNumber() = default;
    VersionNumber (int majorNumber, int minorNumber, int revisionNumber) noexcept
        : major (majorNumber), minor (minorNumber), revision (revisionNumber) {}

    // Parses "1.1.4"; missing or non-numeric parts read as 0 (atoi rules).
    explicit VersionNumber (const juce::String& text);

    // The three fields joined by ".", or the translated failure text when any
    // field is -1.
    juce::String toString() const;

    bool isValid() const noexcept { return major != -1 && minor != -1 && revision != -1; }

    // Orders by major, then minor, then revision. Every "is this newer?"
    // decision goes through here: comparing the fields one by one in
    // isolation would call 2.0.0 older than 1.9.9 and offer downgrades.
    static int compare (const VersionNumber& a, const VersionNumber& b) noexcept;
    bool isNewerThan (const VersionNumber& other) const noexcept { return compare (*this, other) > 0; }

    int major = 0;
    int minor = 0;
    int revision = 0;
};
