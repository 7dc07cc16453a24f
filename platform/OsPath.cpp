/*
 * Each call turns the path into its raw bytes with OsText::bytesOf and asks the system directly.
 * entryInfo uses lstat, so a link is looked at itself, not what it leads to.
 */
#include "platform/OsPath.h"

#include "platform/FolderEntries.h"
#include "platform/OsText.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    bool entryInfo (const juce::File& path, struct stat& info)
    {
        return ::lstat (OsText::bytesOf (path.getFullPathName()).c_str(), &info) == 0;
    }
}

bool OsPath::exists (const juce::File& path)
{
    struct stat info {};
    return entryInfo (path, info);
}

bool OsPath::isLink (const juce::File& path)
{
    struct stat info {};
    return entryInfo (path, info) && S_ISLNK (info.st_mode);
}

bool OsPath::rename (const juce::File& from, const juce::File& to)
{
    return std::rename (OsText::bytesOf (from.getFullPathName()).c_str(),
                        OsText::bytesOf (to.getFullPathName()).c_str()) == 0;
}

bool OsPath::removeForGood (const juce::File& path)
{
    struct stat info {};
    if (! entryInfo (path, info))
        return false;

    const auto bytes = OsText::bytesOf (path.getFullPathName());
    // Everything but a real folder is unlinked, including a link to a folder, since lstat does not
    // follow it.
    if (! S_ISDIR (info.st_mode))
        return ::unlink (bytes.c_str()) == 0;

    bool all = true;
    // Hidden entries are included so that the folder can end up empty. Each child is checked again
    // with lstat, so a link to a folder is unlinked, not entered.
    for (const auto& entry : FolderEntries::read (path, true))
        all = removeForGood (path.getChildFile (entry.name)) && all;

    // rmdir is tried only when every child went.
    return all && ::rmdir (bytes.c_str()) == 0;
}
