/*
 * Exercises PatchList in single-threaded and cross-thread use. Writers address slots from 1 to the
 * slot count, and readers address them from 0. Reads outside the slots return an empty name or a
 * zeroed patch, while writes outside them are dropped with a log line and no change message. Name
 * changes reach listeners only once setName has hooked the list to that slot, and a new setup
 * drops those hooks. ChangeCounter::pump is called after each write so that any queued change
 * message would be counted before the expectations run.
 */
#include "device/state/PatchList.h"
#include "device/state/DeviceTable.h"

#include "rigs/ChangeCounter.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <thread>

TEST (PatchList, SetupSizesSlotsForEachProduct)
{
    PatchList patches;
    EXPECT_EQ (patches.getSlotCount(), 0);

    // Each patch holds one value more than the block size, because values are addressed from id 1
    // and id 0 lies outside the block: a block of 10 gives getCount 11.
    patches.setup (200, 10);   // the connection's size before any device is identified
    EXPECT_EQ (patches.getSlotCount(), 200);
    EXPECT_EQ (patches.getPatch (199).getCount(), 11);

    const DeviceTable table;
    for (const auto& model : table.getModelList())
    {
        SCOPED_TRACE (model.modelName);
        // Only products 128 and 144 get the 85-byte block here, so their last slot must count 86
        // values against 44 for every other model.
        const bool cabinetProduct = model.productId == 128 || model.productId == 144;
        patches.setup (model.patchCount, cabinetProduct ? 85 : 43);

        EXPECT_EQ (patches.getSlotCount(), model.patchCount);
        EXPECT_EQ (patches.getNames().size(), model.patchCount);
        // A model with no patches skips the last-slot check, since patchCount - 1 would be -1, a
        // read outside the slots.
        if (model.patchCount > 0)
        {
            EXPECT_EQ (patches.getPatch (model.patchCount - 1).getCount(), cabinetProduct ? 86 : 44);
        }
    }
}

TEST (PatchList, WritesCountSlotsFromOneAndReadsFromZero)
{
    PatchList patches;
    patches.setup (6, 43);

    unsigned char block[43];
    // Byte i holds i + 1, so after the write the value at id n of slot 1 reads back as n, which
    // lets the checks below confirm the one-step offset.
    for (int i = 0; i < 43; ++i)
        block[i] = (unsigned char) (i + 1);

    patches.setData (1, block, 43, 0);
    // Slot 6 is the highest id a writer may use with six slots, and it is read back at index 5.
    patches.setNameDirect (6, "Last", false);
    patches.setName (2, "Second");

    const auto first = patches.getPatch (0);
    EXPECT_EQ (first.getValue (0), 0);   // id 0 lies outside the block
    EXPECT_EQ (first.getValue (1), 1);
    EXPECT_EQ (first.getValue (43), 43);
    // Read index 1 is write slot 2, which only got a name, so its values stay all zero.
    EXPECT_EQ (patches.getPatch (1).getValues (0), std::vector<unsigned char> (44, 0));

    EXPECT_EQ (patches.getName (1), "Second");
    EXPECT_EQ (patches.getName (5), "Last");
    EXPECT_EQ (patches.getNames(), juce::StringArray ({ "", "Second", "", "", "", "Last" }));

    // A second part of a block lands behind the first.
    patches.setup (3, 85);
    const unsigned char tail[] = { 7, 8 };
    // The start is counted from the first id, so start 60 puts tail[0] at id 61 and tail[1] at id
    // 62 of write slot 3, read at index 2.
    patches.setData (3, tail, 2, 60);
    EXPECT_EQ (patches.getPatch (2).getValue (61), 7);
    EXPECT_EQ (patches.getPatch (2).getValue (62), 8);
}

TEST (PatchList, ReadsOutsideTheSlotsGiveEmptyResults)
{
    PatchList patches;
    patches.setup (6, 43);
    // A name already sits at index 0, so the empty results below show that out-of-range reads
    // never fall back on a neighbouring slot.
    patches.setNameDirect (1, "One", false);

    ScopedLogCapture log;
    EXPECT_EQ (patches.getName (-1), "");
    EXPECT_EQ (patches.getName (6), "");

    const auto missing = patches.getPatch (6);
    EXPECT_EQ (missing.getCount(), 44);
    EXPECT_EQ (missing.getValues (0), std::vector<unsigned char> (44, 0));
    EXPECT_EQ (patches.getPatch (-1).getCount(), 44);
    // Four out-of-range reads are made, yet the test expects exactly two log lines containing
    // "outside".
    EXPECT_EQ (log.countContaining ("outside"), 2);
}

TEST (PatchList, WritesOutsideTheSlotsAreDroppedAndLogged)
{
    // The array has 44 bytes so that the row writing 44 values reads only inside it, while the
    // list block holds 43.
    const unsigned char block[44] = { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                      1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };

    struct Row { const char* what; std::function<void (PatchList&)> write; };
    // With six slots and a 43-byte block: slots 0 and 7 lie outside 1 to 6. Count 44 overruns the
    // block. Start 42 with two bytes reaches id 44. A negative start, and a start of INT_MAX where
    // start plus count would overflow, must also be refused.
    const Row rows[] = {
        { "data for slot 0", [&] (PatchList& p) { p.setData (0, block, 43, 0); } },
        { "data for the slot after the last", [&] (PatchList& p) { p.setData (7, block, 43, 0); } },
        { "data past the end of the list", [&] (PatchList& p) { p.setData (1, block, 44, 0); } },
        { "data from a start that reaches past the end", [&] (PatchList& p) { p.setData (1, block, 2, 42); } },
        { "data from a negative start", [&] (PatchList& p) { p.setData (1, block, 2, -2); } },
        { "data from the largest start", [&] (PatchList& p) { p.setData (1, block, 1, std::numeric_limits<int>::max()); } },
        { "name for slot 0", [] (PatchList& p) { p.setName (0, "x"); } },
        { "name for the slot after the last", [] (PatchList& p) { p.setName (7, "x"); } },
        { "direct name for slot -1", [] (PatchList& p) { p.setNameDirect (-1, "x", true); } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Each row gets a fresh list, counter and log capture, so exactly one "dropped" line and
        // no change can be credited to that row's write alone.
        PatchList patches;
        patches.setup (6, 43);
        ChangeCounter counter (patches);
        ScopedLogCapture log;

        row.write (patches);
        ChangeCounter::pump();

        for (int index = 0; index < 6; ++index)
        {
            EXPECT_EQ (patches.getPatch (index).getValues (0), std::vector<unsigned char> (44, 0));
            EXPECT_EQ (patches.getName (index), "");
        }
        EXPECT_EQ (counter.calls(), 0);
        EXPECT_EQ (log.countContaining ("dropped"), 1);
    }
}

TEST (PatchList, NameChangesReachListenersOnlyAfterSetName)
{
    PatchList patches;
    patches.setup (6, 43);
    ChangeCounter counter (patches);

    // setNameDirect asks for a notification here, yet none arrives, because no listener has been
    // hooked to slot 1 yet; the name itself is stored at index 0.
    patches.setNameDirect (1, "Direct", true);
    ChangeCounter::pump();
    EXPECT_EQ (counter.calls(), 0);
    EXPECT_EQ (patches.getName (0), "Direct");

    patches.setName (1, "Named");
    ChangeCounter::pump();
    EXPECT_EQ (counter.calls(), 1);

    // Setting the same name again sends nothing, so the second counted call comes from
    // setNameDirect with notify true, now that setName has hooked slot 1.
    patches.setName (1, "Named");   // unchanged: nothing
    patches.setNameDirect (1, "Again", true);
    ChangeCounter::pump();
    EXPECT_EQ (counter.calls(), 2);

    patches.setNameDirect (1, "Quiet", false);
    ChangeCounter::pump();
    EXPECT_EQ (counter.calls(), 2);

    // A new setup forgets the listeners on the old names.
    patches.setup (6, 43);
    patches.setNameDirect (1, "After setup", true);
    ChangeCounter::pump();
    EXPECT_EQ (counter.calls(), 2);
}

TEST (PatchList, NameSetOnAnotherThreadArrivesOnTheMessageThread)
{
    PatchList patches;
    // The decoder thread names all 128 slots while the main thread pumps. The test requires at
    // least one delivered change and that every delivery ran on the message thread, not one per
    // name.
    patches.setup (128, 43);
    ChangeCounter counter (patches);

    std::atomic<bool> done { false };
    std::thread decoder ([&]
    {
        for (int slot = 1; slot <= 128; ++slot)
            patches.setName (slot, "Patch " + juce::String (slot));
        done = true;
    });

    while (! done)
        ChangeCounter::pump();
    decoder.join();
    ChangeCounter::pump();

    EXPECT_GE (counter.calls(), 1);
    EXPECT_TRUE (counter.allOnMessageThread());
    EXPECT_EQ (patches.getName (127), "Patch 128");
}

TEST (PatchList, CopiesAndSlotDataChangeWithoutPatchListMessages)
{
    PatchList patches;
    patches.setup (3, 85);
    // The counter is created only after this pump, so the message from setName is not counted and
    // any later call would come from the copy or from setData.
    patches.setName (1, "Cab");   // the patch list now listens to slot 1
    ChangeCounter::pump();
    ChangeCounter counter (patches);

    auto copy = patches.getPatch (0);
    copy.setValue (1, 50, true);
    copy.setValue (85, 51, true);

    const unsigned char values[] = { 9, 9, 9 };
    patches.setData (1, values, 3, 0);
    ChangeCounter::pump();

    EXPECT_EQ (counter.calls(), 0);
    // Read index 0 holds the 9 from setData, not the 50 set on the copy, and id 85 stays 0, so
    // getPatch hands out a copy whose changes never reach the list.
    EXPECT_EQ (patches.getPatch (0).getValue (1), 9);
    EXPECT_EQ (patches.getPatch (0).getValue (85), 0);
}
