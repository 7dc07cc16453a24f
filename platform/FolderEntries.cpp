#include "platform/FolderEntries.h"
#include "platform/OsText.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

std::vector<FolderEntries::Entry> FolderEntries::read (const juce::File& folder, bool includeHidden)
{
    std::vector<Entry> entries;
    const auto path = OsText::bytesOf (folder.getFullPathName());

    DIR* dir = ::opendir (path.c_str());
    if (dir == nullptr)
        return entries;

    const int fd = ::dirfd (dir);
    while (auto* found = ::readdir (dir))
    {
        const char* name = found->d_name;
        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0)
            continue;
        if (! includeHidden && name[0] == '.')
            continue;

        Entry entry;
        entry.name = OsText::fromBytes (name);

        struct stat info {};
        if (::fstatat (fd, name, &info, 0) == 0)
        {
            entry.isDirectory = S_ISDIR (info.st_mode);
            entry.size = entry.isDirectory ? 0 : (juce::int64) info.st_size;
            entry.modified = juce::Time ((juce::int64) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000);
        }
        entries.push_back (std::move (entry));
    }

    ::closedir (dir);
    return entries;
}

bool FolderEntries::isFolder (const juce::File& path)
{
    struct stat info {};
    return ::stat (OsText::bytesOf (path.getFullPathName()).c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}
