#pragma once

#include "base/VersionNumber.h"

#include <juce_core/juce_core.h>

#include <optional>

// The decisions of the application's self-update that need no network and no
// screen: whether a release is newer, which files of a release to fetch,
// which addresses may be asked, what a published checksum says, where the
// downloaded files go and which archive paths may be unpacked. Plain
// functions, callable from any thread.
namespace UpdateRules
{
    // The word in an asset's name that says which system it is built for.
    inline const juce::String platformWord { "linux" };

    // True when the release should be offered: it is newer in version order,
    // or the user forces the offer.
    bool shouldOffer (const VersionNumber& release, const VersionNumber& installed, bool forced) noexcept;

    // "Pellmarch-1.2.0-linux.zip".
    juce::String expectedAssetName (const juce::String& appName, const VersionNumber& release);

    // The checksum file published beside an asset: its name + ".sha256".
    juce::String checksumAssetName (const juce::String& assetName);

    // Only https may be asked; plain http only on this machine's loopback
    // (tests and local mirrors). Addresses with user information are refused.
    bool isAllowedAddress (const juce::String& url);

    // The SHA-256 in a checksum file: its first word, 64 hexadecimal digits
    // (the form "digest  file-name" is accepted), in lower case; none when
    // the text holds no such word.
    std::optional<juce::String> checksumFromText (const juce::String& text);

    // The SHA-256 of the data as 64 lower-case hexadecimal digits.
    juce::String sha256Of (const void* data, size_t size);

    // Where the archive holds the new executable: "Pellmarch/Pellmarch".
    juce::String archiveExecutablePath (const juce::String& appName);

    // The new executable's place beside the running one: its name + "_new"
    // before the extension ("Pellmarch_new", "Tool_new.bin").
    juce::File newExecutableFile (const juce::File& executable);

    // The first of "<app>_download", "<app>_download2", "<app>_download3", ...
    // in the folder that does not exist yet.
    juce::File downloadFolder (const juce::File& parent, const juce::String& appName);
} // namespace UpdateRules
