#include "app/ui/HandedFiles.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    using Strings = std::vector<std::string>;

    // A device that the test attaches, identifies and removes, and a log of
    // what the queue did with each file.
    struct Rig
    {
        bool ready = false;
        bool attached = false;
        Strings done;
        std::function<void (const juce::File&)> duringOpen;
        // The files whose device is found changed when they would be sent.
        std::set<std::string> deviceChangesFor;

        HandedFiles files { {
            [this] { return ready; },
            [this] { return attached; },
            [this] (const juce::File& f)
            {
                const auto name = f.getFileName().toStdString();
                done.push_back ("open " + name);
                if (duringOpen)
                    duringOpen (f);
                if (deviceChangesFor.erase (name) == 0)
                    return true;
                ready = false;
                return false;
            },
            [this] (const juce::Array<juce::File>& dropped)
            {
                std::string line = "no device:";
                for (const auto& f : dropped)
                    line += " " + f.getFileName().toStdString();
                done.push_back (line);
            } } };

        void add (const char* name) { files.add (juce::File ("/tmp").getChildFile (name)); }

        void polls (int count)
        {
            for (int i = 0; i < count; ++i)
                files.poll();
        }
    };

    constexpr int pollsToGiveUp = HandedFiles::noDeviceHoldMs / HandedFiles::pollMs;
}

// The two quick starts: the start's own file and one handed over before the
// device search began are each opened once, in the order they came.
TEST (HandedFiles, FilesBeforeStartUpWaitAndOpenOnceInOrder)
{
    Rig rig;
    rig.ready = true;      // even a ready device waits for the start-up
    rig.add ("first.tarnw");
    rig.add ("second.tarnw");
    rig.polls (pollsToGiveUp * 3);
    EXPECT_TRUE (rig.done.empty());

    rig.files.startSearching();
    EXPECT_EQ (rig.done, (Strings { "open first.tarnw", "open second.tarnw" }));
    rig.polls (5);
    rig.add ("third.tarnw");
    EXPECT_EQ (rig.done, (Strings { "open first.tarnw", "open second.tarnw", "open third.tarnw" }));
    EXPECT_EQ (rig.files.waitingCount(), 0);
}

// A file that comes before identification waits for it, however long a
// device is attached; without a device it is given up after the hold.
TEST (HandedFiles, EarlyFilesWaitForIdentificationOrGiveUpWithoutADevice)
{
    struct Case
    {
        const char* name;
        std::function<void (Rig&)> timeline;
        Strings expected;
    };

    const std::vector<Case> cases {
        { "identified soon after the search starts", [] (Rig& r)
          {
              r.polls (3);
              r.attached = true;
              r.polls (5);
              r.ready = true;
              r.polls (1);
          }, { "open a.tarnw", "open b.torvan" } },
        { "attached and unidentified beyond the hold", [] (Rig& r)
          {
              r.attached = true;
              r.polls (pollsToGiveUp * 5);
          }, {} },
        { "attached late in the hold restarts it", [] (Rig& r)
          {
              r.polls (pollsToGiveUp - 1);
              r.attached = true;
              r.polls (1);
              r.attached = false;
              r.polls (pollsToGiveUp - 1);
          }, {} },
        { "no device for the whole hold", [] (Rig& r)
          {
              r.polls (pollsToGiveUp - 1);
              EXPECT_TRUE (r.done.empty());
              r.polls (1);
              r.polls (pollsToGiveUp * 2);   // nothing is told twice
          }, { "no device: a.tarnw b.torvan" } },
        { "device leaves before identification", [] (Rig& r)
          {
              r.attached = true;
              r.polls (10);
              r.attached = false;
              r.polls (pollsToGiveUp);
          }, { "no device: a.tarnw b.torvan" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.files.startSearching();
        rig.add ("a.tarnw");
        rig.add ("b.torvan");
        c.timeline (rig);
        EXPECT_EQ (rig.done, c.expected);
    }
}

// Files handed over while a file's box is up (its modal loop runs the
// message loop) join the end; none is opened inside another.
TEST (HandedFiles, FilesThatComeDuringAnOpenWaitTheirTurn)
{
    Rig rig;
    rig.ready = true;
    rig.files.startSearching();

    int depth = 0, deepest = 0;
    rig.duringOpen = [&] (const juce::File& f)
    {
        deepest = std::max (deepest, ++depth);
        if (f.getFileName() == "a.tarnw")
        {
            rig.add ("b.tarnw");
            rig.files.poll();       // the timer fires inside the box's loop
            rig.add ("c.tarnw");
        }
        --depth;
    };

    rig.add ("a.tarnw");
    EXPECT_EQ (rig.done, (Strings { "open a.tarnw", "open b.tarnw", "open c.tarnw" }));
    EXPECT_EQ (deepest, 1);
}

// The device goes while a file is being opened: the files behind it wait
// again, and open once it is back.
TEST (HandedFiles, ALostDeviceStopsTheQueueUntilItIsBack)
{
    Rig rig;
    rig.ready = true;
    rig.files.startSearching();
    rig.duringOpen = [&] (const juce::File& f)
    {
        if (f.getFileName() == "a.tarnw")
        {
            rig.add ("b.tarnw");
            rig.ready = false;
            rig.attached = true;
        }
    };

    rig.add ("a.tarnw");
    EXPECT_EQ (rig.done, (Strings { "open a.tarnw" }));
    EXPECT_EQ (rig.files.waitingCount(), 1);

    rig.polls (pollsToGiveUp * 2);
    rig.ready = true;
    rig.polls (1);
    EXPECT_EQ (rig.done, (Strings { "open a.tarnw", "open b.tarnw" }));

    rig.ready = rig.attached = false;
    rig.duringOpen = nullptr;
    rig.add ("c.tarnw");
    rig.polls (pollsToGiveUp);
    EXPECT_EQ (rig.done.back(), "no device: c.tarnw");
}

// A file is confirmed to whoever handed it over once it waits in the queue,
// before anything of it is opened: a second start never waits for the
// questions its file raises. What still waits when the program closes is
// given back, in order, to be named.
TEST (HandedFiles, AFileIsConfirmedOnceQueuedAndWhatStillWaitsAtTheEndIsGivenBack)
{
    Rig rig;
    rig.ready = true;
    rig.files.startSearching();

    rig.files.add (juce::File ("/tmp/a.tarnw"), [&rig] { rig.done.push_back ("queued a.tarnw"); });
    EXPECT_EQ (rig.done, (Strings { "queued a.tarnw", "open a.tarnw" }));

    rig.ready = false;
    rig.attached = true;
    rig.files.add (juce::File ("/tmp/b.tarnw"), [&rig] { rig.done.push_back ("queued b.tarnw"); });
    rig.add ("c.tarnw");
    EXPECT_EQ (rig.done.back(), "queued b.tarnw");

    const auto dropped = rig.files.close();
    ASSERT_EQ (dropped.size(), 2);
    EXPECT_EQ (dropped[0].getFileName(), "b.tarnw");
    EXPECT_EQ (dropped[1].getFileName(), "c.tarnw");
    EXPECT_EQ (rig.files.waitingCount(), 0);
}

// A quit asked for while a file's box is up (its modal loop ends, cancelled,
// and returns into the queue) opens nothing more: not the files behind it,
// not one handed over afterwards, however often the device looks ready. Each
// waiting file is given back once, to be named once.
TEST (HandedFiles, AQuitOpensNothingMoreAndGivesEachWaitingFileBackOnce)
{
    Rig rig;
    rig.ready = true;
    rig.files.startSearching();

    juce::Array<juce::File> atQuit;
    rig.duringOpen = [&] (const juce::File& f)
    {
        if (f.getFileName() != "a.btarnw")
            return;
        rig.add ("b.tarnw");
        rig.add ("c.torvan");
        atQuit = rig.files.close();   // the quit comes inside a's question
        rig.files.poll();
    };
    rig.add ("a.btarnw");

    EXPECT_EQ (rig.done, (Strings { "open a.btarnw" }));
    ASSERT_EQ (atQuit.size(), 2);
    EXPECT_EQ (atQuit[0].getFileName(), "b.tarnw");
    EXPECT_EQ (atQuit[1].getFileName(), "c.torvan");

    bool confirmed = false;
    EXPECT_FALSE (rig.files.add (juce::File ("/tmp/d.tarnw"), [&confirmed] { confirmed = true; }));
    EXPECT_FALSE (confirmed) << "a file handed over during the quit was confirmed as taken";
    rig.polls (pollsToGiveUp * 2);
    EXPECT_EQ (rig.done, (Strings { "open a.btarnw" }));
    EXPECT_TRUE (rig.files.close().isEmpty()) << "a file was given back twice";
    EXPECT_TRUE (rig.files.isClosed());
}

// A file whose device changed while it was judged is not dropped: it waits
// again at the front, ahead of those that came after it, and opens once the
// next device is ready; the files behind it keep their order.
TEST (HandedFiles, AFileJudgedForADeviceThatChangedWaitsAgainAtTheFront)
{
    Rig rig;
    rig.files.startSearching();
    rig.deviceChangesFor = { "big.tarnw" };
    rig.add ("big.tarnw");
    rig.add ("next.tarnw");
    rig.attached = true;
    rig.polls (1);
    EXPECT_TRUE (rig.done.empty());

    rig.ready = true;
    rig.polls (1);
    EXPECT_EQ (rig.done, (Strings { "open big.tarnw" }));
    EXPECT_EQ (rig.files.waitingCount(), 2);

    rig.polls (pollsToGiveUp * 2);   // the next device's reading: attached, not ready
    EXPECT_EQ (rig.done.size(), 1u);

    rig.ready = true;
    rig.polls (1);
    EXPECT_EQ (rig.done, (Strings { "open big.tarnw", "open big.tarnw", "open next.tarnw" }));
    EXPECT_EQ (rig.files.waitingCount(), 0);
}

// A file held back is told by the first reason it stopped being ready: the
// device is said to have changed only when the link it was judged on went,
// whatever else happened meanwhile.
TEST (HandedFiles, AFileHeldBackIsLoggedByWhatHappened)
{
    using Wait = HandedFiles::Wait;
    const struct { bool linkLost; Wait wait; const char* says; } cases[] = {
        { false, Wait::none,           "" },
        { true,  Wait::none,           "the device changed while it was read" },
        { true,  Wait::ownBoxOpen,     "the device changed while it was read" },
        { true,  Wait::deviceNotRead,  "the device changed while it was read" },
        { false, Wait::ownBoxOpen,     "a box of the program's own opened while it was read" },
        { false, Wait::operationHolds, "an operation took the device while it was read" },
        { false, Wait::deviceNotRead,  "the device was no longer ready for it when it was read" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (HandedFiles::whyWaits (c.linkLost, c.wait), juce::String (c.says)) << c.says;
}

// Files given up for a device in update mode: one named alone, several as a
// list of names, each in quotes, told as not opened because the device waits
// for firmware (never as busy with an operation that will end).
TEST (HandedFiles, FilesGivenUpInUpdateModeAreNamedWithTheGrammarOfOneOrMany)
{
    const struct { juce::StringArray names; const char* title; const char* says; } cases[] = {
        { { "a.tarnw" }, "File not opened",
          "The device is in update mode and cannot be used until it gets firmware, so \"a.tarnw\" was not opened." },
        { { "a.tarnw", "b.torvan" }, "Files not opened",
          "The device is in update mode and cannot be used until it gets firmware, so these files were not opened: "
          "\"a.tarnw\", \"b.torvan\"." },
        { { "a.tarnw", "Gig, \"live\".btarnw", "c.tarnw" }, "Files not opened",
          "The device is in update mode and cannot be used until it gets firmware, so these files were not opened: "
          "\"a.tarnw\", \"Gig, \"live\".btarnw\", \"c.tarnw\"." },
    };
    for (const auto& c : cases)
    {
        const auto told = HandedFiles::notOpenedInUpdateMode (c.names);
        EXPECT_EQ (told.title, juce::String (c.title));
        EXPECT_EQ (told.text, juce::String (c.says));
        EXPECT_FALSE (told.text.containsIgnoreCase ("busy")) << told.text;
    }
}
