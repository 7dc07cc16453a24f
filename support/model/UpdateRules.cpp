#include "support/model/UpdateRules.h"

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
    const auto schemeEnd = url.indexOf ("://");
    if (schemeEnd <= 0)
        return false;

    const auto scheme = url.substring (0, schemeEnd).toLowerCase();
    const auto rest = url.substring (schemeEnd + 3);
    const auto authority = rest.upToFirstOccurrenceOf ("/", false, false)
                               .upToFirstOccurrenceOf ("?", false, false)
                               .upToFirstOccurrenceOf ("#", false, false);

    if (authority.isEmpty() || authority.containsChar ('@'))
        return false;

    if (scheme == "https")
        return true;
    if (scheme != "http")
        return false;

    // The host without its port; an IPv6 host is in brackets.
    juce::String host;
    if (authority.startsWithChar ('['))
        host = authority.substring (1).upToFirstOccurrenceOf ("]", false, false);
    else
        host = authority.upToFirstOccurrenceOf (":", false, false);
    host = host.toLowerCase();

    if (host == "localhost" || host == "::1")
        return true;

    juce::StringArray parts;
    parts.addTokens (host, ".", "");
    if (parts.size() != 4 || parts[0] != "127")
        return false;
    for (const auto& part : parts)
        if (part.isEmpty() || ! part.containsOnly ("0123456789") || part.length() > 3 || part.getIntValue() > 255)
            return false;
    return true;
}

std::optional<juce::String> checksumFromText (const juce::String& text)
{
    const auto word = text.trimStart().upToFirstOccurrenceOf (" ", false, false)
                          .upToFirstOccurrenceOf ("\t", false, false)
                          .upToFirstOccurrenceOf ("\n", false, false)
                          .upToFirstOccurrenceOf ("\r", false, false);

    if (word.length() != 64 || ! word.containsOnly ("0123456789abcdefABCDEF"))
        return std::nullopt;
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

    for (int n = 2; folder.exists(); ++n)
        folder = parent.getChildFile (base + juce::String (n));

    return folder;
}

bool isSafeArchivePath (const juce::String& entryPath)
{
    if (entryPath.isEmpty())
        return false;

    for (auto p = entryPath.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f)
            return false;

    const auto normalised = entryPath.replaceCharacter ('\\', '/');
    if (normalised.startsWithChar ('/') || normalised.containsChar (':'))
        return false;

    juce::StringArray parts;
    parts.addTokens (normalised, "/", "");
    for (const auto& part : parts)
        if (part == "..")
            return false;

    return true;
}
} // namespace UpdateRules
