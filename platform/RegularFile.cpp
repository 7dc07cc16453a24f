#include "platform/RegularFile.h"
#include "platform/OsText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::Status RegularFile::read (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& out)
{
    out.reset();
    // The name's own bytes, UTF-8 or not.
    const auto path = OsText::bytesOf (file.getFullPathName());

    struct stat info {};
    if (::stat (path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Status::missing : Status::unreadable;
    if (S_ISDIR (info.st_mode))
        return Status::folder;
    if (! S_ISREG (info.st_mode))
        return Status::notRegular;

    // Opened without blocking and judged again on the descriptor itself: the
    // name may have been swapped for a pipe since the look above.
    const int fd = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Status::missing : Status::unreadable;

    auto status = Status::ok;
    if (::fstat (fd, &info) != 0)
        status = Status::unreadable;
    else if (S_ISDIR (info.st_mode))
        status = Status::folder;
    else if (! S_ISREG (info.st_mode))
        status = Status::notRegular;
    else if (info.st_size > maxBytes)
        status = Status::tooLarge;

    char buffer[65536];
    while (status == Status::ok)
    {
        const auto n = ::read (fd, buffer, sizeof (buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            status = Status::unreadable;
        else if (n == 0)
            break;
        else if ((juce::int64) out.getSize() + n > maxBytes)
            status = Status::tooLarge;   // it grew while being read
        else
            out.append (buffer, (size_t) n);
    }
    ::close (fd);

    if (status != Status::ok)
        out.reset();
    return status;
}
