#pragma once

#include <juce_core/juce_core.h>

// Reading a whole file that came from outside (a double-click, a second
// start, a file someone sent) without being held up by it: only a regular
// file (or a link to one) is read, and only up to a size limit. A named pipe,
// a device or a socket is never waited on; a file that is larger, or grows
// past the limit while it is read, is not read into memory. Any thread.
namespace RegularFile
{
    enum class Status
    {
        read,          // the whole file is in the block
        missing,       // nothing there, or it cannot be opened
        notRegular,    // a folder, a named pipe, a device or a socket
        tooLarge,      // more than maxBytes
        failed         // a read error
    };

    // Replaces out with the file's bytes when the result is Status::read.
    Status read (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& out);
} // namespace RegularFile
