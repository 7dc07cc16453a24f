#include "base/UiStrings.h"
#include "device/state/PatchTransfer.h"
#include "rigs/OfflineConnection.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/ScopedLogCapture.h"
#include "widgets/ProgressWindow.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <thread>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace exportLoaderTests
{

using UiTestHelpers::pumpUntil;

namespace
{
using Strings = std::vector<std::string>;

// patchData text of a slot whose id n holds (n + seed) & 0xff.
juce::String patchData (int seed)
{
    juce::String text;
    for (int id = 0; id < 44; ++id)
        text << juce::String ((id + seed) & 0xff) << " ";
    return text;
}

std::unique_ptr<juce::XmlElement> backup (std::initializer_list<std::pair<const char*, int>> slots)
{
    auto root = std::make_unique<juce::XmlElement> ("Backup");
    int seed = 10;
    for (const auto& [number, unused] : slots)
    {
        auto* patch = root->createNewChildElement ("PATCH");
        if (number != nullptr)
            patch->setAttribute ("patchNumber", number);
        patch->setAttribute ("patchName", juce::String ("Patch ") + (number != nullptr ? number : "none"));
        patch->setAttribute ("patchData", patchData (seed += 10));
    }
    return root;
}

bool loaderDone (const PatchTransfer& transfer)
{
    auto* job = transfer.getExportLoader();
    return job != nullptr && ! job->isActive();
}
} // namespace

TEST (ExportLoader, WritesEverySlotInDocumentOrderThenSelectsTheCurrentSlot)
{
    OfflineConnection offline (32, 10);   // 12 slots
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 7);
    PatchTransfer transfer (offline.connection);
    const auto before = offline.sentCount();

    const auto patches = backup ({ { "4", 0 }, { "1", 0 }, { "12", 0 } });
    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return loaderDone (transfer); }));

    auto* job = transfer.getExportLoader();
    EXPECT_TRUE (job->hasFinished());
    EXPECT_EQ (job->getWrittenCount(), 3);
    EXPECT_DOUBLE_EQ (job->getProgress(), 1.0);
    EXPECT_EQ (offline.sentSince (before),
               (Strings { "write-name 4", "write-data 4", "write-name 1", "write-data 1",
                          "write-name 12", "write-data 12", "select 7" }));

    // The values of ids 1 to 43 of the first element (seed 20), in order.
    const auto sent = offline.sender.all();
    const auto& data = sent[before + 1].message;
    for (int id = 1; id <= 43; ++id)
        EXPECT_EQ (data[(size_t) (3 + id)], (id + 20) & 0xff) << "id " << id;

    EXPECT_EQ (offline.connection.getPatchList().getName (0), "Patch 1");
}

TEST (ExportLoader, ElementsWithoutAUsableSlotAreSkippedAndLogged)
{
    OfflineConnection offline (32, 10);
    PatchTransfer transfer (offline.connection);
    const auto before = offline.sentCount();
    ScopedLogCapture log;

    // Only a plain whole number names a slot: none of these is slot 1 or 2.
    const auto patches = backup ({ { nullptr, 0 }, { "0", 0 }, { "13", 0 }, { "-2", 0 }, { "abc", 0 },
                                   { "1e3", 0 }, { "4294967297", 0 }, { "99999999999999999999", 0 }, { " 1", 0 },
                                   { "+1", 0 }, { "1.0", 0 }, { "0x1", 0 }, { "1 ", 0 }, { "", 0 }, { "2", 0 } });
    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return loaderDone (transfer); }));

    EXPECT_EQ (transfer.getExportLoader()->getSkippedCount(), 14);
    EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 2", "write-data 2" }));
    EXPECT_EQ (log.countContaining ("Skipped patch"), 14);
}

// Values are bytes written as plain whole numbers; anything else makes the
// whole entry invalid instead of being cut to its low byte and sent.
TEST (ExportLoader, ElementsWhoseValuesAreNotBytesAreSkippedAndLogged)
{
    OfflineConnection offline (32, 10);
    PatchTransfer transfer (offline.connection);
    const auto before = offline.sentCount();
    ScopedLogCapture log;

    const auto good = patchData (3);
    const juce::String bad[] {
        "256 " + good.fromFirstOccurrenceOf (" ", false, false),
        good.replace ("10 ", "-1 "),
        good.replace ("10 ", "1e3 "),
        good.replace ("10 ", "12abc "),
        good.replace ("10 ", "4294967306 "),
        good.replace ("10 ", "+10 "),
        good.replace ("10 11", "10,11"),
        good + "7",          // a 45th value
        "",
        "   ",
        "0\t9\n\n 250  ",    // three values: the other 41 are not made zeros
    };

    auto patches = std::make_unique<juce::XmlElement> ("Backup");
    for (const auto& text : bad)
    {
        auto* patch = patches->createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", 1);
        patch->setAttribute ("patchData", text);
    }

    // Blanks of any kind and number separate the 44 values.
    auto* last = patches->createNewChildElement ("PATCH");
    last->setAttribute ("patchNumber", 5);
    last->setAttribute ("patchData", "0\t9\n\n 250  " + juce::String::repeatedString ("0 ", 41));

    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return loaderDone (transfer); }));

    EXPECT_EQ (transfer.getExportLoader()->getSkippedCount(), (int) std::size (bad));
    EXPECT_EQ (log.countContaining ("Skipped patch"), (int) std::size (bad));
    const auto sent = offline.sentSince (before);
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (Strings (sent.begin(), sent.begin() + 2), (Strings { "write-name 5", "write-data 5" }));
    EXPECT_EQ (std::count_if (sent.begin(), sent.end(), [] (const std::string& s) { return s.rfind ("write", 0) == 0; }), 2);

    const auto all = offline.sender.all();
    const auto& data = all[before + 1].message;
    EXPECT_EQ (data[4], 9);
    EXPECT_EQ (data[5], 250);
    EXPECT_EQ (data[6], 0);
}

// The "Loading Backup" window has no button: the restore runs to its end.
TEST (ExportLoader, TheLoadingBackupWindowHasNoCancelButton)
{
    OfflineConnection offline (1, 15);   // 128 slots
    PatchTransfer transfer (offline.connection);

    auto patches = std::make_unique<juce::XmlElement> ("Backup");
    for (int slot = 1; slot <= 6; ++slot)
    {
        auto* patch = patches->createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", slot);
        patch->setAttribute ("patchData", patchData (slot));
    }

    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return transfer.getExportLoader() != nullptr; }));
    auto* job = transfer.getExportLoader();
    EXPECT_FALSE (job->hasCancelButton());
    EXPECT_EQ (job->getTitle(), TRANS (UiStrings::loadingBackup));
    auto* window = ProgressWindow::of (*job)->getAlertWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getNumButtons(), 0);
    for (auto* child : window->getChildren())
        EXPECT_EQ (dynamic_cast<juce::Button*> (child), nullptr) << child->getName();

    // Escape does not close it either.
    static_cast<juce::Component&> (*window).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return loaderDone (transfer); }));
    EXPECT_FALSE (job->wasCancelled());
    EXPECT_TRUE (job->hasFinished());
    EXPECT_EQ (job->getWrittenCount(), 6);
}

TEST (ExportLoader, WithAPatchFileAsTheSoundNothingIsSelectedAfterwards)
{
    OfflineConnection offline (32, 10);
    offline.connection.setLocalPatch ("From a file");
    PatchTransfer transfer (offline.connection);
    const auto before = offline.sentCount();

    const auto patches = backup ({ { "3", 0 } });
    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return loaderDone (transfer); }));

    EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 3", "write-data 3" }));
}

// A restore holds the device from the moment it is handed over, before its
// job is made on the message thread, until its window has closed: nothing
// that waits for the device slips in between. One replaced while it writes
// stops between two slots and tells the user what it wrote and what not.
TEST (ExportLoader, ANewLoaderEndsTheWritingEarlyAndTellsWhatWasWritten)
{
    OfflineConnection offline (1, 15);   // 128 slots
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 5);
    PatchTransfer transfer (offline.connection);
    const auto before = offline.sentCount();
    ScopedLogCapture log;
    EXPECT_FALSE (transfer.holdsDevice());

    auto patches = std::make_unique<juce::XmlElement> ("Backup");
    for (int slot = 1; slot <= 128; ++slot)
    {
        auto* patch = patches->createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", slot);
        patch->setAttribute ("patchData", patchData (slot));
    }

    // From another thread, as a restore may ask.
    std::thread ([&] { transfer.startExportLoader (*patches); }).join();
    EXPECT_TRUE (transfer.holdsDevice());
    ASSERT_TRUE (pumpUntil ([&] { return offline.sentCount() - before >= 4; }));
    EXPECT_TRUE (transfer.holdsDevice());

    // A second loader replaces the first, which stops at once.
    const auto single = backup ({ { "9", 0 } });
    transfer.startExportLoader (*single);
    ASSERT_TRUE (pumpUntil ([&] { return loaderDone (transfer) && transfer.getExportLoader()->hasFinished(); }));
    EXPECT_FALSE (transfer.holdsDevice());

    // Told once, as a pull is: the slots written before the stop, none cut.
    ASSERT_EQ (log.countContaining (TRANS (UiStrings::restoreStopped)), 1);
    EXPECT_EQ (log.countContaining ("These slots were written: 1"), 1);
    EXPECT_EQ (log.countContaining ("may be incomplete"), 0);
    EXPECT_EQ (log.countContaining ("were not reached and keep their previous patches"), 1);

    const auto sent = offline.sentSince (before);
    ASSERT_GE (sent.size(), 3u);
    EXPECT_LT (sent.size(), 40u);
    EXPECT_EQ (Strings (sent.end() - 3, sent.end()), (Strings { "write-name 9", "write-data 9", "select 5" }));
    EXPECT_EQ (std::count (sent.begin(), sent.end(), "select 5"), 1);
}

// A stop request that arrives once a slot's name has gone (a cancel, or the
// program closing) still lets that slot's values go: the restore ends between
// two slots, and no slot keeps a new name with its old values.
TEST (ExportLoader, AStopAfterASlotsNameStillSendsItsValues)
{
    for (const int stopAt : { 1, 5, 6 })
    {
        SCOPED_TRACE (stopAt);
        OfflineConnection offline (1, 15);   // 128 slots
        const auto before = offline.sentCount();
        ScopedLogCapture log;

        auto patches = std::make_unique<juce::XmlElement> ("Backup");
        for (int slot = 1; slot <= 10; ++slot)
        {
            auto* patch = patches->createNewChildElement ("PATCH");
            patch->setAttribute ("patchNumber", slot);
            patch->setAttribute ("patchName", "Slot " + juce::String (slot));
            patch->setAttribute ("patchData", patchData (slot));
        }

        ExportLoader loader (offline.connection, *patches);
        // Asked to stop from the writing thread itself, right after the name
        // of slot stopAt went out: the request is there before the values.
        offline.sender.afterSend = [&loader, stopAt] (const DeviceMessage& message)
        {
            if (message[0] == 0x02 && message[1] == 2 && message[2] == stopAt)
                loader.signalThreadShouldExit();
        };
        loader.launchThread (juce::Thread::Priority::normal);
        ASSERT_TRUE (pumpUntil ([&] { return ! loader.isActive(); }));

        const auto sent = offline.sentSince (before);
        ASSERT_EQ (sent.size(), (size_t) (2 * stopAt));
        EXPECT_EQ (sent.back(), "write-data " + std::to_string (stopAt));
        EXPECT_EQ (loader.getWrittenCount(), stopAt);

        const auto& summary = loader.getSummary();
        EXPECT_EQ (summary.end, OperationReports::RestoreSummary::End::stopped);
        EXPECT_EQ (summary.incomplete, 0);
        EXPECT_EQ (summary.notReached.size(), (size_t) (10 - stopAt));
        EXPECT_EQ (log.countContaining ("before the values"), 0);
        EXPECT_EQ (log.countContaining ("asked to stop after the values"), 1);
    }
}
} // namespace exportLoaderTests
