/*
 * Both functions read only their arguments and the disk; classify tests its cases in a fixed order
 * and returns the first that holds.
 */
#include "patches/model/PatchDropRule.h"

std::optional<juce::File> PatchDropRule::destinationFolder (const std::optional<juce::File>& target, bool targetIsDirectory)
{
    if (! target.has_value())
        return std::nullopt;

    return targetIsDirectory ? *target : target->getParentDirectory();
}

PatchDropRule::Move PatchDropRule::classify (const juce::File& entry, const juce::File& folder)
{
    if (! entry.exists())
        return Move::gone;

    const auto destination = movedTo (entry, folder);
    if (destination == entry)
        return Move::samePlace;

    // Tested after samePlace, so a folder dropped on its own parent counts as already there, not
    // as moved into itself.
    if (entry.isDirectory() && (folder == entry || folder.isAChildOf (entry)))
        return Move::folderInItself;

    if (destination.isDirectory())
        return Move::folderThere;

    if (destination.exists())
        return Move::askReplace;

    return Move::move;
}
