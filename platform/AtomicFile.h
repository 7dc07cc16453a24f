#pragma once

#include <juce_core/juce_core.h>

// Replacing a file so that it is either wholly old or wholly new: the data is
// written to a temporary file in the same folder, flushed to the disk, then
// renamed over the target. On failure the temporary file is removed and the
// target is as it was.
namespace AtomicFile
{
    // Writes text (UTF-8) as the target's whole content, creating missing
    // folders. A target that exists keeps its permissions. The result names
    // what failed.
    juce::Result write (const juce::File& target, const juce::String& text);

    // The same for bytes.
    juce::Result write (const juce::File& target, const void* data, size_t size);

    // The file a write to the path should replace so that a link stays a
    // link: the path itself when it is no link, else the end of its chain of
    // links (relative targets taken from the link's folder), which need not
    // exist yet. Fails for a loop of links or one that cannot be read.
    juce::Result followLinks (const juce::File& path, juce::File& target);
} // namespace AtomicFile
