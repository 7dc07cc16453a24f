#include "platform/FolderChangeMonitor.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/TestTime.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <future>

namespace
{
using Result = FolderChangeMonitor::Result;

std::string pathOf (const juce::File& f)  { return f.getFullPathName().toStdString(); }

void touch (const juce::File& file)
{
    std::ofstream (pathOf (file)) << "x";
}

// Reads events until a change is seen or the limit passes.
Result nextChange (FolderChangeMonitor& monitor)
{
    return monitor.waitForChange (TestTime::limitMs());
}

// The kernel queues a change before the call that made it returns, so a
// wait of no time sees every change made so far.
constexpr int noTime = 0;

// True once the thread sits in the kernel's poll, as the system reports it
// (/proc/self/task/<id>/syscall starts with the call's number). Where that
// report is unreadable, treated as true: the caller then checks less.
bool blockedInPoll (long threadId)
{
    std::ifstream report ("/proc/self/task/" + std::to_string (threadId) + "/syscall");
    std::string first;
    if (! (report >> first))
        return true;

    if (first == std::to_string (SYS_ppoll))
        return true;
#ifdef SYS_poll
    if (first == std::to_string (SYS_poll))
        return true;
#endif
    return false;
}

// Reads whatever is still queued, so the next wait sees only new changes.
void drain (FolderChangeMonitor& monitor)
{
    while (monitor.waitForChange (noTime) == Result::changed) {}
}
} // namespace

TEST (FolderChangeMonitor, ReportsFileChangesAndNothingWhenQuiet)
{
    TemporaryFolder temp;
    FolderChangeMonitor monitor (pathOf (temp.root));
    ASSERT_TRUE (monitor.isWatching());

    EXPECT_EQ (monitor.waitForChange (noTime), Result::timeout);

    const auto file = temp.root.getChildFile ("a.tarnw");
    touch (file);
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);

    file.appendText ("more");
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);

    file.moveFileTo (temp.root.getChildFile ("b.tarnw"));
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);

    temp.root.getChildFile ("b.tarnw").deleteFile();
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);
    EXPECT_EQ (monitor.waitForChange (noTime), Result::timeout);
}

TEST (FolderChangeMonitor, FoldersMadeLaterAreWatchedDownToTheDeepestOne)
{
    TemporaryFolder temp;
    temp.root.getChildFile ("existing/inner").createDirectory();
    FolderChangeMonitor monitor (pathOf (temp.root));
    EXPECT_EQ (monitor.getWatchedFolderCount(), 3);

    // Made in one go: the lower folders exist before the first one's event is read.
    const auto deep = temp.root.getChildFile ("new/b/c");
    ASSERT_TRUE (deep.createDirectory());
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);
    EXPECT_EQ (monitor.getWatchedFolderCount(), 6);

    touch (deep.getChildFile ("x.tarnw"));
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);

    touch (temp.root.getChildFile ("existing/inner/y.tarnw"));
    EXPECT_EQ (nextChange (monitor), Result::changed);
}

TEST (FolderChangeMonitor, RenamedAndRemovedFoldersKeepTheWatchesRight)
{
    TemporaryFolder temp;
    temp.root.getChildFile ("old/sub").createDirectory();
    FolderChangeMonitor monitor (pathOf (temp.root));

    ASSERT_TRUE (temp.root.getChildFile ("old").moveFileTo (temp.root.getChildFile ("renamed")));
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);
    EXPECT_EQ (monitor.getWatchedFolderCount(), 3);

    // A folder made inside the renamed one is watched under its new path.
    ASSERT_TRUE (temp.root.getChildFile ("renamed/sub/newer").createDirectory());
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);
    EXPECT_EQ (monitor.getWatchedFolderCount(), 4);
    touch (temp.root.getChildFile ("renamed/sub/newer/z.tarnw"));
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);

    ASSERT_TRUE (temp.root.getChildFile ("renamed").deleteRecursively());
    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);
    EXPECT_EQ (monitor.getWatchedFolderCount(), 1);
}

TEST (FolderChangeMonitor, PathsLongerThanTheOldLimitAreWatchedWhole)
{
    TemporaryFolder temp;
    auto deep = temp.root;

    while (deep.getFullPathName().length() < 600)
        deep = deep.getChildFile (juce::String::repeatedString ("d", 60));

    ASSERT_TRUE (deep.createDirectory());
    const auto sibling = deep.getSiblingFile (juce::String::repeatedString ("d", 59) + "e");
    ASSERT_TRUE (sibling.createDirectory());

    FolderChangeMonitor monitor (pathOf (deep));
    ASSERT_TRUE (monitor.isWatching());

    // A change beside the watched folder (same first 260 characters) is not
    // reported; one inside it is.
    touch (sibling.getChildFile ("x"));
    EXPECT_EQ (monitor.waitForChange (noTime), Result::timeout);
    touch (deep.getChildFile ("y"));
    EXPECT_EQ (nextChange (monitor), Result::changed);
}

TEST (FolderChangeMonitor, QuitWakesAWaitWithoutLimitAndEveryLaterWait)
{
    TemporaryFolder temp;
    FolderChangeMonitor monitor (pathOf (temp.root));

    std::atomic<long> waiter { 0 };
    auto waiting = std::async (std::launch::async, [&monitor, &waiter]
    {
        waiter = (long) ::syscall (SYS_gettid);
        return monitor.waitForChange (-1);
    });

    // The quit must wake a wait already asleep, not only be seen as the wait
    // begins: signalled once the thread is blocked in its poll.
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) TestTime::limitMs();
    bool asleep = false;
    while (! (asleep = waiter.load() != 0 && blockedInPoll (waiter.load()))
           && juce::Time::getMillisecondCounter() < giveUpAt)
        juce::Thread::sleep (1);
    monitor.signalQuit();

    EXPECT_TRUE (asleep);
    EXPECT_EQ (waiting.get(), Result::quit);
    touch (temp.root.getChildFile ("after"));
    EXPECT_EQ (monitor.waitForChange (-1), Result::quit);
}

TEST (FolderChangeMonitor, AMissingFolderReportsNothingButStillQuits)
{
    TemporaryFolder temp;
    FolderChangeMonitor monitor (pathOf (temp.root.getChildFile ("missing")));

    EXPECT_FALSE (monitor.isWatching());
    EXPECT_EQ (monitor.getWatchedFolderCount(), 0);
    EXPECT_EQ (monitor.waitForChange (noTime), Result::timeout);

    monitor.signalQuit();
    EXPECT_EQ (monitor.waitForChange (-1), Result::quit);
}

TEST (FolderChangeMonitor, AnOverflowedQueueCountsAsAChangeAndRescansTheTree)
{
    const auto limit = juce::File ("/proc/sys/fs/inotify/max_queued_events").loadFileAsString().trim().getIntValue();

    if (limit <= 0 || limit > 100000)
        GTEST_SKIP() << "event queue limit " << limit;

    TemporaryFolder temp;
    FolderChangeMonitor monitor (pathOf (temp.root));

    for (int i = 0; i < limit + 50; ++i)
        touch (temp.root.getChildFile (juce::String (i)));

    // Made after the queue is full: only a rescan can find it.
    ASSERT_TRUE (temp.root.getChildFile ("late/inner").createDirectory());

    EXPECT_EQ (nextChange (monitor), Result::changed);
    drain (monitor);
    EXPECT_EQ (monitor.getWatchedFolderCount(), 3);

    touch (temp.root.getChildFile ("late/inner/seen"));
    EXPECT_EQ (nextChange (monitor), Result::changed);
}
