#include "base/FileSystemWatcher.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using UiTestHelpers::pumpUntil;

// Records every notification with the folder it named; the order of calls
// across listeners goes into the shared log.
struct RecordingListener : FileSystemWatcher::Listener
{
    RecordingListener (std::vector<int>* orderLog = nullptr, int idToLog = 0) : order (orderLog), id (idToLog) {}

    void watchedFolderChanged (juce::File folder) override
    {
        EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
        folders.push_back (folder);

        if (order != nullptr)
            order->push_back (id);
    }

    std::vector<juce::File> folders;
    std::vector<int>* order;
    int id;
};

void pumpFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

// One temporary folder watched, with one listener.
struct FileSystemWatcherOnOneFolder : ::testing::Test
{
    FileSystemWatcherOnOneFolder()
    {
        watcher.addListener (&listener);
        watcher.addFolder (temp.root);
        UiTestHelpers::deliverPending();   // the watch is set up by addFolder
    }

    TemporaryFolder temp;
    RecordingListener listener;
    FileSystemWatcher watcher;
};
} // namespace

TEST_F (FileSystemWatcherOnOneFolder, ABurstOfFilesGivesOneOrAFewNotifications)
{
    constexpr int fileCount = 200;

    for (int i = 0; i < fileCount; ++i)
        temp.root.getChildFile ("patch" + juce::String (i) + ".tarnw").replaceWithText ("<Sound/>");

    ASSERT_TRUE (pumpUntil ([&] { return ! listener.folders.empty(); }));

    // Whatever is still on its way is waited out: no later report can mark
    // the end of the burst. Each report names only the watched folder, so one
    // for a marker change made here looks like a late one of the burst (and
    // may be merged with it); a marker in another watched folder is reported
    // by that folder's own thread, in no order with this one.
    pumpFor (800);

    EXPECT_GE (listener.folders.size(), 1u);
    EXPECT_LE (listener.folders.size(), 10u);
}

TEST (FileSystemWatcher, AChangeInASubfolderNamesTheWatchedFolderToEveryListenerLastFirst)
{
    TemporaryFolder temp;
    const auto sub = temp.root.getChildFile ("Patches/Deeper");
    ASSERT_TRUE (sub.createDirectory());

    std::vector<int> order;
    RecordingListener first (&order, 1), second (&order, 2);
    FileSystemWatcher watcher;
    watcher.addListener (&first);
    watcher.addListener (&second);
    watcher.addListener (&first);     // already there
    watcher.addListener (nullptr);    // ignored
    watcher.addFolder (temp.root);
    UiTestHelpers::deliverPending();   // the watch is set up by addFolder

    sub.getChildFile ("lead.tarnw").replaceWithText ("<Sound/>");
    ASSERT_TRUE (pumpUntil ([&] { return ! first.folders.empty(); }));

    EXPECT_EQ (first.folders.front(), temp.root);
    EXPECT_EQ (second.folders.front(), temp.root);
    ASSERT_GE (order.size(), 2u);
    EXPECT_EQ (order[0], 2);
    EXPECT_EQ (order[1], 1);
    EXPECT_EQ (order.size() % 2, 0u);
}

TEST_F (FileSystemWatcherOnOneFolder, ANewSubfolderIsWatchedToo)
{
    const auto fresh = temp.root.getChildFile ("Community");
    ASSERT_TRUE (fresh.createDirectory());
    ASSERT_TRUE (pumpUntil ([&] { return ! listener.folders.empty(); }));
    // Nothing of the folder's creation can be reported after this: it is one
    // change, read (and the new folder's watch set up) before the report just
    // seen was posted, and only a change read later posts another.
    listener.folders.clear();

    fresh.getChildFile ("downloaded.tarnw").replaceWithText ("<Sound/>");
    ASSERT_TRUE (pumpUntil ([&] { return ! listener.folders.empty(); }));
    EXPECT_EQ (listener.folders.front(), temp.root);
}

TEST (FileSystemWatcher, EachAddedFolderReportsItselfAndAMissingOneStaysQuiet)
{
    TemporaryFolder one, two;
    RecordingListener listener;
    FileSystemWatcher watcher;
    watcher.addListener (&listener);
    watcher.addFolder (one.root);
    watcher.addFolder (two.root);
    watcher.addFolder (one.root.getChildFile ("missing"));
    EXPECT_EQ (watcher.getNumWatchedFolders(), 3);
    UiTestHelpers::deliverPending();   // the watch is set up by addFolder

    two.root.getChildFile ("b").replaceWithText ("b");
    ASSERT_TRUE (pumpUntil ([&] { return ! listener.folders.empty(); }));

    // A wrong report from the other two would come from threads of their own,
    // in no order with the report above, and a missing folder's thread only
    // ever waits for the quit signal: no later event can follow one, so the
    // test gives them time.
    pumpFor (500);

    for (const auto& folder : listener.folders)
        EXPECT_EQ (folder, two.root);
}

TEST (FileSystemWatcher, DestroyingTheWatcherWithAChangePendingDeliversNothing)
{
    TemporaryFolder temp;
    RecordingListener dropped, control;
    auto watcher = std::make_unique<FileSystemWatcher>();
    watcher->addListener (&dropped);
    watcher->addFolder (temp.root);

    // A second watcher of the same folder shows that the change was seen.
    FileSystemWatcher survivor;
    survivor.addListener (&control);
    survivor.addFolder (temp.root);
    UiTestHelpers::deliverPending();   // the watch is set up by addFolder

    temp.root.getChildFile ("late.tarnw").replaceWithText ("<Sound/>");

    // Without running the message loop, give the threads time to see the
    // change and post their notifications. This is no proof of an absence but
    // the setting of the case: nothing outside the message loop shows that
    // a thread has posted, and running the loop would deliver what it posted.
    // Were the time too short, the test would check less, not fail.
    juce::Thread::sleep (500);
    watcher.reset();

    ASSERT_TRUE (pumpUntil ([&] { return ! control.folders.empty(); }));
    UiTestHelpers::deliverPending();
    EXPECT_TRUE (dropped.folders.empty());
}

TEST_F (FileSystemWatcherOnOneFolder, ARemovedListenerHearsNothingMoreAndTheOthersStillDo)
{
    RecordingListener staying;
    watcher.addListener (&staying);
    watcher.removeListener (&listener);
    watcher.removeListener (&listener);   // not registered any more: ignored

    temp.root.getChildFile ("after.tarnw").replaceWithText ("<Sound/>");
    ASSERT_TRUE (pumpUntil ([&] { return ! staying.folders.empty(); }));
    UiTestHelpers::deliverPending();
    EXPECT_TRUE (listener.folders.empty());
}
