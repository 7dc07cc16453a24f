#include "base/UiStrings.h"
#include "device/state/OperationReports.h"
#include "device/state/PatchToAmpResult.h"
#include "device/state/PatchTransfer.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "rigs/DeviceReports.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/CuttingSender.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace operationCutTests
{

// Operations of several messages that lose the link on the way: the
// connection's watch says so, the user is told what reached the device and
// what did not, nothing claims success and nothing is sent again.

using UiTestHelpers::pumpUntil;

namespace
{
using Strings = std::vector<std::string>;

struct Told
{
    std::vector<std::pair<juce::String, juce::String>> boxes;

    AmpConnection::Hooks hooks()
    {
        AmpConnection::Hooks h;
        h.tellIncomplete = [this] (const juce::String& title, const juce::String& text) { boxes.emplace_back (title, text); };
        return h;
    }
};

// Product 144 identified and read, its cuts told to told; a cabinet load
// of "Warm room" begun, counting its end in done (reached as it says).
struct CabinetLoadRig
{
    Told told;
    SimulatedRig rig;
    std::shared_ptr<sim::SimulatedDevice> device;
    AmpConnection& c = rig.connection;
    int done = 0;
    bool reached = true;

    bool start()
    {
        rig.hooks.tellIncomplete = told.hooks().tellIncomplete;
        device = rig.plug (144);
        rig.start();
        return SimulatedRig::waitUntil ([this] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); });
    }

    void beginLoad()
    {
        AmpConnectionTestSeam::setSendCabBlockOnRequest (c, true);
        AmpConnectionTestSeam::beginCabinetLoad (c, "Warm room", [this] (bool r) { ++done; reached = r; });
    }

    // Sends the filters; the link goes at their fourth chunk, right after
    // atCut runs.
    void sendCutAtFourthChunk (std::function<void()> atCut = {})
    {
        auto chunks = std::make_shared<int> (0);
        device->unplugWhen ([chunks, atCut] (const sim::Report& m)
        {
            if (m[0] != 0xAC || ++*chunks != 4)
                return false;
            if (atCut)
                atCut();
            return true;
        });
        c.getCoefficientEngine().sendAll();
    }
};

juce::String patchData (int seed)
{
    juce::String text;
    for (int id = 0; id < 44; ++id)
        text << juce::String ((id + seed) & 0xff) << " ";
    return text;
}
} // namespace

//==============================================================================
TEST (OperationCut, TheWatchIsLostOnADroppedMessageOrAnotherLink)
{
    OfflineConnection offline (1, 15);
    auto& c = offline.connection;

    const auto before = c.watchLink();
    c.setSystemParameter (5, 1);
    EXPECT_TRUE (before.held());

    CuttingSender cutting (c, offline.sender, 1);
    c.setMessageSender (&cutting);
    c.setSystemParameter (5, 2);
    EXPECT_TRUE (before.lost());

    // A watch taken after the loss knows nothing of it; the next link is another.
    c.setMessageSender (&offline.sender);
    const auto after = c.watchLink();
    EXPECT_TRUE (after.held());
    DeviceReports::linkOpened (c, 1);
    EXPECT_TRUE (after.lost());

    // Without a transport nothing goes out, and no link was lost either.
    const auto none = c.watchLink();
    c.setMessageSender (nullptr);
    c.setSystemParameter (5, 3);
    EXPECT_TRUE (none.held());
    c.setMessageSender (&offline.sender);
}

TEST (OperationCut, ASaveCutBetweenNameAndValuesSaysSoAndSelectsNothing)
{
    struct Row { const char* what; int cutAt; PatchToAmpResult::Stored expected; Strings sent; bool nameSent; };
    const Row rows[] = {
        { "at the name", 1, PatchToAmpResult::Stored::cutBeforeName, {}, false },
        { "at the values", 2, PatchToAmpResult::Stored::cutAfterName, { "write-name 3" }, true },
        { "at the selection", 3, PatchToAmpResult::Stored::saved, { "write-name 3", "write-data 3" }, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OfflineConnection offline (1, 15);
        Told told;
        offline.connection.setHooks (told.hooks());
        AmpConnectionTestSeam::setCurrentSlot (offline.connection, 2);
        DeviceReports::wholeSound (offline.connection);   // the sound stored is one the device reported
        const auto before = offline.sentCount();

        CuttingSender cutting (offline.connection, offline.sender, row.cutAt);
        offline.connection.setMessageSender (&cutting);
        const auto stored = PatchToAmpResult::store (offline.connection, 3, "Lead", false, false);
        offline.connection.setMessageSender (&offline.sender);

        EXPECT_EQ (stored, row.expected);
        EXPECT_EQ (offline.sentSince (before), row.sent);

        if (row.expected == PatchToAmpResult::Stored::saved)
        {
            EXPECT_TRUE (told.boxes.empty());
            continue;
        }

        ASSERT_EQ (told.boxes.size(), 1u);
        EXPECT_EQ (told.boxes[0].first, TRANS (UiStrings::patchNotSaved));
        EXPECT_EQ (told.boxes[0].second, OperationReports::patchNotSaved (3, "Lead", row.nameSent));
        EXPECT_TRUE (told.boxes[0].second.contains ("slot 3"));
        // A name that did not go out is not shown as the slot's.
        if (! row.nameSent)
            EXPECT_NE (offline.connection.getPatchList().getName (2), "Lead");
    }
}

TEST (OperationCut, ARestoreCutAtASlotsValuesNamesWrittenIncompleteAndUnreachedSlots)
{
    OfflineConnection offline (32, 10);   // 12 slots
    Told told;
    offline.connection.setHooks (told.hooks());
    PatchTransfer transfer (offline.connection);
    ScopedLogCapture log;

    auto patches = std::make_unique<juce::XmlElement> ("Backup");
    for (const char* slot : { "1", "2", "x", "3", "4", "5" })
    {
        auto* patch = patches->createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", slot);
        patch->setAttribute ("patchName", juce::String ("Patch ") + slot);
        patch->setAttribute ("patchData", patchData (juce::String (slot).getIntValue()));
    }

    // Name and values of slots 1 and 2, the name of slot 3, then its values fail.
    CuttingSender cutting (offline.connection, offline.sender, 6);
    offline.connection.setMessageSender (&cutting);
    const auto before = offline.sentCount();
    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return transfer.getExportLoader() != nullptr && ! transfer.getExportLoader()->isActive()
                                         && ! told.boxes.empty(); }));
    offline.connection.setMessageSender (&offline.sender);

    EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 1", "write-data 1", "write-name 2", "write-data 2", "write-name 3" }));

    const auto& summary = transfer.getExportLoader()->getSummary();
    EXPECT_EQ (summary.end, OperationReports::RestoreSummary::End::linkLost);
    EXPECT_EQ (summary.written, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (summary.incomplete, 3);
    EXPECT_EQ (summary.notReached, (std::vector<int> { 4, 5 }));
    ASSERT_EQ (summary.skipped.size(), 1u);
    EXPECT_EQ (summary.skipped[0].slotText, "x");
    EXPECT_EQ (summary.skipped[0].reason, OperationReports::SkipReason::badSlot);

    ASSERT_EQ (told.boxes.size(), 1u);
    EXPECT_EQ (told.boxes[0].first, TRANS (UiStrings::backupNotFullyLoaded));
    EXPECT_EQ (told.boxes[0].second, (juce::StringArray {
        "The connection to the device was lost while the backup was being loaded.",
        "These slots were written: 1, 2.",
        "Slot 3 may be incomplete: its name may have changed without its values.",
        "These slots were not reached and keep their previous patches: 4, 5.",
        "The entry \"Patch x\" was skipped because its slot \"x\" is not one of this device's slots.",
        "Plug the device in again and load the backup once more to write the slots that were not written." }).joinIntoString ("\n\n"));

    // Nothing is sent again by itself.
    const auto afterCut = offline.sentCount();
    UiTestHelpers::deliverPending();
    EXPECT_EQ (offline.sentCount(), afterCut);
}

// A backup that names slots 1 to 6 twice (A1-A6, then B1-B6): only B1 to B6
// are written, each slot once, so a pull that would have come at the
// fifteenth message comes after the restore, and a pull within it leaves
// every slot called written holding what the backup leaves there.
TEST (OperationCut, ARestoreOfSlotsNamedTwiceWritesEachOnceAndACutNamesWhatEachHolds)
{
    const auto dash = juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93"));
    struct Row { const char* what; int cutAt; Strings sent; std::vector<int> written; juce::StringArray told; };
    const Row rows[] {
        { "no pull", 0,
          { "write-name 1", "write-data 1", "write-name 2", "write-data 2", "write-name 3", "write-data 3",
            "write-name 4", "write-data 4", "write-name 5", "write-data 5", "write-name 6", "write-data 6", "select 2" },
          { 1, 2, 3, 4, 5, 6 }, {} },
        { "a pull at the fifteenth message", 15,
          { "write-name 1", "write-data 1", "write-name 2", "write-data 2", "write-name 3", "write-data 3",
            "write-name 4", "write-data 4", "write-name 5", "write-data 5", "write-name 6", "write-data 6", "select 2" },
          { 1, 2, 3, 4, 5, 6 }, {} },
        { "a pull at the values of slot 4", 8,
          { "write-name 1", "write-data 1", "write-name 2", "write-data 2", "write-name 3", "write-data 3", "write-name 4" },
          { 1, 2, 3 },
          { "The connection to the device was lost while the backup was being loaded.",
            "These slots were written: 1" + dash + "3.",
            "Slot 4 may be incomplete: its name may have changed without its values.",
            "These slots were not reached and keep their previous patches: 5, 6.",
            "Plug the device in again and load the backup once more to write the slots that were not written." } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OfflineConnection offline (1, 15);   // 128 slots
        AmpConnectionTestSeam::setCurrentSlot (offline.connection, 2);
        Told told;
        offline.connection.setHooks (told.hooks());
        PatchTransfer transfer (offline.connection);

        // Entry n (from 1) names slot (n - 1) % 6 + 1, "A s" or "B s", values seeded n.
        auto patches = std::make_unique<juce::XmlElement> ("Backup");
        for (int n = 1; n <= 12; ++n)
        {
            const auto slot = (n - 1) % 6 + 1;
            auto* patch = patches->createNewChildElement ("PATCH");
            patch->setAttribute ("patchNumber", slot);
            patch->setAttribute ("patchName", juce::String (n <= 6 ? "A " : "B ") + juce::String (slot));
            patch->setAttribute ("patchData", patchData (n));
        }

        std::unique_ptr<CuttingSender> cutting;
        if (row.cutAt > 0)
        {
            cutting = std::make_unique<CuttingSender> (offline.connection, offline.sender, row.cutAt);
            offline.connection.setMessageSender (cutting.get());
        }
        const auto before = offline.sentCount();
        transfer.startExportLoader (*patches);
        ASSERT_TRUE (pumpUntil ([&] { return transfer.getExportLoader() != nullptr && ! transfer.getExportLoader()->isActive()
                                             && (row.told.isEmpty() || ! told.boxes.empty()); }));
        UiTestHelpers::deliverPending();
        offline.connection.setMessageSender (&offline.sender);

        const auto* job = transfer.getExportLoader();
        EXPECT_EQ (job->getWrites().size(), 6u);
        EXPECT_EQ (offline.sentSince (before), row.sent);
        EXPECT_EQ (job->getSummary().written, row.written);
        EXPECT_DOUBLE_EQ (job->getProgress(), (double) row.written.size() / 6.0);

        // Every value that went out is the second round's (entry 6 + slot).
        const auto all = offline.sender.all();
        for (size_t i = before; i < all.size(); ++i)
        {
            const auto& message = all[i].message;
            if (OfflineConnection::describe (message).rfind ("write-data", 0) != 0)
                continue;
            for (int id = 1; id <= 43; ++id)
                ASSERT_EQ (message[(size_t) (3 + id)], (id + 6 + message[2]) & 0xff) << "slot " << (int) message[2] << ", id " << id;
        }
        for (const auto slot : row.written)
            EXPECT_EQ (offline.connection.getPatchList().getName (slot - 1), "B " + juce::String (slot));

        if (row.told.isEmpty())
        {
            EXPECT_TRUE (job->hasFinished());
            EXPECT_TRUE (told.boxes.empty());
            continue;
        }

        ASSERT_EQ (told.boxes.size(), 1u);
        // The box's statements stand as paragraphs, a blank line apart.
        EXPECT_EQ (told.boxes[0].second, row.told.joinIntoString ("\n\n"));
    }
}

TEST (OperationCut, AWholeRestoreTellsNothing)
{
    OfflineConnection offline (32, 10);
    Told told;
    offline.connection.setHooks (told.hooks());
    PatchTransfer transfer (offline.connection);

    auto patches = std::make_unique<juce::XmlElement> ("Backup");
    auto* patch = patches->createNewChildElement ("PATCH");
    patch->setAttribute ("patchNumber", 4);
    patch->setAttribute ("patchName", "Four");
    patch->setAttribute ("patchData", patchData (4));

    transfer.startExportLoader (*patches);
    ASSERT_TRUE (pumpUntil ([&] { return transfer.getExportLoader() != nullptr && transfer.getExportLoader()->hasFinished()
                                         && ! transfer.getExportLoader()->isActive(); }));
    UiTestHelpers::deliverPending();
    EXPECT_FALSE (transfer.getExportLoader()->getSummary().needsTelling());
    EXPECT_TRUE (told.boxes.empty());
}

TEST (OperationCut, RestoreTextsNameEveryKindOfSlot)
{
    EXPECT_EQ (OperationReports::slotList ({}), "");
    EXPECT_EQ (OperationReports::slotList ({ 5 }), "5");
    EXPECT_EQ (OperationReports::slotList ({ 2, 1 }), "1, 2");
    EXPECT_EQ (OperationReports::slotList ({ 7, 1, 2, 3, 5, 8, 9, 10, 3 }), juce::String (juce::CharPointer_UTF8 ("1\xe2\x80\x93" "3, 5, 7\xe2\x80\x93" "10")));

    OperationReports::RestoreSummary stopped;
    stopped.end = OperationReports::RestoreSummary::End::stopped;
    stopped.notReached = { 1, 2, 3, 4 };
    stopped.skipped.push_back ({ 5, 6, "6", "Six", OperationReports::SkipReason::badValue });
    stopped.skipped.push_back ({ 6, 7, "7", "Seven", OperationReports::SkipReason::tooFewValues });
    EXPECT_TRUE (stopped.needsTelling());
    EXPECT_EQ (OperationReports::restoreText (stopped), (juce::StringArray {
        "Loading the backup was stopped before every slot was written.",
        "No slot was written.",
        juce::String (juce::CharPointer_UTF8 ("These slots were not reached and keep their previous patches: 1\xe2\x80\x93" "4.")),
        "Slot 6 was skipped because its values are not whole numbers from 0 to 255.",
        "Slot 7 was skipped because the backup holds fewer values for it than a patch has.",
        "Load the backup once more to write the slots that were not written." }).joinIntoString ("\n\n"));

    // A backup that names slots 1 to 6 again and again, cut at the values of
    // its tenth entry (slot 4): every slot was reached, slot 4 is the one cut,
    // and no slot already written is called not reached.
    OperationReports::RestoreSummary repeated;
    repeated.end = OperationReports::RestoreSummary::End::linkLost;
    repeated.written = { 1, 2, 3, 4, 5, 6, 1, 2, 3 };
    repeated.incomplete = 4;
    for (int entry = 11; entry <= 20586; ++entry)
        repeated.notReached.push_back ((entry - 1) % 6 + 1);
    EXPECT_EQ (OperationReports::restoreText (repeated), juce::String (juce::CharPointer_UTF8 (
        "The connection to the device was lost while the backup was being loaded.\n\n"
        "These slots were written: 1\xe2\x80\x93" "3, 5, 6.\n\n"
        "Slot 4 may be incomplete: its name may have changed without its values.\n\n"
        "Plug the device in again and load the backup once more to write the slots that were not written.")));

    // Stopped after slots 1 and 2 of a backup that names 1, 2, 3, 1, 2, 3:
    // only slot 3 was not reached.
    OperationReports::RestoreSummary stoppedEarly;
    stoppedEarly.end = OperationReports::RestoreSummary::End::stopped;
    stoppedEarly.written = { 1, 2 };
    stoppedEarly.notReached = { 3, 1, 2, 3 };
    EXPECT_EQ (OperationReports::restoreText (stoppedEarly), (juce::StringArray {
        "Loading the backup was stopped before every slot was written.",
        "These slots were written: 1, 2.",
        "These slots were not reached and keep their previous patches: 3.",
        "Load the backup once more to write the slots that were not written." }).joinIntoString ("\n\n"));

    // Nothing written at all: no line says the backup was loaded.
    OperationReports::RestoreSummary allSkipped;
    allSkipped.skipped.push_back ({ 1, 0, "0", "Zero", OperationReports::SkipReason::badSlot });
    EXPECT_EQ (OperationReports::restoreText (allSkipped), (juce::StringArray {
        "No slot was written.",
        "The entry \"Zero\" was skipped because its slot \"0\" is not one of this device's slots." }).joinIntoString ("\n\n"));

    // A name that holds a placeholder stays as it is.
    EXPECT_TRUE (OperationReports::patchNotSaved (4, "50%2 off", true).contains ("\"50%2 off\""));
    EXPECT_TRUE (OperationReports::patchNotLoaded ("Warm room").contains ("\"Warm room\""));
}

//==============================================================================
// The same cut made by the user's quit (the program marks the quit, then its
// transport closes the link): logged as the quit, never as a lost connection
// to plug in again, and no box is posted to a program that is closing.
TEST (OperationCut, ACabinetUploadCutByAQuitIsLoggedAsTheQuitAndToldToNoOne)
{
    ScopedLogCapture log;
    CabinetLoadRig load;
    ASSERT_TRUE (load.start());
    load.beginLoad();
    load.sendCutAtFourthChunk ([&load] { load.c.beginQuitting(); });

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return load.done == 1; }));
    EXPECT_FALSE (load.reached);
    EXPECT_TRUE (load.told.boxes.empty());
    EXPECT_EQ (log.countContaining ("Cabinet patch \"Warm room\" did not reach the device whole: the program was quit while it was being sent"), 1);
    EXPECT_EQ (log.countContaining ("was lost"), 0);
    EXPECT_EQ (log.countContaining ("Plug the device in again"), 0);
    EXPECT_EQ (log.countContaining ("reached the device\""), 0);
}

//==============================================================================
// A cabinet file on product 144 whose upload is cut after some of its
// chunks: never reported as loaded, the user is told, and its values do not
// follow on their own after the device comes back.
TEST (OperationCut, ACabinetUploadCutMidWayDidNotReachTheDevice)
{
    ScopedLogCapture log;
    CabinetLoadRig load;
    ASSERT_TRUE (load.start());
    auto& told = load.told;
    auto& rig = load.rig;
    auto& device = load.device;
    auto& c = load.c;
    c.getCabinetParams().setValue (3, 40, false);
    load.beginLoad();
    c.getCabinetParams().setValue (3, 101, false);   // as the file's reading does
    load.sendCutAtFourthChunk();

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return load.done == 1; }));
    EXPECT_FALSE (load.reached);
    EXPECT_EQ (c.getCabValue (3), 40);   // the views show the device's values again
    ASSERT_EQ (told.boxes.size(), 1u);
    EXPECT_EQ (told.boxes[0].first, TRANS (UiStrings::patchNotLoaded));
    EXPECT_EQ (told.boxes[0].second, OperationReports::patchNotLoaded ("Warm room"));
    EXPECT_EQ (log.countContaining ("reached the device"), 0);

    // Back again: identified and read afresh, and the file is not sent again,
    // neither its filter nor its values when the device asks for the block.
    device->replug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));
    const auto uploads = device->uploads().size();
    const auto cabinetMessages = [&device] {
        int n = 0;
        for (const auto& r : device->received())
            n += r.message[0] == DeviceOpcodes::MSG_CAB_PARAMS ? 1 : 0;
        return n;
    };
    const auto blocks = cabinetMessages();
    device->sendRaw ({ DeviceOpcodes::MSG_CAB_BLOCK_REQUEST });
    ASSERT_TRUE (rig.waitForReportsHandled());
    // An answer would go out when the block delay, started as the request
    // was decoded, falls due: before a timer of that delay started now.
    UiTestHelpers::waitForTicksBehind (Messager::cabBlockDelayMs, 1);
    EXPECT_EQ (device->uploads().size(), uploads);
    EXPECT_EQ (cabinetMessages(), blocks);
    EXPECT_EQ (load.done, 1);
}

TEST (OperationCut, AWholeCabinetUploadReachesTheDevice)
{
    ScopedLogCapture log;
    Told told;
    SimulatedRig rig;
    rig.hooks.tellIncomplete = told.hooks().tellIncomplete;
    auto device = rig.plug (144);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    int done = 0;
    bool reached = false;
    AmpConnectionTestSeam::beginCabinetLoad (rig.connection, "Warm room", [&] (bool r) { ++done; reached = r; });
    rig.connection.getCoefficientEngine().sendAll();

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return done == 1; }));
    EXPECT_TRUE (reached);
    EXPECT_TRUE (device->uploads().back().complete);
    EXPECT_TRUE (told.boxes.empty());
    EXPECT_EQ (log.countContaining ("Cabinet patch \"Warm room\" reached the device"), 1);
}

TEST (OperationCut, AnAmplifierPatchWhoseMessageDidNotGoOutIsNotLoaded)
{
    for (const bool cut : { false, true })
    {
        SCOPED_TRACE (cut ? "cut" : "whole");
        OfflineConnection offline (1, 15);
        Told told;
        offline.connection.setHooks (told.hooks());
        offline.connection.getPatchParams().setValue (2, 30, false);

        AmpConnection::OperationHooks operations;
        operations.readAmpPatch = [] (const juce::File&, ParameterList& into, bool) { into.setValue (2, 99, false); return true; };
        offline.connection.setOperationHooks (operations);

        CuttingSender cutting (offline.connection, offline.sender, cut ? 1 : 2);
        offline.connection.setMessageSender (&cutting);
        const bool loaded = offline.connection.loadPatchFile (juce::File ("/tmp/Clean Lead.tarnw"));
        offline.connection.setMessageSender (&offline.sender);

        EXPECT_EQ (loaded, ! cut);
        EXPECT_EQ (offline.connection.getPatchValue (2), cut ? 30 : 99);
        ASSERT_EQ (told.boxes.size(), cut ? 1u : 0u);
        if (cut)
            EXPECT_EQ (told.boxes[0].second, OperationReports::patchNotLoaded ("Clean Lead"));
    }
}

TEST (OperationCut, ARandomSoundWhoseMessageDidNotGoOutIsPutBackAndTold)
{
    // Both dice send the whole sound in one message. When it does not go
    // out, the sound the device kept comes back into the list (and so onto
    // the panels), the user is told as for a cut patch load, and the slot's
    // sound is not marked edited.
    struct Case { const char* name; void (AmpConnection::*dice)(); int drawnId; };
    for (const auto& dice : { Case { "amplifier", &AmpConnection::randomiseAmp, 2 },
                              Case { "effects", &AmpConnection::randomiseEffects, 21 } })
    {
        for (const bool cut : { false, true })
        {
            SCOPED_TRACE (std::string (dice.name) + (cut ? " cut" : " whole"));
            OfflineConnection offline (1, 15);
            auto& c = offline.connection;
            Told told;
            c.setHooks (told.hooks());
            AmpConnectionTestSeam::setCurrentSlot (c, 2);
            c.getPatchParams().setValue (dice.drawnId, 5, false);   // below every drawn range
            const auto before = c.getPatchParams().getValues (0);
            AmpConnectionTestSeam::setRandomSourceFactory (c, [] { return std::make_unique<Randomiser::JuceSource> (7); });

            CuttingSender cutting (c, offline.sender, cut ? 1 : 2);
            c.setMessageSender (&cutting);
            (c.*dice.dice)();
            c.setMessageSender (&offline.sender);

            EXPECT_EQ (c.getPatchParams().getValues (0) == before, cut);
            EXPECT_EQ (c.isPatchEdited(), ! cut);
            ASSERT_EQ (told.boxes.size(), cut ? 1u : 0u);
            if (cut)
            {
                EXPECT_EQ (told.boxes[0].first, OperationReports::patchNotLoadedTitle());
                EXPECT_EQ (told.boxes[0].second, OperationReports::patchNotLoaded (OperationReports::randomSoundName()));
            }
        }
    }
}
} // namespace operationCutTests
