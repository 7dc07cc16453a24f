#pragma once

#include <juce_core/juce_core.h>

// The file a downloaded patch is saved as: its name made a legal file name
// that can only lie directly inside the community folder. Separators,
// characters other systems refuse and control characters become "_",
// leading dots and blanks go (no hidden file, no ".."), and whatever follows
// the last dot is replaced by the amplifier patch extension. A name left
// empty becomes the default patch name. Plain functions, any thread.
namespace CommunityFileName
{
    // Longest file name kept, extension included, in characters.
    inline constexpr int maxLength = 120;

    // "My.Patch" -> "My.tarnw", "../x" -> "_x.tarnw", ".hidden" -> "hidden.tarnw".
    juce::String make (const juce::String& patchName);

    // The file of that name inside the folder.
    juce::File target (const juce::File& folder, const juce::String& patchName);
} // namespace CommunityFileName
