#include "platform/FolderChangeMonitor.h"

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// File and folder names, sizes and write times, anywhere below the folder;
// the two self events tell that a watched folder itself went away.
constexpr std::uint32_t changeMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
                                   | IN_DELETE_SELF | IN_MOVE_SELF;

std::string childPath (const std::string& parent, const char* name)
{
    if (! parent.empty() && parent.back() == '/')
        return parent + name;

    return parent + "/" + name;
}

bool isRealFolder (const std::string& parent, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;

    if (entry.d_type != DT_UNKNOWN)
        return false;

    struct stat info {};
    return ::lstat (childPath (parent, entry.d_name).c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}
} // namespace

FolderChangeMonitor::FolderChangeMonitor (std::string folderPath)
    : folder (std::move (folderPath))
{
    quitFd = ::eventfd (0, EFD_CLOEXEC | EFD_NONBLOCK);
    inotifyFd = ::inotify_init1 (IN_CLOEXEC | IN_NONBLOCK);

    if (inotifyFd >= 0 && ! folder.empty())
    {
        watching = watchOne (folder, true);

        if (watching)
            watchTree (folder);
    }
}

FolderChangeMonitor::~FolderChangeMonitor()
{
    if (inotifyFd >= 0)
        ::close (inotifyFd);

    if (quitFd >= 0)
        ::close (quitFd);
}

void FolderChangeMonitor::signalQuit() noexcept
{
    quitRequested = true;

    if (quitFd >= 0)
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write (quitFd, &one, sizeof (one));
    }
}

FolderChangeMonitor::Result FolderChangeMonitor::waitForChange (int timeoutMs)
{
    if (quitRequested)
        return Result::quit;

    if (quitFd < 0 && (timeoutMs < 0 || timeoutMs > unwakeableWaitMs))
        timeoutMs = unwakeableWaitMs;

    pollfd fds[2] {};
    fds[0].fd = quitFd;
    fds[0].events = POLLIN;
    fds[1].fd = watching ? inotifyFd : -1;   // a negative descriptor is ignored
    fds[1].events = POLLIN;

    for (;;)
    {
        const int ready = ::poll (fds, 2, timeoutMs < 0 ? -1 : timeoutMs);

        if (ready < 0 && errno == EINTR)
            continue;

        if (quitRequested)
            return Result::quit;

        if (ready <= 0)
            return Result::timeout;

        break;
    }

    if ((fds[1].revents & POLLIN) != 0 && readEvents())
        return Result::changed;

    return Result::timeout;
}

bool FolderChangeMonitor::readEvents()
{
    alignas (inotify_event) char buffer[16384];
    bool changed = false, needRescan = false;

    for (;;)
    {
        const auto length = ::read (inotifyFd, buffer, sizeof (buffer));

        if (length < 0 && errno == EINTR)
            continue;

        if (length <= 0)
            break;

        for (ssize_t offset = 0; offset < length;)
        {
            const auto* event = reinterpret_cast<const inotify_event*> (buffer + offset);
            offset += (ssize_t) (sizeof (inotify_event) + event->len);

            if ((event->mask & IN_Q_OVERFLOW) != 0)
            {
                // Events were lost: count them as a change, and folders made
                // meanwhile may be unwatched.
                changed = needRescan = true;
                continue;
            }

            if ((event->mask & IN_IGNORED) != 0)
            {
                if (folders.erase (event->wd) > 0)
                    watchedCount = (int) folders.size();
                continue;
            }

            changed = true;
            const bool isFolder = (event->mask & IN_ISDIR) != 0 && event->len > 0;

            if (isFolder && (event->mask & (IN_MOVED_FROM | IN_MOVED_TO)) != 0)
            {
                // A renamed folder keeps its watch under its old path; a
                // rescan puts every watch under its current path.
                needRescan = true;
            }
            else if (isFolder && (event->mask & IN_CREATE) != 0)
            {
                const auto parent = folders.find (event->wd);

                if (parent != folders.end())
                    watchTree (childPath (parent->second, event->name));
            }
        }
    }

    if (needRescan)
        rescan();

    return changed;
}

bool FolderChangeMonitor::watchOne (const std::string& path, bool isTop)
{
    // The folder given may itself be a link to a folder; links below it are not followed.
    const auto flags = changeMask | IN_ONLYDIR | (isTop ? 0u : (std::uint32_t) IN_DONT_FOLLOW);
    const int wd = ::inotify_add_watch (inotifyFd, path.c_str(), flags);

    if (wd < 0)
        return false;

    // The same folder reached a second time (a mount of a folder above it):
    // already watched, and not entered again.
    if (! seenInScan.insert (wd).second && ! isTop)
        return false;

    folders[wd] = path;
    watchedCount = (int) folders.size();
    return true;
}

void FolderChangeMonitor::watchTree (const std::string& top)
{
    // Depth-first without recursion, so a deep tree cannot exhaust the stack.
    std::vector<std::string> pending { top };

    while (! pending.empty())
    {
        const auto path = std::move (pending.back());
        pending.pop_back();

        if (path != folder && ! watchOne (path, false))
            continue;

        if (auto* dir = ::opendir (path.c_str()))
        {
            while (auto* entry = ::readdir (dir))
            {
                if (std::strcmp (entry->d_name, ".") == 0 || std::strcmp (entry->d_name, "..") == 0)
                    continue;

                if (isRealFolder (path, *entry))
                    pending.push_back (childPath (path, entry->d_name));
            }

            ::closedir (dir);
        }
    }
}

void FolderChangeMonitor::rescan()
{
    seenInScan.clear();

    if (! watchOne (folder, true))
    {
        forgetAll();
        return;
    }

    watchTree (folder);

    // Folders moved out of the tree (or gone) are no longer watched.
    for (auto it = folders.begin(); it != folders.end();)
    {
        if (seenInScan.count (it->first) == 0)
        {
            ::inotify_rm_watch (inotifyFd, it->first);
            it = folders.erase (it);
        }
        else
        {
            ++it;
        }
    }

    watchedCount = (int) folders.size();
}

void FolderChangeMonitor::forgetAll()
{
    for (const auto& entry : folders)
        ::inotify_rm_watch (inotifyFd, entry.first);

    folders.clear();
    watchedCount = 0;
}
