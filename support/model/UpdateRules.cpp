/*
 * Small rules of the self-update: comparing versions, naming the asset and checksum files,
 * checking addresses through GuardedHttp, parsing and computing SHA-256 digests, and placing the
 * download folder and the new executable.
 */
#include "support/model/UpdateRules.h"

#include "base/GuardedHttp.h"

#include <juce_cryptography/juce_cryptography.h>

namespace UpdateRules
{
bool shouldOffer (const VersionNumber& release, const VersionNumber& installed, bool forced) noexcept
{
    return forced || release.isNewerThan (installed);
}

juce::String expectedAssetName (const juce::String& appName, const VersionNumber& release)
{
    return appName + "-" + release.toString() + "-" + platformWord + ".zip";
}

juce::String checksumAssetName (const juce::String& assetName)
{
    return assetName + ".sha256";
}

bool isAllowedAddress (const juce::String& url)
{
    return GuardedHttp::isAllowedAddress (url);
}

std::optional<juce::String> checksumFromText (const juce::String& text)
{
    // The first word ends at the first space, tab or line break, so "digest  name" and a lone
    // digest followed by a newline both give the digest.
    const auto word = text.trimStart().upToFirstOccurrenceOf (" ", false, false)
                          .upToFirstOccurrenceOf ("\t", false, false)
                          .upToFirstOccurrenceOf ("\n", false, false)
                          .upToFirstOccurrenceOf ("\r", false, false);

    if (word.length() != 64 || ! word.containsOnly ("0123456789abcdefABCDEF"))
        return std::nullopt;
    // Lower case, so the result compares equal to sha256Of's output.
    return word.toLowerCase();
}

juce::String sha256Of (const void* data, size_t size)
{
    return juce::SHA256 (data, size).toHexString().toLowerCase();
}

juce::String archiveExecutablePath (const juce::String& appName)
{
    return appName + "/" + appName;
}

juce::File newExecutableFile (const juce::File& executable)
{
    return executable.getSiblingFile (executable.getFileNameWithoutExtension() + "_new" + executable.getFileExtension());
}

juce::File downloadFolder (const juce::File& parent, const juce::String& appName)
{
    const auto base = appName + "_download";
    auto folder = parent.getChildFile (base);

    // The first free name wins: the bare name, then numbering from 2.
    for (int n = 2; folder.exists(); ++n)
        folder = parent.getChildFile (base + juce::String (n));

    return folder;
}
} // namespace UpdateRules
