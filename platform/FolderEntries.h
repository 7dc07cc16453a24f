#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One read of a folder's entries, each name taken from its bytes as they are
// (OsText): a name that is not UTF-8 is listed, and its file is reached by
// its real name. Links are followed for the kind, size and time; an entry
// whose link leads nowhere is listed as a file of size 0. Reads the disk:
// not on the message thread.
namespace FolderEntries
{
    struct Entry
    {
        juce::String name;
        bool isDirectory = false;
        juce::int64 size = 0;
        juce::Time modified;
    };

    // Every entry but "." and "..", hidden ones (a name that starts with a
    // dot) left out when asked; in the order the folder gives them. A missing
    // or unreadable folder gives nothing.
    std::vector<Entry> read (const juce::File& folder, bool includeHidden);

    // The same for a folder the caller has open (the descriptor stays the
    // caller's): its path is not looked up again, which costs a step per
    // folder above it.
    std::vector<Entry> read (int folderFd, bool includeHidden);

    // Whether the path names a folder (a link to one counts).
    bool isFolder (const juce::File& path);
}
