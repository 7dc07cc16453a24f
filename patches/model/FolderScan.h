#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One read of a folder for the patch trees, and the rule that keeps them
// finite. A folder is entered unless it is a way back to where the tree
// already is: a folder that is the same folder on disk as the one holding
// it or any folder above that (a link to itself, to its parent, to the
// folder above the tree, or a mount of it), or a link that leads to a
// folder inside the tree, which the tree lists at its own place. Such an
// entry is left out of the listing. A link to a folder elsewhere on the disk
// is entered, and the same rule holds below it.
//
// Only a link or the top of a mount can lead back up, so only such an entry
// is compared with the folders above; a plain folder costs one look at the
// disk, and listing every folder of a chain costs in proportion to its depth.
//
// Reads the disk: call it on a scan thread, never on the message thread.
namespace FolderScan
{
    struct Entry
    {
        juce::String name;
        bool isDirectory = false;
        juce::int64 size = 0;
        juce::Time modified;
    };

    // True when a tree showing treeRoot may list and enter the folder (a
    // folder below treeRoot, or treeRoot itself).
    bool entersFolder (const juce::File& treeRoot, const juce::File& folder);

    // The entries of the folder that the filter takes (every entry without
    // one), hidden ones left out, in natural order of their names, with the
    // folders the rule keeps out left out too. A missing or unreadable
    // folder gives nothing.
    std::vector<Entry> list (const juce::File& treeRoot, const juce::File& folder, const juce::FileFilter* filter);

    // How many times a folder's identity has been read from the disk by the
    // rule so far, in this process (tests count the work a listing takes).
    long identitiesReadSoFar();
}
