#include "patches/model/PatchNameFilter.h"

#include "patches/model/DevicePatchRows.h"

PatchNameFilter::PatchNameFilter (const juce::String& filePattern, const juce::String& description,
                                  const juce::String& text)
    : juce::WildcardFileFilter (filePattern, "*", description),
      nameText (text)
{
}

void PatchNameFilter::setNameText (const juce::String& text)
{
    const juce::SpinLock::ScopedLockType lock (textLock);
    nameText = text;
}

juce::String PatchNameFilter::getNameText() const
{
    const juce::SpinLock::ScopedLockType lock (textLock);
    return nameText;
}

bool PatchNameFilter::isNoText (const juce::String& text)
{
    return ! text.containsNonWhitespaceChars();
}

bool PatchNameFilter::nameMatches (const juce::File& file, const juce::String& text)
{
    return DevicePatchRows::matches (file.getFileNameWithoutExtension(), text);
}

bool PatchNameFilter::isFileSuitable (const juce::File& file) const
{
    return juce::WildcardFileFilter::isFileSuitable (file) && nameMatches (file, getNameText());
}

bool PatchNameFilter::isDirectorySuitable (const juce::File& folder) const
{
    if (! juce::WildcardFileFilter::isDirectorySuitable (folder))
        return false;

    const auto text = getNameText();
    return isNoText (text) || holdsMatch (folder, text);
}

bool PatchNameFilter::holdsMatch (const juce::File& folder, const juce::String& text) const
{
    // Links that lead back up the tree are walked once, not forever; hidden
    // entries are left out as the tree leaves them out.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*",
                                                            juce::File::findFiles | juce::File::ignoreHiddenFiles,
                                                            juce::File::FollowSymlinks::noCycles))
    {
        const auto& file = entry.getFile();
        if (juce::WildcardFileFilter::isFileSuitable (file) && nameMatches (file, text))
            return true;
    }
    return false;
}
