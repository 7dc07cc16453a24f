#pragma once

#include <atomic>
#include <string>
#include <unordered_map>
#include <unordered_set>

// Tells one thread when something changed in a folder or any folder below it:
// a file or folder created, deleted, moved or renamed, or a file written.
// Built on inotify with one watch per folder of the subtree; folders that
// appear later are watched as they appear, and a rename or a lost event queue
// rescans the tree. Symbolic links below the folder are not followed, and a
// folder reached twice (a mount of a folder above it) is entered once.
//
// A monitor whose folder cannot be watched (missing, not readable, no watches
// left) reports nothing and only waits for the quit signal.
class FolderChangeMonitor
{
public:
    enum class Result
    {
        changed,   // at least one change since the last wait (or events were lost)
        quit,      // signalQuit was called
        timeout    // nothing within the time
    };

    explicit FolderChangeMonitor (std::string folderPath);
    ~FolderChangeMonitor();

    FolderChangeMonitor (const FolderChangeMonitor&) = delete;
    FolderChangeMonitor& operator= (const FolderChangeMonitor&) = delete;

    // True when the folder itself is watched.
    bool isWatching() const noexcept { return watching; }

    // Waits up to timeoutMs (negative: no limit) for a change or the quit
    // signal and reads every pending event. Call from one thread only. In the
    // rare case that the quit signal has no descriptor to wake the wait, no
    // wait lasts longer than unwakeableWaitMs, so a quit is still seen.
    Result waitForChange (int timeoutMs);

    static constexpr int unwakeableWaitMs = 250;

    // Any thread: wakes a waiting waitForChange at once; every later wait
    // returns quit.
    void signalQuit() noexcept;

    // The number of folders watched now (for tests and diagnostics).
    int getWatchedFolderCount() const noexcept { return watchedCount.load(); }

private:
    bool readEvents();          // true when something changed
    void watchTree (const std::string& top);
    void rescan();
    bool watchOne (const std::string& path, bool isTop);
    void forgetAll();

    const std::string folder;
    int inotifyFd = -1;
    int quitFd = -1;
    std::atomic<bool> quitRequested { false };
    bool watching = false;
    std::unordered_map<int, std::string> folders;   // watch descriptor -> folder path
    std::unordered_set<int> seenInScan;
    std::atomic<int> watchedCount { 0 };
};
