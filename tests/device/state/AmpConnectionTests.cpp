#include "device/state/AmpConnection.h"
#include "device/link/DeviceMessages.h"
#include "device/state/ProductRules.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/ChangeCounter.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/DeviceReports.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace
{
    // Logged each time a version reply completes the handshake since the
    // last loss of the device: the handshake's one trace outside the connection.
    const juce::String connectionHandshakeLine { "Handshake Successful!" };

    std::vector<int> opcodesSent (const sim::SimulatedDevice& device)
    {
        std::vector<int> opcodes;
        for (const auto& r : device.received())
            opcodes.push_back (r.message[0]);
        return opcodes;
    }

    int countSent (const sim::SimulatedDevice& device, int opcode, int sub = -1)
    {
        int n = 0;
        for (const auto& r : device.received())
            if (r.message[0] == opcode && (sub < 0 || r.message[1] == sub))
                ++n;
        return n;
    }

    bool identifiedAndRead (SimulatedRig& rig, const sim::SimulatedDevice& device)
    {
        return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (device);
    }
}

//==============================================================================
// One row per product family: from plug-in to every patch read.
TEST (AmpConnection, IdentifiesEveryFamilyAndReadsItsPatches)
{
    struct Row
    {
        const char* family;
        int productId, rangeId;
        int v0, v1, v2;
        bool threeNumbers;
        const char* version;
        const char* model;
        int patchCount;
        int currentSlot;
    };

    const Row rows[] = {
        { "QX Series",          1,   60,  3, 2, 1, true,  "1.3.2", "QX:60VXT",               128, 1 },
        { "Greymantle",         1,   229, 3, 2, 1, true,  "1.3.2", "Greymantle Ruridi Redoro", 128, 1 },
        { "QX:Cell V1",         16,  41,  1, 4, 9, false, "1.4.0", "QX:Cell Stereo 40 Head",  6,   1 },
        { "QX:Cell V2",         17,  20,  3, 2, 1, true,  "3.2.1", "QX:Cell Stereo 20 V2",    6,   1 },
        { "QX:Cell V3",         18,  10,  3, 2, 1, true,  "3.2.1", "QX:Cell Stereo 10 V3",    6,   1 },
        { "QX:Cell High Power", 48,  160, 2, 0, 7, true,  "2.0.7", "QX:Cell Stereo 150",      36,  1 },
        { "QX:Cell VANTLE",     32,  10,  1, 1, 0, false, "1.1.0", "QX:Cell VANTLE",          12,  1 },
        { "Tollen 10",          144, 0,   3, 2, 1, true,  "3.2.1", "Tollen 10 Dual",          3,   1 },
        { "Valmsey",            128, 21,  3, 2, 1, true,  "3.2.1", "Valmsey 50/EL34 Head",    3,   1 },
        { "Orlan Board",        90,  0,   5, 6, 0, false, "5.6.0", "Orlan Vada Zudir Izor",   0,   0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.family);
        ScopedLogCapture log;   // before any thread logs: the logger is swapped without a lock
        SimulatedRig rig;
        auto device = rig.plug (row.productId, row.rangeId);
        device->setVersion (row.v0, row.v1, row.v2, row.threeNumbers);
        ChangeCounter changes (rig.connection);
        rig.start();

        // The firmware check is the last step of identification; products
        // identified by their version reply finish the handshake after it.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            return identifiedAndRead (rig, *device) && rig.connection.getCurrentSlot() == row.currentSlot
                   && rig.firmwareChecks.load() == 1 && rig.readPatchesStarted.load() == 1
                   && log.countContaining (connectionHandshakeLine) == 1;
        }));

        // The handshake: the queries of the product, in order, each a CRC-form
        // message of four payload bytes with a correct CRC.
        const auto queries = ProductRules::handshakeQueries (row.productId);
        const auto sent = device->received();
        ASSERT_GE (sent.size(), queries.size());
        for (size_t i = 0; i < queries.size(); ++i)
        {
            EXPECT_EQ (sent[i].message[0], queries[i]);
            EXPECT_EQ (sent[i].message[3], 4);
            EXPECT_TRUE (sent[i].crcChecked && sent[i].crcOk);
        }

        EXPECT_EQ (rig.connection.getFirmwareVersionString(), row.version);
        EXPECT_EQ (rig.connection.getModelName(), row.model);
        EXPECT_EQ (rig.connection.getFamilyName(), row.family);
        EXPECT_EQ (rig.connection.getProductId(), row.productId);
        EXPECT_EQ (rig.connection.getRangeId(), row.rangeId);
        EXPECT_EQ (rig.connection.getPatchList().getSlotCount(), row.patchCount);
        EXPECT_EQ (log.countContaining (connectionHandshakeLine), 1);
        EXPECT_EQ (rig.readPatchesStarted.load(), 1);
        EXPECT_EQ (rig.firmwareChecks.load(), 1);
        EXPECT_EQ (rig.modelDetections.load(), 0);
        EXPECT_EQ (countSent (*device, 0x02, 6), 1);
        EXPECT_GE (changes.calls(), 1);

        // Product 144 selects the slot of its first current-slot report.
        EXPECT_EQ (countSent (*device, 0x02, 1), row.productId == 144 ? 1 : 0);
    }
}

TEST (AmpConnection, ReportsTheQueriesAsTheDevicesExpectThem)
{
    EXPECT_EQ (ProductRules::ampGeneration (17), 3);

    SimulatedRig rig;
    auto device = rig.plug (17);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    EXPECT_EQ (rig.connection.getAmpGeneration(), 3);
    EXPECT_EQ (rig.connection.getCabPatchFormatVersion(), 1);
    EXPECT_FALSE (rig.connection.isCabSimFamily());
    EXPECT_FALSE (rig.connection.isProduct128());
    EXPECT_EQ (rig.connection.getCurrentPatchName(), "Patch 1");
}

//==============================================================================
TEST (AmpConnection, AnUnlistedRangeAsksTheDetectionHookEachTime)
{
    SimulatedRig rig;
    auto device = rig.plug (16, 42);
    rig.start();

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.modelDetections.load() == 1; }));
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);
    EXPECT_EQ (rig.connection.getProductId(), 16);

    // The window's choice identifies as if the device had reported it.
    rig.connection.getSystemParams().setValue (10, 41, true);
    AmpConnectionTestSeam::identifyModel (rig.connection, 41);
    EXPECT_EQ (rig.connection.getModelName(), "QX:Cell Stereo 40 Head");

    // An unlisted range goes to the hook again (which remembers the user's
    // choice and applies it without asking); the model chosen stays.
    device->changeSetting (10, 43);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.modelDetections.load() == 2; }));
    EXPECT_EQ (rig.connection.getSystemValue (10), 43);
    EXPECT_EQ (rig.connection.getModelName(), "QX:Cell Stereo 40 Head");
}

TEST (AmpConnection, IdentifyingTheSameModelAgainDoesNothing)
{
    ScopedLogCapture log;   // before any thread logs: the logger is swapped without a lock
    SimulatedRig rig;
    auto device = rig.plug (48, 80);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    ChangeCounter changes (rig.connection);
    const auto modelLines = log.countContaining ("Model: ");
    const auto sentBefore = device->receivedCount();

    AmpConnectionTestSeam::identifyModel (rig.connection, 80);
    device->changeSetting (10, 80);   // the device reports the same range again
    ASSERT_TRUE (rig.waitForReportsHandled());

    EXPECT_EQ (changes.calls(), 0);
    EXPECT_EQ (log.countContaining ("Model: "), modelLines);
    EXPECT_EQ (device->receivedCount(), sentBefore);
    EXPECT_EQ (rig.readPatchesStarted.load(), 1);
    EXPECT_EQ (rig.firmwareChecks.load(), 1);
}

// Another thread that finds the model the device was identified as finds
// the patch list sized for it, never the 200 unidentified slots: a reader
// of both (a view, a test waiting for the current slot of a model that has
// slots) would otherwise wait for slots the model does not have. A watcher
// looks from the moment the rig starts; several starts of each product
// catch a list sized after the model was published.
TEST (AmpConnection, WhoeverFindsTheModelFindsItsPatchList)
{
    for (const int product : { 90, 1, 128 })
    {
        for (int start = 0; start < 8; ++start)
        {
            SCOPED_TRACE ("product " + std::to_string (product) + ", start " + std::to_string (start));
            SimulatedRig rig;
            rig.plug (product);

            std::atomic<bool> seen { false }, stop { false };
            int slotsSeen = -1, modelSlots = -1;
            std::thread watcher ([&]
            {
                while (! stop.load())
                {
                    if (const auto* model = rig.connection.getModelRecord())
                    {
                        slotsSeen = rig.connection.getPatchList().getSlotCount();
                        modelSlots = model->patchCount;
                        seen = true;
                        return;
                    }
                }
            });

            rig.start();
            const bool identified = SimulatedRig::waitUntil ([&] { return seen.load(); });
            stop = true;
            watcher.join();

            ASSERT_TRUE (identified);
            EXPECT_EQ (slotsSeen, modelSlots);
        }
    }
}

TEST (AmpConnection, ASingleSettingDoesNotIdentifyFromARangeLeftBehind)
{
    SimulatedRig rig;
    rig.connection.getSystemParams().setValue (10, 40, false);   // left by an earlier device
    rig.start();

    // A device that has not yet sent its system block reports one setting.
    AmpConnectionTestSeam::connectTo (rig.connection, 16);
    const unsigned char tunerOn = 1;
    DeviceReports::systemValues (rig.connection, 17, 1, &tunerOn);

    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);
    EXPECT_TRUE (rig.connection.isTunerActive());
}

// The bias window asks for the system values every 20 ms: a report that
// changes nothing must not make every view of them refresh, while a changed
// value or tuner state still reaches them.
TEST (AmpConnection, ASystemReportThatChangesNothingIsNotPassedOn)
{
    SimulatedRig rig;
    rig.start();
    AmpConnectionTestSeam::connectTo (rig.connection, 16);

    const unsigned char block[] = { 10, 2, 4, 22, 8, 0xaa };
    DeviceReports::systemValues (rig.connection, 0, 6, block);
    ChangeCounter::pump();

    ChangeCounter changes (rig.connection.getSystemParams());
    for (int i = 0; i < 20; ++i)
        DeviceReports::systemValues (rig.connection, 0, 6, block);
    ChangeCounter::pump();
    EXPECT_EQ (changes.calls(), 0);

    const unsigned char hotter[] = { 10, 2, 4, 30, 8, 0xaa };
    DeviceReports::systemValues (rig.connection, 0, 6, hotter);
    UiTestHelpers::waitFor ("a change message", [&] { return changes.calls() > 0; });
    EXPECT_GT (changes.calls(), 0);

    const int before = changes.calls();
    const unsigned char tunerOn = 1;
    DeviceReports::systemValues (rig.connection, 17, 1, &tunerOn);
    UiTestHelpers::waitFor ("a change message", [&] { return changes.calls() > before; });
    EXPECT_TRUE (rig.connection.isTunerActive());
    EXPECT_GT (changes.calls(), before);
}

//==============================================================================
TEST (AmpConnection, TheFirmwareCheckWaitsForAnOpenApplicationOfferWithoutHoldingTheLink)
{
    SimulatedRig rig;
    std::atomic<bool> offerOpen { true };
    rig.hooks.isUpdateOfferOpen = [&] { return offerOpen.load(); };
    auto device = rig.plug (1, 100);
    rig.start();

    // Identification, the current-patch request and the whole patch reading
    // go on while the offer waits.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device) && rig.connection.getCurrentSlot() == 1; }));
    EXPECT_EQ (rig.firmwareChecks.load(), 0);

    // The answer runs the check held back for it, once.
    offerOpen = false;
    rig.connection.offerAnswered();
    EXPECT_EQ (rig.firmwareChecks.load(), 1);
    rig.connection.offerAnswered();
    EXPECT_EQ (rig.firmwareChecks.load(), 1);
}

TEST (AmpConnection, NoFirmwareCheckWhileTheModelChooserIsShown)
{
    SimulatedRig rig;
    rig.hooks.isModelChooserShown = [] { return true; };
    auto device = rig.plug (32);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));
    EXPECT_EQ (rig.firmwareChecks.load(), 0);

    // Nothing was held back either: an answered offer runs no check.
    rig.connection.offerAnswered();
    EXPECT_EQ (rig.firmwareChecks.load(), 0);
}

//==============================================================================
// Unplugging at each step of the road: nothing hangs, the state is reset,
// "not connected" is announced, and the device is identified again on re-plug.
TEST (AmpConnection, UnplugAtEachStepResetsAndReplugIdentifiesAgain)
{
    enum class Step { afterQuery, afterVersionReply, duringPatchReading };

    for (const auto step : { Step::afterQuery, Step::afterVersionReply, Step::duringPatchReading })
    {
        SCOPED_TRACE ((int) step);
        ScopedLogCapture log;   // before any thread logs: the logger is swapped without a lock
        SimulatedRig rig;
        auto device = rig.plug (1, 120);

        if (step == Step::afterQuery)
            device->unplugAtMessage (1);
        if (step == Step::duringPatchReading)
            device->unplugWhen ([] (const sim::Report& m) { return m[0] == 0x02 && m[1] == 4 && m[2] == 40; });

        rig.start();

        if (step == Step::afterVersionReply)
        {
            // The HID thread sits in the pause after the version reply and reads
            // nothing; a send from another thread finds the device gone, and the
            // loss ends the pause instead of letting it run out.
            AmpConnectionTestSeam::setPauses (rig.connection, 60000, 60000);
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return log.countContaining (connectionHandshakeLine) == 1; }));
            ChangeCounter changes (rig.connection);
            device->unplug();
            requestCurrentPatch (*rig.hid);
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return changes.calls() > 0 && rig.connection.getProductId() == 0; }));
        }
        else
        {
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! device->isPlugged(); }));
        }

        // The reset clears the product and the model before the slot: the
        // wait covers all three, so the checks below never land mid-reset.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            return rig.connection.getProductId() == 0 && rig.connection.getModelRecord() == nullptr
                && rig.connection.getCurrentSlot() == 0;
        }));
        EXPECT_EQ (rig.connection.getModelName(), "Not connected");
        EXPECT_EQ (rig.connection.getFirmwareVersionString(), "");
        EXPECT_FALSE (rig.connection.getMessager().isUploading());

        // The reset cleared the handshake: the next version reply completes it again.
        const auto handshakes = log.countContaining (connectionHandshakeLine);
        AmpConnectionTestSeam::setPauses (rig.connection, 60, 60);
        device->replug();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            return identifiedAndRead (rig, *device) && log.countContaining (connectionHandshakeLine) == handshakes + 1;
        }));
        EXPECT_EQ (rig.connection.getModelName(), "QX:260VXT");
    }
}

TEST (AmpConnection, ShutdownDuringTheUpdateModePauseDoesNotWaitItOut)
{
    SimulatedRig rig;
    std::atomic<int> upgrades { 0 };
    rig.hooks.startFirmwareUpgrade = [&] (const DeviceFamilyRecord&) { ++upgrades; };
    auto device = rig.plug (16);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    AmpConnectionTestSeam::setPauses (rig.connection, 60, 60000);
    device->enterUpdateMode();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return device->inUpdateMode(); }));
    ASSERT_TRUE (UiTestHelpers::waitFor ("the HID thread to take the update-mode report",
                                         [&] { return device->reportsTaken() == device->reportsReadOrWaiting(); }));

    // Stopping the HID thread ends the pause; the test would time out otherwise.
    rig.hid.reset();
    EXPECT_EQ (rig.connection.getProductId(), 0);
}

TEST (AmpConnection, ADisconnectionDuringAnUpgradeKeepsProductAndVersion)
{
    SimulatedRig rig;
    auto device = rig.plug (17);
    device->setVersion (2, 5, 1, true);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    rig.connection.setUpgradeRunning (true);
    device->unplug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() == nullptr; }));

    EXPECT_EQ (rig.connection.getModelName(), "Not connected");
    EXPECT_EQ (rig.connection.getProductId(), 17);
    EXPECT_EQ (rig.connection.getFirmwareVersionString(), "2.5.1");
    rig.connection.setUpgradeRunning (false);
}

// The device restarts into its boot loader as soon as it reads the update-mode
// request, so the loss of the link can be reported before the request's send
// has returned. Here the loss arrives inside the send: it must still be taken
// as the upgrade's restart, keeping what is needed to find the device again.
TEST (AmpConnection, ALossReportedWhileTheUpdateRequestIsSentKeepsProductAndVersion)
{
    SimulatedRig rig;
    auto device = rig.plug (17);
    device->setVersion (2, 5, 1, true);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    struct RestartingSender : MessageSender
    {
        explicit RestartingSender (AmpConnection& c) : connection (c) {}
        bool sendMessage (int, const DeviceMessage& message) override
        {
            if (message[0] == 0x04)
                DeviceReports::linkLost (connection);
            return message[0] != 0x04;
        }
        AmpConnection& connection;
    };

    RestartingSender restarting (rig.connection);
    rig.connection.setMessageSender (&restarting);
    rig.connection.enterUpdateMode();
    rig.connection.setMessageSender (rig.hid.get());

    EXPECT_TRUE (rig.connection.isUpgradeRunning());
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);
    EXPECT_EQ (rig.connection.getProductId(), 17);
    EXPECT_EQ (rig.connection.getFirmwareVersionString(), "2.5.1");
    rig.connection.firmwareUpgradeAbandoned();
}

TEST (AmpConnection, AFailedIdentificationKeepsTheOpenDeviceIdentifiable)
{
    ScopedLogCapture log;   // before any thread logs: the logger is swapped without a lock
    SimulatedRig rig;
    auto device = rig.plug (128, 99);   // a range no Valmsey model has
    rig.start();

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return log.countContaining (connectionHandshakeLine) == 1; }));
    ASSERT_TRUE (rig.waitForReportsHandled());   // the system block with the range came with the version
    EXPECT_EQ (rig.connection.getModelRecord(), nullptr);
    EXPECT_EQ (rig.connection.getModelName(), "Not connected");
    EXPECT_EQ (rig.connection.getProductId(), 128);

    // The device's next report of a known range identifies it.
    device->changeSetting (0, 20);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));
    EXPECT_EQ (rig.connection.getModelName(), "Valmsey 50/EL34");
}

//==============================================================================
// Malformed reports are dropped and logged; nothing outside a list changes and
// the link keeps working.
TEST (AmpConnection, MalformedReportsAreDroppedAndTheLinkKeepsWorking)
{
    ScopedLogCapture log;   // before any thread logs: the logger is swapped without a lock
    SimulatedRig rig;
    auto device = rig.plug (16, 40);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    const auto versionBefore = rig.connection.getFirmwareVersionString();
    const auto namesBefore = rig.connection.getPatchList().getNames();
    const auto systemBefore = rig.connection.getSystemParams().toString();
    const auto patchBefore = rig.connection.getPatchParams().toString();
    const auto cabBefore = rig.connection.getCabinetParams().toString();

    struct Case { const char* what; std::vector<std::uint8_t> bytes; };
    std::vector<Case> cases = {
        { "oversized name length",   { 0x02, 4, 1, 200, 'X', 'Y' } },
        { "name for slot 0",         { 0x02, 4, 0, 2, 'X', 'Y' } },
        { "name for slot past count",{ 0x02, 4, 7, 2, 'X', 'Y' } },
        { "data for slot 0",         { 0x02, 5, 0, 43, 9, 9, 9 } },
        { "data for slot past count",{ 0x02, 5, 9, 43, 9, 9, 9 } },
        { "patch values past end",   { 0x03, 40, 0, 10, 9, 9, 9 } },
        { "system values past end",  { 0x08, 40, 0, 10, 9, 9, 9 } },
        { "cab values past end",     { 0xA9, 80, 0, 10, 9, 9, 9 } },
        { "chunk with no upload",    { 0xAB, 0 } },
        { "short version reply",     { 0x07, 0, 0, 3, 9 } },
    };

    std::vector<std::uint8_t> noise (64);
    juce::Random random (42);
    for (int i = 0; i < 50; ++i)
    {
        for (auto& b : noise)
            b = (std::uint8_t) random.nextInt (256);
        // Keep the garbage away from the reports that legitimately change state.
        if (noise[0] == 0x02 || noise[0] == 0x03 || noise[0] == 0x07 || noise[0] == 0x08 || noise[0] == 0x09
            || noise[0] == 0x81 || noise[0] == 0xA9 || noise[0] == 0xB0 || noise[0] == 0xB1 || noise[0] == 0xDD
            || noise[0] == 0xAB || noise[0] == 0xAD || noise[0] == 0xAE)
            noise[0] = 0x55;
        cases.push_back ({ "random bytes", noise });
    }

    const auto droppedBefore = log.countContaining ("DROPPED message");
    for (const auto& c : cases)
        device->sendRaw (c.bytes);

    // A knob turned after the garbage still arrives.
    device->turnKnob (2, 77);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getPatchValue (2) == 77; }));

    EXPECT_EQ (rig.connection.getPatchList().getNames(), namesBefore);
    EXPECT_EQ (rig.connection.getSystemParams().toString(), systemBefore);
    EXPECT_EQ (rig.connection.getCabinetParams().toString(), cabBefore);
    EXPECT_NE (rig.connection.getPatchParams().toString(), patchBefore);   // only the knob
    EXPECT_EQ (rig.connection.getModelName(), "QX:Cell Stereo 40");
    EXPECT_EQ (rig.connection.getFirmwareVersionString(), versionBefore);
    EXPECT_GE (log.countContaining ("DROPPED message") - droppedBefore, 10);
}

//==============================================================================
TEST (CabinetUploadSession, AnUploadIsCopiedWhenItBegins)
{
    SimulatedRig rig;
    auto device = rig.plug (144);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    std::vector<float> words (450);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = (float) i * 0.25f - 3.0f;

    // Coefficients travel as little-endian floats.
    std::vector<std::uint8_t> original;
    for (const auto w : words)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &w, sizeof (bits));
        for (int b = 0; b < 4; ++b)
            original.push_back ((std::uint8_t) (bits >> (8 * b)));
    }

    rig.connection.sendCabCoefficients (words.data(), (int) words.size());
    std::fill (words.begin(), words.end(), 0.0f);   // the caller's buffer changes during the upload

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        const auto uploads = device->uploads();
        return ! uploads.empty() && (uploads.back().complete || ! uploads.back().error.empty());
    }));
    const auto upload = device->uploads().back();
    EXPECT_EQ (upload.error, "");
    EXPECT_EQ (upload.data, original);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! rig.connection.getMessager().isUploading(); }));
}

TEST (CabinetUploadSession, TheCabinetBlockGoesOutOnceWhenTheDeviceAsksAfterAFileLoad)
{
    SimulatedRig rig;
    auto device = rig.plug (128);
    device->setRequestCabBlockAfterUpload (true);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    for (int id = 0; id < 85; ++id)
        rig.connection.getCabinetParams().setValue (id, (unsigned char) (id + 1), false);

    // Without the flag the request is not answered.
    std::vector<float> words (30, 7.0f);
    rig.connection.sendCabCoefficients (words.data(), (int) words.size());
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! rig.connection.getMessager().isUploading(); }));
    ASSERT_TRUE (rig.waitForReportsHandled());
    // An answer would go out when the block delay, started as the request
    // was decoded, falls due: before a timer of that delay started now.
    UiTestHelpers::waitForTicksBehind (Messager::cabBlockDelayMs, 1);
    EXPECT_EQ (countSent (*device, 0xA9), 0);

    AmpConnectionTestSeam::setSendCabBlockOnRequest (rig.connection, true);
    rig.connection.sendCabCoefficients (words.data(), (int) words.size());
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return countSent (*device, 0xA9) == 2; }));

    // The mark answered that request only: the next one goes unanswered.
    device->sendRaw ({ DeviceOpcodes::MSG_CAB_BLOCK_REQUEST });
    ASSERT_TRUE (rig.waitForReportsHandled());
    UiTestHelpers::waitForTicksBehind (Messager::cabBlockDelayMs, 1);   // as above
    EXPECT_EQ (countSent (*device, 0xA9), 2);
    for (int id = 0; id < 84; ++id)
        EXPECT_EQ (device->cabinetValue (id), id + 1) << id;
}

TEST (ReportPath, DeviceReportsReachTheConnection)
{
    SimulatedRig rig;
    auto device = rig.plug (18);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    ChangeCounter systemChanges (rig.connection.getSystemParams());
    device->sendTuner (33, 200);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getTunerNote() == 33 && systemChanges.calls() > 0; }));
    EXPECT_EQ (rig.connection.getTunerDeviation(), 200);

    device->sendGlobalBlock();
    device->sendLiteWord();
    device->sendStatus ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        return rig.connection.getGlobalBlock() == device->globalBlock() && rig.connection.getLiteWord() == device->liteWord();
    }));

    // After the tuner is switched off the voice goes out again with the next patch report.
    AmpConnectionTestSeam::markVoiceDue (rig.connection, 4);
    device->turnKnob (5, 9);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return device->patchValue (1) == 4; }));
    EXPECT_FALSE (rig.connection.restoreVoicePending());
}

TEST (ReportPath, PatchReportsAreIgnoredDuringAnUpgrade)
{
    SimulatedRig rig;
    auto device = rig.plug (16);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return identifiedAndRead (rig, *device); }));

    rig.connection.setUpgradeRunning (true);
    device->turnKnob (2, 99);
    device->sendTuner (5, 5);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getTunerNote() == 5; }));
    EXPECT_NE (rig.connection.getPatchValue (2), 99);
    rig.connection.setUpgradeRunning (false);
}
