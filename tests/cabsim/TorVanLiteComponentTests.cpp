#include "cabsim/TorVanLiteComponent.h"
#include "device/cabinet/TorVanLiteCoeffs.h"
#include "rigs/ChangeCounter.h"
#include "rigs/CoefficientUploads.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torVanLiteComponentTests
{

namespace
{
    constexpr int liteProduct = 18;

    void showWord (AmpConnection& c, std::array<unsigned char, 4> word)
    {
        DeviceReports::liteWord (c, word.data());
        c.sendCabinetChange();
        ChangeCounter::pump();
    }

    bool uploadDone (const sim::SimulatedDevice& device, size_t before, AmpConnection& connection)
    {
        const auto u = device.uploads();
        return u.size() > before && u.back().complete && ! connection.getMessager().isUploading();
    }
}

//==============================================================================
// Against the simulated device: each way of changing the cabinet, microphone
// or axis writes byte 0 of the lite word and uploads the 200-byte block (the
// word, then that choice's filters), which the device reassembles with its
// announced CRC. The panel takes no input until the upload is over, and the
// dice uploads once.
TEST (TorVanLiteComponent, EachChoiceSendsTheWordAndOneUpload)
{
    using namespace CoefficientUploads;

    SimulatedRig rig;
    auto device = rig.plug (liteProduct);
    rig.start();
    auto& c = rig.connection;
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    TorVanLiteComponent panel (c, false);
    panel.setSize (310, 700);
    showWord (c, { 0x00, 10, 20, 30 });

    struct Row
    {
        const char* what;
        std::function<void()> act;
        int cabinet, microphone;
        bool offAxis;
    };
    const Row rows[] {
        { "cabinet", [&] { panel.cabinetSelector.setSelectedItemIndex (6, juce::sendNotificationSync); }, 6, 0, false },
        { "microphone", [&] { panel.microphoneSelector.setSelectedItemIndex (1, juce::sendNotificationSync); }, 6, 1, false },
        { "axis", [&] { panel.offAxisButton.triggerClick(); }, 6, 1, true },
        { "microphone again", [&] { panel.microphoneSelector.setSelectedItemIndex (2, juce::sendNotificationSync); }, 6, 2, true },
        { "cabinet again", [&] { panel.cabinetSelector.setSelectedItemIndex (8, juce::sendNotificationSync); }, 8, 2, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto before = device->uploads().size();
        row.act();
        ChangeCounter::pump();
        EXPECT_FALSE (panel.isEnabled()) << "input taken during the upload";

        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return uploadDone (*device, before, rig.connection); }));
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return panel.isEnabled(); }));
        ChangeCounter::pump();

        const auto uploads = device->uploads();
        ASSERT_EQ (uploads.size(), before + 1);
        const auto& upload = uploads.back();
        EXPECT_EQ (upload.error, "");
        ASSERT_EQ (upload.data.size(), 200u);

        const auto byte0 = TorVanLiteCoeffs::packLiteByte (row.cabinet, row.microphone, row.offAxis);
        const std::vector<std::uint8_t> word { byte0, 10, 20, 30 };
        EXPECT_EQ (std::vector<std::uint8_t> (upload.data.begin(), upload.data.begin() + 4), word);
        EXPECT_EQ (device->liteWord()[0], byte0);
        EXPECT_EQ (floatsOf (upload.data, 4),
                   TorVanLiteCoeffs::selectCabMicCoefficients (row.cabinet, row.microphone, row.offAxis));
        EXPECT_TRUE (panel.isMicrophoneDrawn());
    }

    // The dice: one upload of what it shows, none from the selectors' echo.
    panel.setRandomSeed (7);
    const auto before = device->uploads().size();
    panel.randomButton.triggerClick();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return uploadDone (*device, before, rig.connection) && panel.isEnabled(); }));
    ChangeCounter::pump();
    ASSERT_EQ (device->uploads().size(), before + 1);
    EXPECT_EQ (device->uploads().back().data[0],
               TorVanLiteCoeffs::packLiteByte (panel.getSelectedCabinet(), panel.getSelectedMicrophone(), panel.isOffAxis()));
}

// The link drops in the middle of an upload: the panel takes input again,
// although neither the device's end of upload nor the engine's second change
// message follows.
TEST (TorVanLiteComponent, ComesBackWhenTheLinkDropsMidUpload)
{
    SimulatedRig rig;
    auto device = rig.plug (liteProduct);
    rig.start();
    auto& c = rig.connection;
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    TorVanLiteComponent panel (c, false);
    panel.setSize (310, 700);
    showWord (c, { 0x23, 0, 0, 0 });

    device->unplugWhen ([] (const auto& report) { return report[0] == 0xAC; });   // an upload chunk
    // The link may drop within a millisecond of the click, so whether the
    // panel is seen disabled in between is left to chance; what counts is
    // that the drop brings it back, before the engine's period would have:
    // the engine ends its period with a change message of the cabinet list,
    // the only one after the send's own, so the panel must be back while
    // the list has told of the send alone. Counted in messages, not in
    // time: however slow the machine, the period's end comes after it.
    ChangeCounter cabinetMessages (c.getCabinetParams());
    panel.offAxisButton.triggerClick();

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() == nullptr; }));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return panel.isEnabled(); }));
    // A period that ended before the panel came back has posted its message
    // by now.
    ChangeCounter::pump();
    EXPECT_EQ (cabinetMessages.calls(), 1) << "the panel came back only at the end of the engine's period";
    EXPECT_TRUE (device->uploads().empty() || ! device->uploads().back().complete);
    EXPECT_EQ (panel.getLastByte0(), 255);
}

//==============================================================================
// The device's word as the panel shows it; out-of-list fields leave their
// selector empty, and no cabinet draws the oversized 4x12 without a
// microphone. Two coalesced change messages cannot leave it disabled.
TEST (TorVanLiteComponent, ShowsTheDeviceWordAndFollowsTheUploadNotTheMessages)
{
    OfflineConnection offline (liteProduct, 40);
    auto& c = offline.connection;
    TorVanLiteComponent panel (c, false);
    panel.setSize (310, 700);

    struct Row { std::array<unsigned char, 4> word; int cabinet, microphone; bool offAxis, micDrawn; };
    const Row rows[] {
        { { 0x56, 1, 2, 3 }, 6, 1, true, true },
        { { 0x28, 4, 5, 6 }, 8, 2, false, true },
        { { 0x0c, 7, 8, 9 }, -1, 0, false, true },
        { { 0x33, 7, 8, 9 }, 3, -1, false, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE ((int) row.word[0]);
        showWord (c, row.word);
        EXPECT_EQ (panel.getSelectedCabinet(), row.cabinet);
        EXPECT_EQ (panel.getSelectedMicrophone(), row.microphone);
        EXPECT_EQ (panel.isOffAxis(), row.offAxis);
        EXPECT_EQ (panel.isMicrophoneDrawn(), row.micDrawn);
        EXPECT_TRUE (panel.isCabinetDrawn());
        EXPECT_EQ ((int) panel.highKnob.getValue(), row.word[1]);
        EXPECT_EQ ((int) panel.lowKnob.getValue(), row.word[2]);
        EXPECT_EQ ((int) panel.levelFader.getValue(), row.word[3]);
        EXPECT_EQ (panel.getLastByte0(), row.word[0]);
    }

    // A send, and the cabinet list's messages merged into one: still busy
    // while nothing has ended the upload, free once the device reports it done.
    panel.cabinetSelector.setSelectedItemIndex (2, juce::sendNotificationSync);
    c.sendCabinetChange();
    c.sendCabinetChange();
    ChangeCounter::pump();
    {
        // Past the engine's settle time, which it ends with a change message.
        ChangeCounter settled (c.getCabinetParams());
        UiTestHelpers::waitFor ("the engine's settle time to end", [&] { return settled.calls() > 0; });
        ChangeCounter::pump();
    }
    EXPECT_FALSE (panel.isEnabled());

    // The period is over: only the upload's end can free it now.
    offline.completeUpload();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return panel.isEnabled(); }));
}

// Knobs write their byte of the word, the save clears the edited marker, and
// the save button shows it in red in between.
TEST (TorVanLiteComponent, KnobsSaveAndTheEditedMarker)
{
    OfflineConnection offline (liteProduct, 40);
    auto& c = offline.connection;
    TorVanLiteComponent panel (c, false);
    panel.setSize (310, 700);
    showWord (c, { 0x01, 0, 0, 0 });

    const auto white = juce::Colours::white;
    const auto red = juce::Colour (TorVanLiteComponent::editedColour);

    struct Row { juce::Slider* knob; int position; };
    for (const auto& row : { Row { &panel.lowKnob, 2 }, Row { &panel.highKnob, 1 }, Row { &panel.levelFader, 3 } })
    {
        SCOPED_TRACE (row.knob->getName());
        row.knob->setValue (99.0, juce::sendNotificationSync);
        EXPECT_EQ (c.getLiteWord()[(size_t) row.position], 99);
        ChangeCounter::pump();
        EXPECT_EQ (panel.getSaveColour(), red);

        panel.cabinetSelector.setSelectedItemIndex (4, juce::dontSendNotification);
        panel.saveButton.triggerClick();
        ChangeCounter::pump();
        EXPECT_FALSE ((bool) c.getCabEditedValue().getValue());
        EXPECT_EQ (panel.getLastByte0(), TorVanLiteCoeffs::packLiteByte (4, 0, false));
        EXPECT_EQ (panel.getSaveColour(), white);
    }

    const auto sent = offline.sentSince();
    EXPECT_EQ (std::count (sent.begin(), sent.end(), "store-cab 0"), 3);
}

// Without a model the dice still changes what the panel shows, and nothing
// is sent.
TEST (TorVanLiteComponent, WithoutAModelTheDiceOnlyChangesThePicture)
{
    DeviceTable table;
    AmpConnection connection { table };
    TorVanLiteComponent panel (connection, false);
    panel.setSize (310, 700);
    panel.setRandomSeed (3);

    panel.randomButton.triggerClick();
    ChangeCounter::pump();
    EXPECT_GE (panel.getSelectedCabinet(), 0);
    EXPECT_GE (panel.getSelectedMicrophone(), 0);
    EXPECT_TRUE (panel.isMicrophoneDrawn());
    EXPECT_FALSE (connection.getMessager().isUploading());
    EXPECT_TRUE (panel.isEnabled());
    EXPECT_EQ (panel.getLastByte0(), 255);
}
} // namespace torVanLiteComponentTests
