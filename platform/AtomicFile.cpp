/*
 * Carries out the replace with POSIX calls: write creates an unused hidden temporary beside the
 * target, copies the old file's mode, writes and flushes the data, renames it over the target and
 * flushes the folder. After the temporary exists, any failing step removes it. followLinks walks a
 * chain of symbolic links with lstat and readlink, so a caller can write to the chain's end and
 * the link stays in place.
 */
#include "platform/AtomicFile.h"
#include "platform/OsText.h"

#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    juce::Result failure (const juce::String& what, const juce::File& file, int error)
    {
        // The message joins what failed, the path and the system's text for that errno value.
        return juce::Result::fail (what + " " + file.getFullPathName() + ": " + OsText::fromBytes (std::strerror (error)));
    }

    bool writeAll (int fd, const char* data, size_t size)
    {
        while (size > 0)
        {
            // A write may take fewer bytes than asked; the loop goes on from where it stopped and
            // retries after a signal interrupted it.
            const auto written = ::write (fd, data, size);
            if (written < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            size -= (size_t) written;
        }
        return true;
    }

    // A name no other writer uses at the same time: hidden, next to the target.
    juce::File temporarySibling (const juce::File& target)
    {
        static std::atomic<unsigned> counter { 0 };
        // The process id keeps two programs apart, and the counter keeps two writes within one
        // process apart.
        return target.getSiblingFile ("." + target.getFileName() + ".tmp-" + juce::String ((int) ::getpid())
                                      + "-" + juce::String (++counter));
    }
}

juce::Result AtomicFile::write (const juce::File& target, const juce::String& text)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::Result AtomicFile::write (const juce::File& target, const void* data, size_t size)
{
    const auto folder = target.getParentDirectory();
    if (! folder.isDirectory())
    {
        const auto created = folder.createDirectory();
        if (created.failed())
            return juce::Result::fail ("Cannot create the folder " + folder.getFullPathName() + ": " + created.getErrorMessage());
    }

    if (target.isDirectory())
        return juce::Result::fail ("A folder is in the way: " + target.getFullPathName());

    juce::File temporary;
    int fd = -1;
    // O_EXCL makes an existing name fail with EEXIST rather than be reused; up to 20 fresh names
    // are tried, and any other error ends the write at once.
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt)
    {
        temporary = temporarySibling (target);
        fd = ::open (OsText::bytesOf (temporary.getFullPathName()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failure ("Cannot create a file in", folder, errno);
    }
    if (fd < 0)
        return failure ("Cannot create a file in", folder, EEXIST);

    const auto abandon = [&] (const juce::String& what, int error)
    {
        if (fd >= 0)
            ::close (fd);
        ::unlink (OsText::bytesOf (temporary.getFullPathName()).c_str());
        return failure (what, target, error);
    };

    struct stat existing {};
    // stat follows links; only the mode bits under 07777 are copied, and a missing target leaves
    // mode 0666 less the umask.
    if (::stat (OsText::bytesOf (target.getFullPathName()).c_str(), &existing) == 0)
        ::fchmod (fd, existing.st_mode & 07777);

    if (! writeAll (fd, static_cast<const char*> (data), size))
        return abandon ("Cannot write", errno);

    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an empty or partial file.
    if (::fsync (fd) != 0)
        return abandon ("Cannot flush", errno);

    const auto closed = ::close (fd);
    // Marked closed so abandon does not close it a second time.
    fd = -1;
    if (closed != 0)
        return abandon ("Cannot write", errno);

    if (::rename (OsText::bytesOf (temporary.getFullPathName()).c_str(), OsText::bytesOf (target.getFullPathName()).c_str()) != 0)
        return abandon ("Cannot replace", errno);

    // The rename itself reaches the disk with the folder.
    const auto folderFd = ::open (OsText::bytesOf (folder.getFullPathName()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or flushed does not fail the write, because the rename has
    // already happened.
    if (folderFd >= 0)
    {
        ::fsync (folderFd);
        ::close (folderFd);
    }

    return juce::Result::ok();
}

juce::Result AtomicFile::followLinks (const juce::File& path, juce::File& target)
{
    auto current = path;
    // As many hops as the system itself follows before it calls it a loop.
    for (int hop = 0; hop <= 40; ++hop)
    {
        struct stat info {};
        // A path that does not exist or is no link ends the chain, so a dangling link gives its
        // missing target.
        if (::lstat (OsText::bytesOf (current.getFullPathName()).c_str(), &info) != 0 || ! S_ISLNK (info.st_mode))
        {
            target = current;
            return juce::Result::ok();
        }

        char buffer[PATH_MAX];
        // readlink puts no zero after the text, so one byte of the buffer is kept for it.
        const auto length = ::readlink (OsText::bytesOf (current.getFullPathName()).c_str(), buffer, sizeof (buffer) - 1);
        if (length < 0)
            return failure ("Cannot read the link", current, errno);
        buffer[length] = 0;

        // The link's target is bytes, UTF-8 or not.
        const auto text = OsText::fromBytes (buffer, (size_t) length);
        // A relative target is taken from the folder holding the link, e.g. link /a/b with target
        // ../c leads to /c.
        current = text.startsWithChar ('/') ? juce::File (text) : current.getParentDirectory().getChildFile (text);
    }
    return failure ("Cannot follow the link", path, ELOOP);
}
