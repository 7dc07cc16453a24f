#pragma once

#include <juce_core/juce_core.h>

// Reading a file named from outside (a command line, a file manager) without
// being stalled by what is not an ordinary file: a named pipe, a device or a
// socket is refused before anything is read from it, and so is a file larger
// than the caller's limit. Any thread; no state.
namespace RegularFile
{
    enum class Status
    {
        ok,
        missing,      // nothing there, or a link to nothing
        folder,
        notRegular,   // a pipe, device or socket
        unreadable,   // no permission, or a read error
        tooLarge
    };

    // The whole content of an ordinary file of at most maxBytes (links are
    // followed). out is left empty unless the status is ok.
    Status read (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& out);
} // namespace RegularFile
