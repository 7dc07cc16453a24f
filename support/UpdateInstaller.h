#pragma once

#include "support/model/ReleaseInfo.h"

#include <juce_core/juce_core.h>

#include <functional>

// Checks a downloaded update and puts its executable in place beside the
// running one. Nothing is unpacked before the whole archive is known good:
// its size and SHA-256 match what the release publishes, every entry stays
// inside the unpack folder, and the entries are few and together no larger
// than the archive's bound (ArchivePlan); unpacking stops at that bound too.
// The unpack folder is removed again in every case. Runs on the download job's thread; returns the error text the
// user sees, empty on success.
class UpdateInstaller
{
public:
    struct Target
    {
        juce::String appName;       // names the unpack folder and the archive's executable path
        juce::File workFolder;      // where the unpack folder is made
        juce::File newExecutable;   // where the new executable goes
    };

    explicit UpdateInstaller (Target target) : target (std::move (target)) {}

    // The downloaded bytes against the asset's stated size and the published
    // checksum (64 hexadecimal digits).
    static juce::String verify (const juce::MemoryBlock& data, const ReleaseAsset& asset, const juce::String& expectedSha256);

    // Unpacks the archive and puts its executable, with execute permission,
    // in the new executable's place by one rename within that folder (an
    // earlier file there is replaced whole). shouldStop is asked while and
    // after unpacking.
    juce::String install (const juce::MemoryBlock& archive, const std::function<bool()>& shouldStop) const;

    // Writes every entry of a checked archive into the folder, in entry
    // order, stopping with the error text once the bytes written would pass
    // bound or shouldStop says so.
    static juce::String unpack (juce::ZipFile& zip, const juce::File& folder, juce::int64 bound,
                                const std::function<bool()>& shouldStop);

private:
    juce::String unpackAndPlace (juce::ZipFile& zip, const juce::File& folder, juce::int64 bound,
                                 const std::function<bool()>& shouldStop) const;
    juce::String place (const juce::File& unpacked) const;
    static juce::String tooLarge (juce::int64 bound);

    Target target;
};
