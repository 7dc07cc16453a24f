#include "device/files/PatchFiles.h"

#include "device/cabinet/TorVanCoeffs.h"
#include "device/link/Protocol.h"
#include "device/state/AmpConnection.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// The question whether to load a patch made for another range is about the
// device connected when it is asked. When that device goes while the
// question is open, the answer counts as Cancel: nothing of the patch is
// sent, to it or to a device plugged in before the answer, and nobody is
// told that something was lost on the way, since nothing was being sent.
namespace loadQuestionTests
{
namespace
{
struct Rig
{
    explicit Rig (int productId)
    {
        rig.hooks.tellIncomplete = [this] (const juce::String&, const juce::String& text) { told.add (text); };

        AmpConnection::OperationHooks operations;
        operations.readAmpPatch = [this] (const juce::File& file, ParameterList& into, bool apply) { return files.loadAmpPatchFile (file, into, apply); };
        operations.readCabPatch = [this] (const juce::File& file, ParameterList& into, bool apply) { return files.loadCabPatchFile (file, into, apply); };
        rig.connection.setOperationHooks (operations);
        files.setCabinetHooks ({ [this] { rig.connection.getCoefficientEngine().sendAll(); },
                                 [this] { return rig.connection.getCoefficientEngine().isEditorPaused(); } });

        device = rig.plug (productId);
        rig.start();
    }

    bool ready() { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }

    // Messages with one of these opcodes the device has received so far.
    int receivedOf (std::initializer_list<int> opcodes) const
    {
        int n = 0;
        for (const auto& r : device->received())
            for (const auto op : opcodes)
                n += r.message[0] == op ? 1 : 0;
        return n;
    }

    ScopedLogCapture log;
    TemporaryFolder temp;
    ScriptedPatchPrompts prompts;
    SimulatedRig rig;
    PatchFiles files { rig.connection, prompts, temp.root.getChildFile ("Saved Patches") };
    std::shared_ptr<sim::SimulatedDevice> device;
    juce::StringArray told;
};
} // namespace

TEST (LoadQuestion, APatchAskedAboutWhenItsDeviceWentIsNotSentToAnyDevice)
{
    struct Case { const char* what; int product; bool cabinet; bool replugWhileAsked; };
    const Case cases[] {
        { "cabinet patch of another format, unplugged", 128, true, false },
        { "cabinet patch of another format, unplugged and plugged back", 128, true, true },
        { "amplifier patch of another generation, unplugged", 1, false, false },
        { "amplifier patch of another generation, unplugged and plugged back", 1, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig r (c.product);
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.ready(); }));
        auto& connection = r.rig.connection;

        // A file made for another device of the family: the question comes.
        const auto file = r.temp.root.getChildFile (c.cabinet ? "warm.torvan" : "warm.tarnw");
        const auto fixture = samples::fixture (c.cabinet ? "cabinet-128.torvan" : "amplifier-1.tarnw").loadFileAsString();
        const auto ownVersion = juce::String ("FirmwareVersion=\"") + (c.cabinet ? "3" : "1") + "\"";
        ASSERT_TRUE (fixture.contains (ownVersion));
        file.replaceWithText (fixture.replace (ownVersion, c.cabinet ? "FirmwareVersion=\"2\"" : "FirmwareVersion=\"4\""));

        r.prompts.loadAnyway = true;
        r.prompts.whileAskingLoadAnyway = [&]
        {
            r.device->unplug();
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return connection.getModelRecord() == nullptr; }));
            if (c.replugWhileAsked)
            {
                r.device->replug();
                ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.ready(); }));
            }
        };

        const auto load = { (int) DeviceOpcodes::MSG_PATCH_PARAMS, (int) DeviceOpcodes::MSG_UPLOAD_BEGIN,
                            (int) DeviceOpcodes::MSG_UPLOAD_CHUNK, (int) DeviceOpcodes::MSG_CAB_PARAMS };
        const auto sentBefore = r.receivedOf (load);
        const auto uploadsBefore = r.device->uploads().size();
        const auto valuesBefore = c.cabinet ? connection.getCabinetParams().getValues (0) : connection.getPatchParams().getValues (0);

        bool reached = false;
        const bool loaded = c.cabinet ? connection.loadCabPatchFile (file, [&reached] (bool r) { reached = reached || r; })
                                      : connection.loadPatchFile (file);

        EXPECT_FALSE (loaded);
        EXPECT_EQ (r.prompts.asked.size(), 1u);
        EXPECT_EQ (r.log.countContaining ("Not loaded: the device went while it was asked"), 1);

        // Nothing was being sent, so nothing is said to have been lost on the way.
        EXPECT_TRUE (r.told.isEmpty()) << r.told.joinIntoString ("\n");

        // Whatever the device asks for now, nothing of the file reaches it.
        if (c.replugWhileAsked)
        {
            if (c.cabinet)
                r.device->sendRaw ({ DeviceOpcodes::MSG_CAB_BLOCK_REQUEST });
            ASSERT_TRUE (r.rig.waitForReportsHandled());
            UiTestHelpers::waitForTicksBehind (Messager::cabBlockDelayMs, 1);
        }
        EXPECT_EQ (r.receivedOf (load), sentBefore);
        EXPECT_EQ (r.device->uploads().size(), uploadsBefore);
        EXPECT_FALSE (reached);
        if (! c.replugWhileAsked)
            EXPECT_EQ (c.cabinet ? connection.getCabinetParams().getValues (0) : connection.getPatchParams().getValues (0),
                       valuesBefore);
    }
}

// The same question answered while its device stays: the file is loaded and
// sent as before.
TEST (LoadQuestion, AnsweredWhileTheDeviceStaysThePatchIsSent)
{
    Rig r (1);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.ready(); }));
    const auto file = r.temp.root.getChildFile ("warm.tarnw");
    file.replaceWithText (samples::fixture ("amplifier-1.tarnw").loadFileAsString()
                              .replace ("FirmwareVersion=\"1\"", "FirmwareVersion=\"4\""));
    const auto sentBefore = r.receivedOf ({ DeviceOpcodes::MSG_PATCH_PARAMS });

    r.prompts.loadAnyway = true;
    EXPECT_TRUE (r.rig.connection.loadPatchFile (file));
    EXPECT_EQ (r.prompts.asked.size(), 1u);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.receivedOf ({ DeviceOpcodes::MSG_PATCH_PARAMS }) == sentBefore + 1; }));
    EXPECT_TRUE (r.told.isEmpty());
}
} // namespace loadQuestionTests
