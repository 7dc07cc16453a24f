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
} // namespace AtomicFile
