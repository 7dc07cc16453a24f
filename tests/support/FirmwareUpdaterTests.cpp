#include "support/FirmwareUpdater.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/ScopedSettings.h"
#include "rigs/SimulatedRig.h"
#include "rigs/SyntheticFirmware.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "widgets/AnimatedToggleButton.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <mutex>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace firmwareUpdaterTests
{

namespace
{
    using Format = FirmwareImageRecord::Format;
    constexpr int sector = 65536;

    FirmwareImageRecord imageFor (int product, VersionNumber version, bool mandatory = false)
    {
        const auto text = version.toString();
        if (product == 1)
        {
            const auto hex = SyntheticFirmware::intelHexFrom (SyntheticFirmware::rawImage (4096, version), 0x1D000000);
            return SyntheticFirmware::record (1, text, Format::intelHex, SyntheticFirmware::block (hex),
                                              SyntheticFirmware::block (SyntheticFirmware::wordArrayText (100)));
        }
        auto r = SyntheticFirmware::record (product, text, Format::raw,
                                            SyntheticFirmware::block (SyntheticFirmware::rawImage ((product == 144 ? 7 : 32) * sector, version)));
        r.setMandatory (mandatory);
        return r;
    }

    // The rig with an updater wired in as the application wires it; the
    // protocol's waits take no time, boxes are recorded instead of shown.
    struct UpdaterRig
    {
        explicit UpdaterRig (std::vector<FirmwareImageRecord> records) : catalogue (std::move (records))
        {
            FirmwareUpdater::Services services;
            services.backupPatches = [this] (const juce::String& name) { backups.add (name); return backupWorks; };
            services.exportCabPatches = [this] { backups.add ("cabinet files"); return backupWorks; };
            services.patchesRead = [this] { return patchesRead.load(); };
            services.tell = [this] (const juce::String& title, const juce::String& text, int) { say (title + "|" + text); };
            services.ask = [this] (const juce::String&, const juce::String& text) { say ("ask|" + text); return answerYes; };
            services.forceOffer = [this] { return force; };
            services.upgradeOptions.sleep = [this] (int) { if (slowSending) juce::Thread::sleep (1); };
            services.upgradeOptions.tellFailure = [this] (const juce::String& title, const juce::String& text) { say (title + "|" + text); };
            updater = std::make_unique<FirmwareUpdater> (catalogue, rig.connection, services);

            rig.hooks.checkFirmware = [this] (const DeviceModelRecord* m, VersionNumber v, bool automatic) { updater->checkForUpdates (m, v, automatic); };
            rig.hooks.startFirmwareUpgrade = [this] (const DeviceFamilyRecord& r) { updater->startUpgrade (r); };
            AmpConnectionTestSeam::setPauses (rig.connection, 20, 20);

            AmpConnection::OperationHooks ops;
            ops.showBlockingMessage = [this] (const juce::String& title, const juce::String&) { say (title); };
            rig.connection.setOperationHooks (ops);
        }

        ~UpdaterRig()
        {
            // The HID thread first (no more hooks), the transport kept for a job still sending.
            if (rig.hid != nullptr)
                rig.hid->stop();
            updater = nullptr;
        }

        void say (const juce::String& line) { std::lock_guard<std::mutex> l (lock); said.add (line); }
        juce::StringArray heard() { std::lock_guard<std::mutex> l (lock); return said; }
        bool heardSomething (const juce::String& part) { return heard().joinIntoString ("\n").contains (part); }

        // The patch reading after identification is over: nothing but the
        // upgrade talks to the device once it is in its boot loader.
        bool waitForPatches (const sim::SimulatedDevice& device) { return SimulatedRig::waitUntil ([&] { return rig.patchListMatches (device); }); }

        bool waitForOffer() { return SimulatedRig::waitUntil ([this] { return updater->getOfferWindow() != nullptr; }); }

        // Plugs a product 18 at firmware 1.1.0 (one the image is newer than)
        // and starts the connection.
        std::shared_ptr<sim::SimulatedDevice> plugOlderDevice (bool takesFirmware)
        {
            auto device = rig.plug (18);
            device->acceptFirmware (takesFirmware);
            device->setVersion (1, 1, 0, true);
            rig.start();
            return device;
        }
        void answerOffer (int result) { updater->getOfferWindow()->exitModalState (result); }

        ScopedSettings settings;
        FirmwareCatalogue catalogue;
        SimulatedRig rig;
        std::unique_ptr<FirmwareUpdater> updater;
        std::mutex lock;
        juce::StringArray said, backups;
        bool backupWorks = true, answerYes = true, force = false;
        std::atomic<bool> slowSending { false };
        std::atomic<bool> patchesRead { true };
    };

    bool sentUpdateRequestSince (const sim::SimulatedDevice& device, size_t before)
    {
        const auto all = device.received();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i].message[0] == 0x04)
                return true;
        return false;
    }

    std::string result (const sim::SimulatedDevice& d) { return d.firmwareResult(); }
}

TEST (FirmwareUpdater, EachFlavourUpgradesTheSimulatedDeviceToTheImageVersion)
{
    struct Case { int product; VersionNumber from, to; bool mandatory; int accept; };
    const Case cases[] = {
        { 18,  { 1, 1, 0 }, { 1, 1, 4 }, false, 1 },   // a header before each sector
        { 144, { 1, 0, 0 }, { 1, 1, 0 }, true,  0 },   // one header; the one-button offer answers 0
        { 1,   { 1, 5, 0 }, { 1, 6, 1 }, false, 1 },   // the boot-loader dialogue
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.product);
        std::vector<FirmwareImageRecord> records;
        records.push_back (imageFor (c.product, c.to, c.mandatory));
        UpdaterRig u (std::move (records));
        auto device = u.rig.plug (c.product);
        device->acceptFirmware (true);
        if (c.product == 1)
            device->setVersion (c.from.minor, c.from.revision, c.from.major, true);
        else
            device->setVersion (c.from.major, c.from.minor, c.from.revision, true);
        u.rig.start();

        ASSERT_TRUE (u.waitForOffer());
        ASSERT_TRUE (u.waitForPatches (*device));
        EXPECT_EQ (u.updater->getOfferWindow()->getNumButtons(), c.mandatory ? 1 : 2);
        u.answerOffer (c.accept);

        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return result (*device) != "none"; })) << u.heard().joinIntoString ("\n").toStdString();
        EXPECT_EQ (result (*device), "ok " + c.to.toString().toStdString());
        EXPECT_EQ (u.backups.size(), 1);
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            return u.rig.connection.getModelRecord() != nullptr && u.rig.connection.getFirmwareVersionString() == c.to.toString(); }));
        EXPECT_FALSE (u.rig.connection.isUpgradeRunning());
        EXPECT_FALSE (u.rig.connection.isInUpdateMode());
        EXPECT_TRUE (u.heardSomething ("Upgrade Finished"));
        EXPECT_FALSE (u.heardSomething ("Failed"));
        // Back with the new firmware, the device is not offered the same image again.
        ASSERT_TRUE (u.rig.waitForReportsHandled());
        SimulatedRig::waitUntil ([&] { return ! u.updater->isChecking(); });
        UiTestHelpers::deliverPending();
        EXPECT_EQ (u.updater->getOfferWindow(), nullptr);
    }
}

TEST (FirmwareUpdater, UnplugMidwayReportsFailureClearsTheFlagsAndOffersAgainOnReplug)
{
    std::vector<FirmwareImageRecord> records;
    records.push_back (imageFor (18, { 1, 1, 4 }));
    UpdaterRig u (std::move (records));
    auto device = u.plugOlderDevice (true);

    ASSERT_TRUE (u.waitForOffer());
    ASSERT_TRUE (u.waitForPatches (*device));
    auto chunks = std::make_shared<std::atomic<int>> (0);
    device->unplugWhen ([chunks] (const sim::Report& m) { return m[0] == 0x85 && ++*chunks == 5000; });
    u.answerOffer (1);

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return u.heardSomething ("Firmware Upgrade Failed"); }));
    EXPECT_FALSE (u.heardSomething ("Upgrade Finished"));
    EXPECT_FALSE (u.rig.connection.isUpgradeRunning());
    EXPECT_FALSE (u.rig.connection.isInUpdateMode());
    EXPECT_TRUE (device->inUpdateMode());

    // Plugged in again, the device still waits in its boot loader: the image
    // is offered again, without a backup, as the boot loader has no patches
    // to give and a backup of what the program holds could replace the good one.
    EXPECT_EQ (u.backups.size(), 1);
    device->replug();
    ASSERT_TRUE (u.waitForOffer());
    EXPECT_EQ (u.updater->getBackupToggle(), nullptr);
    u.answerOffer (1);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return result (*device) != "none"; }));
    EXPECT_EQ (result (*device), "ok 1.1.4");
    EXPECT_EQ (u.backups.size(), 1);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return u.rig.connection.getFirmwareVersionString() == "1.1.4"; }));
}

TEST (FirmwareUpdater, ChecksOfferOnlyStrictlyNewerImagesAndSayWhyNot)
{
    struct Case { const char* name; int product; VersionNumber device; bool automatic, force; bool offer; const char* said; };
    const Case cases[] = {
        { "older, automatic",    18, { 1, 1, 0 }, true,  false, true,  "" },
        { "same, manual",        18, { 1, 1, 4 }, false, false, false, "is up to date" },
        { "same, automatic",     18, { 1, 1, 4 }, true,  false, false, "" },
        { "newer minor, manual", 18, { 1, 2, 0 }, false, false, false, "is up to date" },
        { "forced",              18, { 1, 2, 0 }, false, true,  true,  "" },
        { "no image, manual",    16, { 0, 0, 1 }, false, false, false, "carries no firmware image" },
        { "no image, automatic", 16, { 0, 0, 1 }, true,  false, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<FirmwareImageRecord> records;
        records.push_back (imageFor (18, { 1, 1, 4 }));
        UpdaterRig u (std::move (records));
        u.force = c.force;
        const DeviceModelRecord model (DeviceFamilyRecord (c.product, 10, "Family" + juce::String (c.product)), 0, "Model");
        u.updater->checkForUpdates (&model, c.device, c.automatic);
        SimulatedRig::waitUntil ([&] { return ! u.updater->isChecking(); });
        UiTestHelpers::deliverPending();

        EXPECT_EQ (u.updater->getOfferWindow() != nullptr, c.offer);
        if (juce::String (c.said).isEmpty())
        {
            EXPECT_TRUE (u.heard().isEmpty()) << u.heard().joinIntoString ("\n");
        }
        else
        {
            EXPECT_TRUE (u.heardSomething (c.said)) << u.heard().joinIntoString ("\n");
        }
        EXPECT_FALSE (u.heardSomething ("is up to date") && juce::String (c.name).startsWith ("no image"));
        if (c.force && u.updater->getOfferWindow() != nullptr)
        {
            EXPECT_EQ (u.updater->getOfferWindow()->getNumButtons(), 2);
        }
        if (u.updater->getOfferWindow() != nullptr)
            u.answerOffer (0);
    }
}

// Only the image decides whether the offer can be declined: forced or not,
// a mandatory image has the Upgrade button alone.
TEST (FirmwareUpdater, AMandatoryImageHasNoCancelAlsoWhenTheOfferIsForced)
{
    struct Case { const char* name; bool mandatory, force; VersionNumber device; int buttons; };
    const Case cases[] = {
        { "older, optional",          false, false, { 1, 0, 0 }, 2 },
        { "older, mandatory",         true,  false, { 1, 0, 0 }, 1 },
        { "up to date, forced",       false, true,  { 1, 1, 0 }, 2 },
        { "up to date, forced, mandatory", true, true, { 1, 1, 0 }, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<FirmwareImageRecord> records;
        records.push_back (imageFor (144, { 1, 1, 0 }, c.mandatory));
        UpdaterRig u (std::move (records));
        u.force = c.force;
        const DeviceModelRecord model (DeviceFamilyRecord (144, 0, "Family144"), 0, "Model");
        u.updater->checkForUpdates (&model, c.device, false);

        ASSERT_TRUE (u.waitForOffer());
        EXPECT_EQ (u.updater->getOfferWindow()->getNumButtons(), c.buttons);
        u.answerOffer (-1);
    }
}

TEST (FirmwareUpdater, AFailedBackupAsksBeforeGoingOnAndADeclinedOfferSendsNothing)
{
    struct Case { const char* name; bool backupWorks, toggle, answerYes; int accept; bool sendsUpdateRequest; bool asked; };
    const Case cases[] = {
        { "backup fails, user stops",   false, true,  false, 1, false, true },
        { "backup fails, user goes on", false, true,  true,  1, true,  true },
        { "no backup wanted",           false, false, false, 1, true,  false },
        { "cancelled",                  true,  true,  true,  0, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<FirmwareImageRecord> records;
        records.push_back (imageFor (18, { 1, 1, 4 }));
        UpdaterRig u (std::move (records));
        u.backupWorks = c.backupWorks;
        u.answerYes = c.answerYes;
        auto device = u.plugOlderDevice (false);

        ASSERT_TRUE (u.waitForOffer());
        ASSERT_TRUE (u.waitForPatches (*device));
        u.updater->getBackupToggle()->setToggleState (c.toggle, juce::dontSendNotification);
        const auto before = device->receivedCount();
        u.answerOffer (c.accept);
        UiTestHelpers::waitFor ("the accepted offer to start the upgrade",
                                [&] { return ! c.sendsUpdateRequest || u.rig.connection.isUpgradeRunning(); });
        UiTestHelpers::deliverPending();

        bool sentRequest = false;
        const auto all = device->received();
        for (size_t i = before; i < all.size(); ++i)
            sentRequest = sentRequest || all[i].message[0] == 0x04;
        EXPECT_EQ (sentRequest, c.sendsUpdateRequest);
        EXPECT_EQ (u.heardSomething ("ask|"), c.asked);
        EXPECT_EQ (u.rig.connection.isUpgradeRunning(), c.sendsUpdateRequest);
        EXPECT_EQ (static_cast<bool> (getSettings().getValue (SettingsKeys::exportOnFWUpgrade, true)), c.toggle);
        u.rig.connection.firmwareUpgradeAbandoned();
    }
}

TEST (FirmwareUpdater, ARefusedImageSendsNothingAndClearsTheFlags)
{
    auto record = imageFor (18, { 1, 1, 4 });
    record.setDeclared ({ record.getDeclaredImage().size, juce::String::repeatedString ("0", 64) }, {});
    std::vector<FirmwareImageRecord> records;
    records.push_back (record);
    UpdaterRig u (std::move (records));
    auto device = u.plugOlderDevice (true);

    ASSERT_TRUE (u.waitForOffer());
    ASSERT_TRUE (u.waitForPatches (*device));
    u.answerOffer (1);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return u.heardSomething ("failed its check"); }));
    for (const auto& m : device->received())
        EXPECT_FALSE (m.message[0] == 0x82 || m.message[0] == 0x85) << "a firmware byte went out";
    EXPECT_FALSE (u.rig.connection.isUpgradeRunning());
    EXPECT_FALSE (u.rig.connection.isInUpdateMode());
}

TEST (FirmwareUpdater, DeletingItMidUpgradeStopsTheJobWithoutWaitingItOut)
{
    std::vector<FirmwareImageRecord> records;
    records.push_back (imageFor (18, { 1, 1, 4 }));
    UpdaterRig u (std::move (records));
    u.slowSending = true;
    auto device = u.plugOlderDevice (true);

    ASSERT_TRUE (u.waitForOffer());
    ASSERT_TRUE (u.waitForPatches (*device));
    u.answerOffer (1);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return u.updater->getUpgradeThread() != nullptr; }));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return device->receivedCount() > 100; }));

    u.updater = nullptr;   // the test would hang here if the job could not be stopped
    EXPECT_FALSE (u.rig.connection.isUpgradeRunning());
    EXPECT_FALSE (u.heardSomething ("Upgrade Finished"));
}

TEST (FirmwareUpdater, AnOfferAcceptedWhilePatchesAreReadBacksUpOnlyOnceTheyAreRead)
{
    struct Case { const char* name; bool unplugWhileWaiting; };
    const Case cases[] = {
        { "reading ends", false },
        { "device gone before the reading ends", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<FirmwareImageRecord> records;
        records.push_back (imageFor (18, { 1, 1, 4 }));
        UpdaterRig u (std::move (records));
        auto device = u.plugOlderDevice (false);

        ASSERT_TRUE (u.waitForOffer());
        ASSERT_TRUE (u.waitForPatches (*device));
        u.patchesRead = false;
        u.updater->getBackupToggle()->setToggleState (true, juce::dontSendNotification);
        const auto before = device->receivedCount();
        u.answerOffer (1);
        UiTestHelpers::deliverPending();
        EXPECT_TRUE (u.backups.isEmpty());
        EXPECT_FALSE (sentUpdateRequestSince (*device, before));

        if (c.unplugWhileWaiting)
        {
            device->unplug();
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return u.rig.connection.getModelRecord() == nullptr; }));
        }
        u.patchesRead = true;
        if (c.unplugWhileWaiting)
        {
            // The accepted offer looks again on a timer of its own: once a
            // timer started behind it has ticked, it has looked, found the
            // device gone, and stopped looking.
            UiTestHelpers::waitForTicksBehind (FirmwareUpdater::patchReadPollMs, 2);
        }
        else
        {
            SimulatedRig::waitUntil ([&] { return ! u.backups.isEmpty(); });
        }

        EXPECT_EQ (u.backups.size(), c.unplugWhileWaiting ? 0 : 1);
        if (! c.unplugWhileWaiting)
        {
            EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return sentUpdateRequestSince (*device, before); }));
        }
        EXPECT_EQ (u.rig.connection.isUpgradeRunning(), ! c.unplugWhileWaiting);
        u.rig.connection.firmwareUpgradeAbandoned();
    }
}
// A device found in update mode when this build carries no image for it is
// no silent "not connected": the user is told, once each time it is found,
// that it waits for firmware this build cannot give it.
TEST (FirmwareUpdater, ADeviceInUpdateModeWithoutAnImageIsToldOfOnceEachTimeItIsFound)
{
    UpdaterRig u ({});
    auto device = u.rig.plug (18);
    device->enterUpdateMode();   // says so at once, and again to the handshake
    u.rig.start();

    const auto told = [&u]
    {
        int count = 0;
        for (const auto& line : u.heard())
            count += line.startsWith (UiStrings::deviceInUpdateMode + "|") ? 1 : 0;
        return count;
    };

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return told() == 1; }));
    const auto line = u.heard().joinIntoString ("\n");
    EXPECT_TRUE (line.contains (UiStrings::waitsInUpdateMode)) << line;
    EXPECT_TRUE (line.contains (UiStrings::cannotRestoreUpdateMode)) << line;
    EXPECT_TRUE (u.rig.connection.isInUpdateMode());
    EXPECT_EQ (u.rig.connection.getModelRecord(), nullptr);

    ASSERT_TRUE (u.rig.waitForReportsHandled());
    UiTestHelpers::deliverPending();
    EXPECT_EQ (told(), 1) << "told again on the same plug-in";

    device->replug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return told() == 2; }));
    EXPECT_TRUE (u.rig.connection.isInUpdateMode());
}

} // namespace firmwareUpdaterTests
