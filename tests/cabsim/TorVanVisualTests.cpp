#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "cabsim/TorVanVisual.h"
#include "cabsim/WindowManager.h"
#include "cabsim/model/CabinetLists.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "rigs/ChangeCounter.h"
#include "rigs/CoefficientUploads.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScopedSettings.h"
#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torVanVisualTests
{

namespace
{
    // The coefficient engine reaches the selection windows through the
    // WindowManager, which it creates on first use; each test leaves none.
    class TorVanVisualTest : public ::testing::Test
    {
    protected:
        void TearDown() override { WindowManager::deleteInstance(); }
    };

    struct Standalone
    {
        DeviceTable table;
        AmpConnection connection { table };
    };

    void setCab (AmpConnection& c, int id, int value)
    {
        c.getCabinetParams().setValue (id, (unsigned char) value, true);
    }
}

//==============================================================================
// Against the simulated device: one press of the dice writes a cabinet,
// microphone and axis inside the lists for each of the product's channels and
// uploads the filters once, and the device reassembles the upload with a
// matching CRC.
TEST_F (TorVanVisualTest, ARandomPickStaysInsideTheListsAndUploadsOnce)
{
    using namespace CoefficientUploads;

    struct Row { int product, range, channel, channels; };
    const Row rows[] { { 144, 0, 1, 1 }, { 128, 21, 2, 2 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        SimulatedRig rig;
        auto device = rig.plug (row.product, row.range);
        rig.start();
        auto& c = rig.connection;
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

        TorVanVisual visual (c, row.channel, row.channel == 2, row.channel == 1);
        visual.setSize (600, 300);
        ASSERT_TRUE (visual.randomButton.isVisible());

        std::array<unsigned char, 3> channelTwoBefore { c.getCabValue (28), c.getCabValue (29), c.getCabValue (30) };
        const auto uploadsBefore = device->uploads().size();
        ChangeCounter changes (c.getCabinetParams());

        visual.randomButton.triggerClick();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            const auto u = device->uploads();
            return u.size() > uploadsBefore && u.back().complete && ! rig.connection.getMessager().isUploading();
        }));
        ASSERT_TRUE (rig.waitForReportsHandled());   // anything sent late would show now

        const auto uploads = device->uploads();
        ASSERT_EQ (uploads.size(), uploadsBefore + 1);
        EXPECT_EQ (uploads.back().error, "");   // chunks and CRC as announced
        EXPECT_GE (changes.calls(), 1);

        // The values chosen, as the connection and the device hold them.
        auto& engine = c.getCoefficientEngine();
        std::vector<float> expected;
        for (int channel = 1; channel <= 2; ++channel)
        {
            const int base = channel == 1 ? 0 : 28;
            const int cabinet = c.getCabValue (base), microphone = c.getCabValue (base + 1), axis = c.getCabValue (base + 2);

            if (channel <= row.channels)
            {
                EXPECT_TRUE (cabinet >= 1 && cabinet < cabinetModels().size()) << cabinet;
                EXPECT_TRUE (microphone >= 0 && microphone < cabinetMicrophones().size()) << microphone;
                EXPECT_TRUE (axis == 0 || axis == 1) << axis;
                EXPECT_TRUE (cabinetListEntry (cabinetModels(), cabinet, "cabinet").isNotEmpty());
                for (int id = base; id < base + 3; ++id)
                    EXPECT_EQ (device->cabinetValue (id), c.getCabValue (id)) << id;
            }
            else
            {
                // The one-channel product's channel-two ids are not its to draw.
                EXPECT_EQ (c.getCabValue (28), channelTwoBefore[0]);
                EXPECT_EQ (c.getCabValue (29), channelTwoBefore[1]);
                EXPECT_EQ (c.getCabValue (30), channelTwoBefore[2]);
            }

            const auto block = engine.selectCabMicCoefficients (cabinet, microphone, axis != 0);
            expected.insert (expected.end(), block.begin(), block.end());
        }
        const auto room = engine.computeRoomCoefficients (c.getCabValue (56));
        expected.insert (expected.end(), room.begin(), room.end());
        EXPECT_EQ (floatsOf (uploads.back().data), expected);

        // The picture shows what was drawn.
        EXPECT_TRUE (visual.isCabinetDrawn());
        EXPECT_TRUE (visual.isMicrophoneDrawn());
    }
}

TEST_F (TorVanVisualTest, WithoutAModelTheDiceWritesAndSendsNothing)
{
    Standalone link;
    TorVanVisual visual (link.connection, 1, false, true);
    visual.setSize (400, 200);

    visual.randomise();
    ChangeCounter::pump();

    for (int id : { 0, 1, 2, 28, 29, 30 })
        EXPECT_EQ (link.connection.getCabValue (id), 0) << id;

    // Still drawn from the list: "DI" and no microphone.
    EXPECT_TRUE (visual.isCabinetDrawn());
    EXPECT_FALSE (visual.isMicrophoneDrawn());
}

TEST_F (TorVanVisualTest, PictureFollowsTheCabinetList)
{
    struct Row { const char* what; int cabinet, microphone, axis; bool cabinetDrawn, micDrawn; int logLines; };
    const Row rows[] {
        { "no cabinet", 0, 3, 0, true, false, 0 },
        { "a combo with a 67", 5, 2, 0, true, true, 0 },
        { "a stack with a 160 off axis", 15, 5, 2, true, true, 0 },
        // A cabinet past the list is drawn as the stack (and logged once).
        { "a cabinet past the list", 24, 1, 0, true, true, 1 },
        { "a microphone past the list", 7, 6, 1, true, false, 1 },
        { "both past", 255, 255, 1, true, false, 2 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        OfflineConnection offline (144, 0);
        auto& c = offline.connection;
        TorVanVisual visual (c, 1, false, true);
        visual.setSize (400, 200);

        ScopedLogCapture log;
        setCab (c, 0, row.cabinet);
        setCab (c, 1, row.microphone);
        setCab (c, 2, row.axis);
        ChangeCounter::pump();
        c.sendCabinetChange();   // a second message logs nothing new
        ChangeCounter::pump();

        EXPECT_EQ (visual.isCabinetDrawn(), row.cabinetDrawn);
        EXPECT_EQ (visual.isMicrophoneDrawn(), row.micDrawn);
        EXPECT_EQ (log.messagesOf ("Cabinet Visual").size(), row.logLines);
    }
}

TEST_F (TorVanVisualTest, OneDiceButtonPerViewAndOnlyWhileTheSettingIsOn)
{
    ScopedSettings settings;

    struct Row { int product, range, channel; bool shown; };
    const Row rows[] { { 144, 0, 1, true }, { 128, 21, 1, false }, { 128, 21, 2, true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.product) + " channel " + juce::String (row.channel));
        OfflineConnection offline (row.product, row.range);
        TorVanVisual visual (offline.connection, row.channel, row.channel == 2, row.channel == 1);
        visual.setSize (400, 200);
        EXPECT_EQ (visual.randomButton.isVisible(), row.shown);

        settings.settings.setValue (SettingsKeys::showRandomButtons, false);
        offline.connection.sendSystemChange();
        ChangeCounter::pump();
        EXPECT_FALSE (visual.randomButton.isVisible());

        settings.settings.setValue (SettingsKeys::showRandomButtons, true);
        offline.connection.sendSystemChange();
        ChangeCounter::pump();
        EXPECT_EQ (visual.randomButton.isVisible(), row.shown);
    }
}

// Draws a few cabinets and microphones, each kept in the shots folder
// as cabinet-visual-<product>-<cabinet>-<microphone>.png.
TEST_F (TorVanVisualTest, DrawsTheGradientFloorCabinetAndMicrophone)
{
    struct Row { int product, range, cabinet, microphone, axis; bool twoChannelLayout; };
    const Row rows[] {
        { 144, 0, 0, 0, 0, false },     // DI
        { 144, 0, 12, 2, 0, false },    // 2x12 open back, 67
        { 144, 0, 21, 0, 1, false },    // 4x12 oversized, 57 off axis
        { 128, 21, 16, 5, 0, true },    // 4x10, 160, beside another channel
        { 144, 0, 30, 1, 0, false },    // past the list: the stack in the whole area, 421
    };

    for (const auto& row : rows)
    {
        const auto name = "cabinet-visual-" + juce::String (row.product) + "-" + juce::String (row.cabinet)
                          + "-" + juce::String (row.microphone) + ".png";
        SCOPED_TRACE (name);
        OfflineConnection offline (row.product, row.range);
        auto& c = offline.connection;
        setCab (c, 0, row.cabinet);
        setCab (c, 1, row.microphone);
        setCab (c, 2, row.axis);

        TorVanVisual visual (c, 1, row.twoChannelLayout, true);
        visual.setSize (640, 320);
        const auto image = PixelProbe::snapshot (visual);
        PixelProbe::keep (image, name);

        const auto& layout = visual.getLayout();
        EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (2, 1), juce::Colour (0xff231f20)));
        EXPECT_TRUE (PixelProbe::isNear (image.getPixelAt (2, 318), juce::Colour (0xff575556)));
        // White floor line at the left edge, three quarters down.
        EXPECT_TRUE (PixelProbe::anyInArea (image, { 0, 238, 4, 4 }, [] (juce::Colour px) { return PixelProbe::isWhitish (px); }));
        // White cabinet lines inside the cabinet's rectangle.
        EXPECT_TRUE (PixelProbe::anyInArea (image, layout.cabinetArea.toNearestInt(), [] (juce::Colour px) { return PixelProbe::isWhitish (px); }));
        // The microphone's grey lines, unless there is no cabinet.
        EXPECT_EQ (visual.isMicrophoneDrawn(), row.cabinet != 0);
        if (row.cabinet != 0)
        {
            const auto grey = [] (juce::Colour px) { return PixelProbe::isNear (px, juce::Colour (0xffb6b6b6), 4); };
            EXPECT_TRUE (PixelProbe::anyInArea (image, layout.micArea.toNearestInt().getIntersection (image.getBounds()), grey));
        }
    }
}
} // namespace torVanVisualTests
