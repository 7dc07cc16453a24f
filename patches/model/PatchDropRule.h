#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Where patch files and folders dropped in the patch file tree go, and what
// a single move into that folder would do. A drop on a folder goes into the
// folder; a drop on a file goes beside it, into the file's folder; a drop on
// nothing goes nowhere. A folder is a folder because it is a directory on
// disk, whatever its name. Plain functions, message thread.
namespace PatchDropRule
{
    // The folder a drop on `target` moves into; nothing when there is no target.
    std::optional<juce::File> destinationFolder (const std::optional<juce::File>& target, bool targetIsDirectory);

    enum class Move
    {
        move,               // nothing of that name there: move
        samePlace,          // already in that folder: nothing to do
        askReplace,         // a file of that name is there: replace only when the user agrees
        folderInItself,     // a folder into itself or one of its own sub-folders: refused
        folderThere,        // a folder of that name is there: never replaced by a drop
        gone                // the entry no longer exists (moved with its folder, deleted)
    };

    // What moving `entry` into `folder` under its own name would do, judged
    // from the disk as it is now.
    Move classify (const juce::File& entry, const juce::File& folder);

    // The entry's new place in that folder.
    inline juce::File movedTo (const juce::File& entry, const juce::File& folder)
    {
        return folder.getChildFile (entry.getFileName());
    }
}
