#include "patches/model/FolderScan.h"

#include <fcntl.h>
#include "platform/FolderEntries.h"
#include "platform/OsText.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <climits>
#include <cstdlib>
#include <set>
#include <utility>

namespace
{
    using FolderIdentity = std::pair<dev_t, ino_t>;

    std::atomic<long> identitiesRead { 0 };

    bool identityOf (const juce::String& path, FolderIdentity& identity)
    {
        struct stat info {};
        if (::stat (OsText::bytesOf (path).c_str(), &info) != 0)
            return false;
        identity = { info.st_dev, info.st_ino };
        return true;
    }

    juce::String realPathOf (const juce::File& file)
    {
        char resolved[PATH_MAX];
        if (::realpath (OsText::bytesOf (file.getFullPathName()).c_str(), resolved) == nullptr)
            return {};
        return OsText::fromBytes (resolved);
    }

    bool isLink (const juce::File& file)
    {
        struct stat info {};
        return ::lstat (OsText::bytesOf (file.getFullPathName()).c_str(), &info) == 0 && S_ISLNK (info.st_mode);
    }

    // The folders on disk that hold this path, itself included, up to "/".
    std::set<FolderIdentity> foldersOnPath (const juce::File& folder)
    {
        std::set<FolderIdentity> found;
        for (auto above = folder; ; above = above.getParentDirectory())
        {
            FolderIdentity identity;
            ++identitiesRead;
            if (identityOf (above.getFullPathName(), identity))
                found.insert (identity);
            if (above == above.getParentDirectory())
                break;
        }
        return found;
    }

    bool isWithin (const juce::String& path, const juce::String& folder)
    {
        return path == folder || path.startsWith (folder.endsWithChar ('/') ? folder : folder + "/");
    }

    // The rule for one folder entry, with what is known of its place.
    bool enters (const juce::File& entry, const std::set<FolderIdentity>& above, const juce::String& realRoot)
    {
        FolderIdentity identity;
        if (! identityOf (entry.getFullPathName(), identity) || above.count (identity) != 0)
            return false;

        if (! isLink (entry) || realRoot.isEmpty())
            return true;

        const auto target = realPathOf (entry);
        return target.isNotEmpty() && ! isWithin (target, realRoot);
    }

    // A folder entry that is neither a link nor the top of a mount is a
    // folder of its own below the one listed: it cannot be that folder or
    // one above it (a folder has one place on its disk), so the rule needs
    // no look at the folders above. Only a link or a mount can lead back.
    // The entry is looked at from its open folder, not by its whole path.
    bool mayLeadBack (int folderFd, const juce::String& name, dev_t listedDevice)
    {
        ++identitiesRead;
        struct statx info {};
        if (::statx (folderFd, OsText::bytesOf (name).c_str(), AT_SYMLINK_NOFOLLOW,
                     STATX_TYPE, &info) != 0)
            return true;
        if (S_ISLNK (info.stx_mode))
            return true;
        if (makedev (info.stx_dev_major, info.stx_dev_minor) != listedDevice)
            return true;
        // A mount of a folder of the same disk (a bind mount) shows as the
        // top of a mount; a system that cannot say so gets the full look.
        if ((info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0)
            return true;
        return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }

    // An open folder, closed at the end of the scope.
    struct OpenFolder
    {
        explicit OpenFolder (const juce::File& folder)
            : fd (::open (OsText::bytesOf (folder.getFullPathName()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
        {
        }
        ~OpenFolder()
        {
            if (fd >= 0)
                ::close (fd);
        }
        OpenFolder (const OpenFolder&) = delete;
        OpenFolder& operator= (const OpenFolder&) = delete;

        const int fd;
    };
}

long FolderScan::identitiesReadSoFar()
{
    return identitiesRead.load();
}

bool FolderScan::entersFolder (const juce::File& treeRoot, const juce::File& folder)
{
    if (folder == treeRoot)
        return FolderEntries::isFolder (folder);
    if (! folder.isAChildOf (treeRoot) || ! FolderEntries::isFolder (folder))
        return false;

    // Each step down from the tree's root must be one the tree would take.
    const auto realRoot = realPathOf (treeRoot);
    juce::Array<juce::File> steps;
    for (auto step = folder; step != treeRoot; step = step.getParentDirectory())
        steps.insert (0, step);

    for (const auto& step : steps)
        if (! enters (step, foldersOnPath (step.getParentDirectory()), realRoot))
            return false;
    return true;
}

std::vector<FolderScan::Entry> FolderScan::list (const juce::File& treeRoot, const juce::File& folder, const juce::FileFilter* filter)
{
    std::vector<Entry> entries;

    // The folder's path is looked up once (each look costs a step per
    // folder above it); its entries are read and looked at from there.
    const OpenFolder opened (folder);
    struct stat listedInfo {};
    if (opened.fd < 0 || ::fstat (opened.fd, &listedInfo) != 0)
        return entries;

    // The folders above are looked at only for an entry that may lead back
    // to one of them, and then once for the whole folder: a chain of plain
    // folders costs one look per folder, however deep it goes.
    std::optional<std::set<FolderIdentity>> above;
    std::optional<juce::String> realRoot;

    // Names as their bytes give them (a name that is not UTF-8 included).
    for (const auto& found : FolderEntries::read (opened.fd, false))
    {
        const auto file = folder.getChildFile (found.name);
        if (found.isDirectory)
        {
            // The rule first: the filter's own test may read below the folder.
            if (mayLeadBack (opened.fd, found.name, listedInfo.st_dev))
            {
                if (! above)
                    above = foldersOnPath (folder);
                if (! realRoot)
                    realRoot = realPathOf (treeRoot);
                if (! enters (file, *above, *realRoot))
                    continue;
            }
            if (filter != nullptr && ! filter->isDirectorySuitable (file))
                continue;
        }
        else if (filter != nullptr && ! filter->isFileSuitable (file))
        {
            continue;
        }

        entries.push_back ({ found.name, found.isDirectory, found.size, found.modified });
    }

    // Sorted once, at the end: the order the framework's file lists show.
    std::sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b)
    {
        return a.name.compareNatural (b.name) < 0;
    });
    return entries;
}
