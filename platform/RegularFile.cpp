#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile
{
Status read (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& out)
{
    // Opened without waiting and judged by what was opened, not by its name:
    // a FIFO would otherwise block open() until a writer came, and a check
    // made before opening could be answered by another file than the one read.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Status::missing;

    struct Closer
    {
        int fd;
        ~Closer() { ::close (fd); }
    } closer { fd };

    struct stat info {};
    if (::fstat (fd, &info) != 0)
        return Status::failed;
    if (! S_ISREG (info.st_mode))
        return Status::notRegular;
    if (info.st_size < 0 || (std::uint64_t) info.st_size > (std::uint64_t) maxBytes)
        return Status::tooLarge;

    // One byte more than the limit is asked for, so a file that grew since
    // fstat is caught.
    juce::MemoryBlock bytes;
    bytes.setSize (juce::jmin ((std::size_t) info.st_size, maxBytes) + 1);
    std::size_t total = 0;

    for (;;)
    {
        if (total == bytes.getSize())
        {
            if (total > maxBytes)
                return Status::tooLarge;
            bytes.setSize (juce::jmin (bytes.getSize() * 2, maxBytes + 1));
        }

        const auto n = ::read (fd, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return Status::failed;
        }
        if (n == 0)
            break;

        total += (std::size_t) n;
    }

    if (total > maxBytes)
        return Status::tooLarge;

    bytes.setSize (total);
    out = std::move (bytes);
    return Status::read;
}
} // namespace RegularFile
