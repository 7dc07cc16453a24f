#include "patches/model/PatchNameFilter.h"

#include "patches/model/DevicePatchRows.h"
#include "patches/model/FolderScan.h"

#include <iterator>
#include <unordered_set>
#include <vector>

PatchNameFilter::PatchNameFilter (const juce::String& filePattern, const juce::String& description,
                                  const juce::String& text)
    : juce::WildcardFileFilter (filePattern, "*", description),
      nameText (text)
{
}

void PatchNameFilter::setNameText (const juce::String& text)
{
    // The text and its generation change together, so that a folder test
    // never files what it learnt for one text under the other.
    const juce::ScopedLock lock (foldersLock);
    juce::String before;
    {
        const juce::SpinLock::ScopedLockType textLocked (textLock);
        before = nameText;
        nameText = text;
    }
    ++textGeneration;

    // A text holding the last one matches fewer names: a folder without a
    // match stays without one.
    if (! isNoText (before) && DevicePatchRows::matches (text, before))
    {
        for (auto it = holding.begin(); it != holding.end();)
            it = it->second ? holding.erase (it) : std::next (it);
    }
    else
    {
        holding.clear();
    }
}

void PatchNameFilter::forgetFolders()
{
    const juce::ScopedLock lock (foldersLock);
    ++textGeneration;
    holding.clear();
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

    const auto path = folder.getFullPathName();
    juce::String text;
    int generation = 0;
    {
        const juce::ScopedLock lock (foldersLock);
        text = getNameText();
        if (isNoText (text))
            return true;
        if (const auto known = holding.find (path); known != holding.end())
            return known->second;
        generation = textGeneration;
    }

    return holdsMatch (path, folder, text, generation);
}

bool PatchNameFilter::holdsMatch (const juce::String& path, const juce::File& folder, const juce::String& text, int generation) const
{
    ++walks;

    // One walk of the whole subtree: each matching file marks the folders
    // between it and this one. The walk enters the folders the tree would
    // enter (a link back up the tree, or to a folder listed at its own
    // place, is not walked); hidden entries are left out as the tree leaves
    // them out.
    std::vector<juce::String> folders { path };
    std::unordered_set<juce::String> withMatch;
    std::vector<juce::File> pending { folder };
    while (! pending.empty())
    {
        const auto current = pending.back();
        pending.pop_back();

        for (const auto& entry : FolderScan::list (folder, current, nullptr))
        {
            const auto file = current.getChildFile (entry.name);
            if (entry.isDirectory)
            {
                folders.push_back (file.getFullPathName());
                pending.push_back (file);
                continue;
            }

            if (! juce::WildcardFileFilter::isFileSuitable (file) || ! nameMatches (file, text))
                continue;

            for (auto above = file.getParentDirectory(); ; above = above.getParentDirectory())
            {
                const auto abovePath = above.getFullPathName();
                if (! withMatch.insert (abovePath).second || abovePath == path || above == above.getParentDirectory())
                    break;
            }
        }
    }

    const juce::ScopedLock lock (foldersLock);
    if (generation == textGeneration)
        for (const auto& walked : folders)
            holding[walked] = withMatch.count (walked) != 0;

    return withMatch.count (path) != 0;
}
