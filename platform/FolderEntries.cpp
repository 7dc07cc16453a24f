/*
 * Lists a folder's entries with opendir and readdir, opened either by path or from a copy of a
 * descriptor the caller holds. Both ways lead to one shared reader, which checks each name against
 * the open folder and closes the listing when done. Each name becomes text through
 * OsText::fromBytes. The path is handed to the system as its raw bytes (OsText::bytesOf), so names
 * that are not UTF-8 still resolve.
 */
#include "platform/FolderEntries.h"
#include "platform/OsText.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Reads the open folder's entries, then closes it.
    std::vector<FolderEntries::Entry> readAndClose (DIR* dir, bool includeHidden)
    {
        std::vector<FolderEntries::Entry> entries;

        // fstatat resolves each name against the listing's own descriptor, so no full path is
        // built per entry.
        const int fd = ::dirfd (dir);
        while (auto* found = ::readdir (dir))
        {
            const char* name = found->d_name;
            if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0)
                continue;
            if (! includeHidden && name[0] == '.')
                continue;

            FolderEntries::Entry entry;
            entry.name = OsText::fromBytes (name);

            struct stat info {};
            // Flags 0 follow links. When this fails, as for a link to nothing, the entry keeps its
            // defaults: a file of size 0 with a default time.
            if (::fstatat (fd, name, &info, 0) == 0)
            {
                entry.isDirectory = S_ISDIR (info.st_mode);
                entry.size = entry.isDirectory ? 0 : (juce::int64) info.st_size;
                // Milliseconds from seconds plus nanoseconds; for example, tv_sec 2 and tv_nsec
                // 750000000 give 2750.
                entry.modified = juce::Time ((juce::int64) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000);
            }
            entries.push_back (std::move (entry));
        }

        ::closedir (dir);
        return entries;
    }
}

std::vector<FolderEntries::Entry> FolderEntries::read (const juce::File& folder, bool includeHidden)
{
    DIR* dir = ::opendir (OsText::bytesOf (folder.getFullPathName()).c_str());
    if (dir == nullptr)
        return {};
    return readAndClose (dir, includeHidden);
}

std::vector<FolderEntries::Entry> FolderEntries::read (int folderFd, bool includeHidden)
{
    // A copy of the descriptor: the listing closes its own.
    const int own = ::fcntl (folderFd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return {};
    DIR* dir = ::fdopendir (own);
    if (dir == nullptr)
    {
        ::close (own);
        return {};
    }
    // The copy shares the caller's position in the folder: from the start.
    ::rewinddir (dir);
    return readAndClose (dir, includeHidden);
}

bool FolderEntries::isFolder (const juce::File& path)
{
    struct stat info {};
    // stat follows links, so a link to a folder counts; any failure gives false.
    return ::stat (OsText::bytesOf (path.getFullPathName()).c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}
