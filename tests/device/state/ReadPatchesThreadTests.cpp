/*
 * Tests the job that reads every slot's name and data from the amp. It runs first on a connection
 * identified without a device, where only the sent requests are seen, then on a simulated device
 * of each listed product. A full run asks for the name, then the data, of slots 1 to n in order,
 * reports n/n with full progress, and posts exactly one change message to the patch list. A stop
 * request, a second start or a lost model ends the job early, with no change message and no
 * further requests.
 */
#include "base/UiStrings.h"
#include "device/state/PatchTransfer.h"
#include "rigs/ChangeCounter.h"
#include "rigs/OfflineConnection.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/SimulatedRig.h"
#include "widgets/ProgressWindow.h"

#include <gtest/gtest.h>

using UiTestHelpers::pumpUntil;

namespace
{
using Strings = std::vector<std::string>;

// The read requests among what was sent.
Strings readRequests (const Strings& sent)
{
    Strings requests;
    for (const auto& s : sent)
        if (s.rfind ("read-", 0) == 0)
            requests.push_back (s);
    return requests;
}

Strings expectedRequests (int slots)
{
    Strings requests;
    // Slots count from 1, name before data: 3 slots give read-name 1, read-data 1, and so on up to
    // read-data 3, six requests in all.
    for (int slot = 1; slot <= slots; ++slot)
    {
        requests.push_back ("read-name " + std::to_string (slot));
        requests.push_back ("read-data " + std::to_string (slot));
    }
    return requests;
}

Strings sentTo (const sim::SimulatedDevice& device)
{
    Strings sent;
    for (const auto& r : device.received())
        sent.push_back (OfflineConnection::describe (r.message));
    return sent;
}

bool jobDone (const PatchTransfer& transfer)
{
    auto* job = transfer.getReadPatchesThread();
    // A null job is not done, so a wait on this keeps waiting until a job exists and has stopped.
    return job != nullptr && ! job->isActive();
}

// A model identified without a device, its jobs, and a count of the patch
// list's change messages from the start of the test on.
struct OfflineReading
{
    // Members are built before this body, offline first, so transfer already holds the identified
    // connection.
    OfflineReading (int productId, int rangeId) : offline (productId, rangeId)
    {
        ChangeCounter::pump();   // what identification itself posted
        // The counter is made only after that pump, so the change messages posted by
        // identification are not counted.
        changes = std::make_unique<ChangeCounter> (offline.connection.getPatchList());
        before = offline.sentCount();
    }

    OfflineConnection offline;
    PatchTransfer transfer { offline.connection };
    std::unique_ptr<ChangeCounter> changes;
    size_t before = 0;
};
} // namespace

TEST (ReadPatchesThread, AskForEveryNameAndDataInOrderThenTellThePatchList)
{
    OfflineReading reading (128, 10);   // 3 slots
    auto& offline = reading.offline;
    auto& transfer = reading.transfer;
    auto& patchListChanges = *reading.changes;
    const auto before = reading.before;

    transfer.startReadPatches();
    auto* job = transfer.getReadPatchesThread();
    ASSERT_NE (job, nullptr);
    // The job shows a modal progress window as soon as it starts.
    EXPECT_TRUE (ProgressWindow::of (*job)->getAlertWindow()->isCurrentlyModal (false));

    ASSERT_TRUE (pumpUntil ([&] { return jobDone (transfer); }));
    ChangeCounter::pump();

    EXPECT_TRUE (job->hasFinished());
    EXPECT_EQ (offline.sentSince (before), expectedRequests (3));
    // The status names the last slot read out of all of them.
    EXPECT_EQ (job->getStatusMessage(), TRANS (UiStrings::readingPatch) + "3/3");
    EXPECT_DOUBLE_EQ (job->getProgress(), 1.0);
    // The whole read posts one change message, not one per slot.
    EXPECT_EQ (patchListChanges.calls(), 1);
    EXPECT_FALSE (ProgressWindow::of (*job)->getAlertWindow()->isVisible());
    EXPECT_FALSE (job->wasCancelled());
}

TEST (ReadPatchesThread, AStopRequestEndsTheRequestsWithoutAChangeMessage)
{
    OfflineReading reading (1, 15);   // 128 slots
    auto& offline = reading.offline;
    auto& transfer = reading.transfer;
    auto& patchListChanges = *reading.changes;
    const auto before = reading.before;

    transfer.startReadPatches();
    // Waiting for at least 10 requests, five slots' worth, makes the stop land mid-read.
    ASSERT_TRUE (pumpUntil ([&] { return offline.sentCount() - before >= 10; }));

    auto* job = transfer.getReadPatchesThread();
    job->signalThreadShouldExit();
    ASSERT_TRUE (pumpUntil ([&] { return jobDone (transfer); }));

    const auto sentWhenStopped = offline.sentCount();
    ChangeCounter::pump();   // the job has ended: nothing is left to send

    EXPECT_EQ (offline.sentCount(), sentWhenStopped);
    // A full read of 128 slots is 256 requests; fewer shows the stop cut the read short.
    EXPECT_LT (sentWhenStopped - before, 256u);
    EXPECT_FALSE (job->hasFinished());
    EXPECT_EQ (patchListChanges.calls(), 0);

    // What was sent is a prefix of the full order.
    const auto sent = offline.sentSince (before);
    const auto full = expectedRequests (128);
    // The sent requests must match the start of the full order, pairs from slot 1 onward, with
    // none skipped or repeated.
    EXPECT_TRUE (std::equal (sent.begin(), sent.end(), full.begin()));
}

TEST (ReadPatchesThread, ANewReadReplacesTheRunningOneAndLosingTheModelEndsIt)
{
    OfflineReading reading (1, 15);
    auto& offline = reading.offline;
    auto& transfer = reading.transfer;
    auto& patchListChanges = *reading.changes;

    transfer.startReadPatches();
    ASSERT_TRUE (pumpUntil ([&] { return offline.sentCount() > 6; }));

    // Starting again deletes the first job; it is stopped, not left running.
    transfer.startReadPatches();
    auto* second = transfer.getReadPatchesThread();
    // Waiting for the second job's own status confirms it is running before the model is lost.
    ASSERT_TRUE (pumpUntil ([&] { return second->getStatusMessage().endsWith ("/128"); }));

    // Losing the model ends the running job, which must then stop sending and must not count as
    // finished.
    offline.connection.disconnected();
    ASSERT_TRUE (pumpUntil ([&] { return jobDone (transfer); }));
    const auto sentWhenEnded = offline.sentCount();
    ChangeCounter::pump();

    EXPECT_EQ (offline.sentCount(), sentWhenEnded);
    EXPECT_FALSE (second->hasFinished());
    EXPECT_EQ (patchListChanges.calls(), 0);
}

TEST (ReadPatchesThread, NothingStartsWithoutSlots)
{
    OfflineConnection board (90, 0);
    ASSERT_NE (board.connection.getModelRecord(), nullptr);
    PatchTransfer transfer (board.connection);
    transfer.startReadPatches();
    // Product 90 with range 0 is identified but has no slots, so no job is created.
    EXPECT_EQ (transfer.getReadPatchesThread(), nullptr);

    DeviceTable table;
    AmpConnection unidentified { table };
    // A connection with no identified model also creates no job.
    PatchTransfer none (unidentified);
    none.startReadPatches();
    EXPECT_EQ (none.getReadPatchesThread(), nullptr);
}

//==============================================================================
// Against the simulated device, wired as the application wires it.

class ReadPatchesOnEveryFamily : public testing::TestWithParam<int> {};

TEST_P (ReadPatchesOnEveryFamily, ThePatchListEndsUpAsTheDeviceHoldsIt)
{
    SimulatedRig rig;
    PatchTransfer transfer (rig.connection);
    // The rig calls this hook itself; the test never starts the read directly.
    rig.hooks.startReadPatches = [&transfer] { transfer.startReadPatches(); };
    auto device = rig.plug (GetParam());
    // A distinct name in every slot makes the final comparison show that each name was read into
    // its own slot.
    for (int slot = 1; slot <= sim::findFamily (GetParam())->patchCount; ++slot)
        device->setSlotName (slot, "Slot " + std::to_string (slot));

    rig.start();
    ASSERT_TRUE (pumpUntil ([&] { return jobDone (transfer); }));

    const auto* model = rig.connection.getModelRecord();
    ASSERT_NE (model, nullptr);
    auto* job = transfer.getReadPatchesThread();
    EXPECT_TRUE (job->hasFinished());
    EXPECT_EQ (job->getStatusMessage(),
               TRANS (UiStrings::readingPatch) + juce::String (model->patchCount) + "/" + juce::String (model->patchCount));

    const auto sent = sentTo (*device);
    // Only read requests are compared, because the device also receives other messages.
    EXPECT_EQ (readRequests (sent), expectedRequests (model->patchCount));
    EXPECT_TRUE (rig.patchListMatches (*device));
}

// Eight product ids; the name generator makes test names such as Product16.
INSTANTIATE_TEST_SUITE_P (Families, ReadPatchesOnEveryFamily, testing::Values (1, 16, 17, 18, 48, 32, 144, 128),
                          [] (const testing::TestParamInfo<int>& info) { return "Product" + std::to_string (info.param); });

TEST (ReadPatchesThread, UnpluggingMidwayEndsTheJobCleanly)
{
    SimulatedRig rig;
    PatchTransfer transfer (rig.connection);
    rig.hooks.startReadPatches = [&transfer] { transfer.startReadPatches(); };
    auto device = rig.plug (1);

    // Unplugged at the 21st data request.
    device->unplugWhen ([] (const sim::Report& m) { return m[0] == 0x02 && m[1] == 5 && m[2] == 21; });
    rig.start();

    ASSERT_TRUE (pumpUntil ([&] { return transfer.getReadPatchesThread() != nullptr; }));
    ASSERT_TRUE (pumpUntil ([&] { return jobDone (transfer); }));
    ChangeCounter::pump();

    // The read was cut off, so the job did not finish, and the unplug cleared the model.
    EXPECT_FALSE (transfer.getReadPatchesThread()->hasFinished());
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);

    const auto sent = sentTo (*device);
    const auto requests = readRequests (sent);
    ASSERT_FALSE (requests.empty());
    // Unplugging at slot 21's data request bounds the requests to a name and data for 21 slots, 42
    // at most.
    EXPECT_LE (requests.size(), 42u);
}
