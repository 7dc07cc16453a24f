/*
 * Maps each refused character to "_", trims dots and blanks off both ends, drops the last
 * extension, caps the length and appends the patch extension, falling back to the default name
 * when nothing is left.
 */
#include "patches/model/CommunityFileName.h"

#include "device/files/SoundDocument.h"
#include "patches/model/CommunityLinks.h"

namespace
{
    bool isRefused (juce::juce_wchar c)
    {
        return c < 0x20 || c == 0x7f || juce::String ("/\\:*?\"<>|").containsChar (c);
    }

    juce::String stripEnds (juce::String text)
    {
        text = text.trim();
        while (text.startsWithChar ('.') || text.startsWithChar (' '))
            text = text.substring (1);
        while (text.endsWithChar ('.') || text.endsWithChar (' '))
            text = text.dropLastCharacters (1);
        return text;
    }
}

namespace CommunityFileName
{
    juce::String make (const juce::String& patchName)
    {
        juce::String legal;
        for (auto p = patchName.getCharPointer(); ! p.isEmpty(); ++p)
            legal << (isRefused (*p) ? juce::juce_wchar ('_') : *p);

        // Stripping comes before the dot rule, so ".hidden" keeps "hidden" rather than being cut
        // to nothing, and "../x" (now ".._x") becomes "_x".
        legal = stripEnds (legal);

        // The extension replaces what follows the last dot, as a file name's
        // extension would be replaced.
        if (legal.containsChar ('.'))
            legal = stripEnds (legal.upToLastOccurrenceOf (".", false, false));

        const juce::String extension (SoundDocument::ampExtension);
        // The name keeps maxLength minus the extension's length in characters, and is stripped
        // again so the cut cannot leave a trailing dot or blank.
        if (legal.length() > maxLength - extension.length())
            legal = stripEnds (legal.substring (0, maxLength - extension.length()));

        if (legal.isEmpty())
            legal = CommunityLinks::defaultPatchName;

        return legal + extension;
    }

    juce::File target (const juce::File& folder, const juce::String& patchName)
    {
        return folder.getChildFile (make (patchName));
    }
} // namespace CommunityFileName
