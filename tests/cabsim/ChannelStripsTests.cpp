/*
 * Checks the cabinet simulator's channel strips (cabinet, room and master) against a connection,
 * reading only what leaves it and what the strips show. The first test plugs a simulated device
 * for each product, drives every control in a fixed order, and compares the exact cabinet messages
 * the device receives. The other tests use an offline connection: the layout follows the product,
 * device values reach the controls without being echoed, zeroing and typed levels land on known
 * positions, and the EQ icon's colour tracks the bypass byte. After each action the tests pump the
 * message loop before checking, because strips react to change messages and clicks asynchronously.
 */
#include "cabsim/CabStrip.h"
#include "cabsim/MasterStrip.h"
#include "cabsim/RoomStrip.h"
#include "cabsim/WindowManager.h"
#include "rigs/ChangeCounter.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace channelStripsTests
{

namespace
{
    // After every test the WindowManager singleton is deleted, so no instance built during one
    // test is carried into the next.
    class ChannelStrips : public ::testing::Test
    {
    protected:
        void TearDown() override { WindowManager::deleteInstance(); }
    };

    // Product 144 maps to 0 and every other product to 21; the result is passed with the product
    // wherever a device or an offline connection is made.
    constexpr int rangeOf (int productId) { return productId == 144 ? 0 : 21; }

    using Bytes = std::vector<int>;

    // The first five bytes of every message the device got from index first on.
    std::vector<Bytes> headsSince (const sim::SimulatedDevice& device, size_t first)
    {
        // Copies the received list once and walks it from index first; if first is at or past the
        // end, the result is empty. Every message read must hold at least five values.
        std::vector<Bytes> heads;
        const auto all = device.received();
        for (size_t i = first; i < all.size(); ++i)
            heads.push_back ({ all[i].message[0], all[i].message[1], all[i].message[2], all[i].message[3], all[i].message[4] });
        return heads;
    }

    // Builds the expected head of a cabinet message; for example, cabValue (3, 100) gives { 0xA9,
    // 3, 0, 1, 100 }.
    Bytes cabValue (int id, int value) { return { 0xA9, id, 0, 1, value }; }
}

//==============================================================================
// Against the simulated device: every strip control sends exactly its one
// cabinet value (0xA9, id, 0, 1, value), on both cabinet simulators.
TEST_F (ChannelStrips, EachControlSendsItsCabinetValue)
{
    // Rows marked twoChannelOnly run only on product 128, so channel two is exercised only there.
    for (int product : { 128, 144 })
    {
        SCOPED_TRACE (product);
        SimulatedRig rig;
        auto device = rig.plug (product, rangeOf (product));
        rig.start();
        auto& c = rig.connection;
        // The strips are built only after the connection has a model record and the patch list
        // matches the device, which is what the predicate waits for.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

        CabStrip one (c, "CAB ONE", 1, product == 128);
        CabStrip two (c, "CAB TWO", 2, true);
        RoomStrip room (c, "Room");
        MasterStrip master (c, "Master");
        // The casts give the initializer list one element type; the size lets each strip lay out
        // its controls.
        for (juce::Component* s : { (juce::Component*) &one, (juce::Component*) &two, (juce::Component*) &room, (juce::Component*) &master })
            s->setSize (120, 600);
        c.sendChangeMessage();
        ChangeCounter::pump();   // the width selector's first selection settles

        // expected lists the message heads in the order they must arrive; an empty difference or
        // an extra message fails the comparison.
        struct Row { const char* what; std::function<void()> act; std::vector<Bytes> expected; bool twoChannelOnly; };
        // The rows are order dependent: solo toggles from its previous state, and the master mute
        // rows rely on the fader having been set to 90 just before. The channel one controls use
        // ids 3 to 6, channel two 31 to 34, the room 57 to 60, and the master level 65; choosing
        // width item 3 is expected to send the value 2.
        const std::vector<Row> rows {
            { "level one", [&] { one.fader.setValue (100, juce::sendNotificationSync); }, { cabValue (3, 100) }, false },
            { "pan one", [&] { one.panSlider.setValue (20, juce::sendNotificationSync); }, { cabValue (4, 20) }, true },
            { "solo one on", [&] { one.soloButton.triggerClick(); }, { cabValue (5, 1) }, false },
            { "solo one off", [&] { one.soloButton.triggerClick(); }, { cabValue (5, 0) }, false },
            { "mute one on", [&] { one.muteButton.triggerClick(); }, { cabValue (6, 1) }, false },
            { "level two", [&] { two.fader.setValue (12, juce::sendNotificationSync); }, { cabValue (31, 12) }, true },
            { "pan two", [&] { two.panSlider.setValue (127, juce::sendNotificationSync); }, { cabValue (32, 127) }, true },
            { "solo two", [&] { two.soloButton.triggerClick(); }, { cabValue (33, 1) }, true },
            { "mute two", [&] { two.muteButton.triggerClick(); }, { cabValue (34, 1) }, true },
            { "room level", [&] { room.fader.setValue (70, juce::sendNotificationSync); }, { cabValue (57, 70) }, false },
            { "room solo", [&] { room.soloButton.triggerClick(); }, { cabValue (58, 1) }, false },
            { "room mute", [&] { room.muteButton.triggerClick(); }, { cabValue (59, 1) }, false },
            { "room width", [&] { room.widthSelector.setSelectedId (3, juce::sendNotificationSync); }, { cabValue (60, 2) }, false },
            { "master level", [&] { master.fader.setValue (90, juce::sendNotificationSync); }, { cabValue (65, 90) }, false },
            // The master mute is level 0, unmuting the fader position again.
            { "master mute on", [&] { master.muteButton.triggerClick(); }, { cabValue (65, 0) }, false },
            { "master mute off", [&] { master.muteButton.triggerClick(); }, { cabValue (65, 90) }, false },
            { "master mute on again", [&] { master.muteButton.triggerClick(); }, { cabValue (65, 0) }, false },
            // Moving the fader while muted unmutes: the level goes twice.
            { "master level while muted", [&] { master.fader.setValue (80, juce::sendNotificationSync); },
              { cabValue (65, 80), cabValue (65, 80) }, false },
        };

        for (const auto& row : rows)
        {
            if (row.twoChannelOnly && product != 128)
                continue;

            SCOPED_TRACE (row.what);
            // Only the messages after this count are compared, so earlier rows and startup traffic
            // are ignored.
            const auto before = device->receivedCount();
            row.act();
            ChangeCounter::pump();   // triggerClick is asynchronous
            ASSERT_TRUE (device->waitForReceived (before + row.expected.size(), TestTime::limitMs()));
            // A second pump lets any further queued send happen before the comparison, so a
            // surplus message shows up as a mismatch.
            ChangeCounter::pump();
            EXPECT_EQ (headsSince (*device, before), row.expected);
        }

        // After the last row the master is unmuted at 80, and channel one's level still holds the
        // 100 sent in the first row.
        EXPECT_FALSE (master.muteButton.getToggleState());
        EXPECT_EQ (device->cabinetValue (65), 80);
        EXPECT_EQ (device->cabinetValue (3), 100);

        // Snapshots are kept under names that include the product; 144 keeps the cabinet and
        // master strips, 128 the cabinet and room strips.
        if (product == 144)
        {
            PixelProbe::keep (PixelProbe::snapshot (one), "cab-strip-144.png");
            PixelProbe::keep (PixelProbe::snapshot (master), "master-strip-144.png");
        }
        else
        {
            PixelProbe::keep (PixelProbe::snapshot (one), "cab-strip-128.png");
            PixelProbe::keep (PixelProbe::snapshot (room), "room-strip-128.png");
        }
    }
}

TEST_F (ChannelStrips, StripsFollowTheProductAndTheCabinetList)
{
    struct Row { int product; bool fullSize, panAndEqShown; juce::String title; };
    const Row rows[] { { 128, true, true, "CAB ONE" }, { 144, false, false, "CAB" } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        OfflineConnection offline (row.product, rangeOf (row.product));
        auto& c = offline.connection;

        CabStrip strip (c, "CAB ONE", 1, row.product == 128);
        MasterStrip master (c, "MASTER");
        strip.setSize (120, 600);
        // Before any connection message: full proportions, no pan, no EQ.
        EXPECT_TRUE (strip.isFullSize());
        EXPECT_FALSE (strip.panSlider.isVisible());
        EXPECT_FALSE (strip.eqButton.isVisible());

        c.sendChangeMessage();
        ChangeCounter::pump();
        EXPECT_EQ (strip.isFullSize(), row.fullSize);
        EXPECT_EQ (strip.panSlider.isVisible(), row.panAndEqShown);
        EXPECT_EQ (strip.eqButton.isVisible(), row.panAndEqShown);
        // The lower control area is laid out only on a full-size strip and is empty otherwise.
        EXPECT_EQ (strip.getBaseLayout().lowerControlArea.isEmpty(), ! row.fullSize);

        // The device's values reach the controls without being sent back.
        const auto sent = offline.sentCount();
        // Values are written straight into the cabinet parameters, as a device report would be;
        // the unchanged sentCount below shows none of them goes back out.
        c.getCabinetParams().setValue (3, 31, false);
        c.getCabinetParams().setValue (5, 1, false);
        c.getCabinetParams().setValue (65, 105, true);
        ChangeCounter::pump();
        EXPECT_EQ ((int) strip.fader.getValue(), 31);
        // A raw fader value of 31 reads as -6.0 dB, and the master's 105 reads as 0.0 dB.
        EXPECT_EQ (strip.fader.getTextFromValue (strip.fader.getValue()), "-6.0 dB");
        EXPECT_TRUE (strip.soloButton.getToggleState());
        EXPECT_EQ (master.fader.getTextFromValue (master.fader.getValue()), "0.0 dB");
        EXPECT_EQ (offline.sentCount(), sent);
    }
}

TEST_F (ChannelStrips, ZeroFaderAndTheMasterStripsButtons)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    CabStrip strip (c, "CAB ONE", 1, true);
    MasterStrip master (c, "MASTER");
    RoomStrip room (c, "ROOM");
    ChangeCounter::pump();   // the width selector's first selection settles

    // No solo button among the master strip's children.
    EXPECT_EQ (master.soloButton.getParentComponent(), nullptr);
    // The cabinet strip, unlike the master, has its solo button as a child.
    EXPECT_EQ (strip.soloButton.getParentComponent(), &strip);

    struct Row { TorVanChannelStrip* s; int zero; juce::String text; };
    // Each strip's zero position: 63 for the cabinet and room faders and 105 for the master, all
    // displayed as 0.0 dB.
    const Row rows[] { { &strip, 63, "0.0 dB" }, { &room, 63, "0.0 dB" }, { &master, 105, "0.0 dB" } };
    for (const auto& row : rows)
    {
        // The fader is moved to 10 without notification, so the baseline count excludes it and
        // zeroFader must account for exactly one send.
        row.s->fader.setValue (10, juce::dontSendNotification);
        const auto sent = offline.sentCount();
        row.s->zeroFader();
        ChangeCounter::pump();
        EXPECT_EQ ((int) row.s->fader.getValue(), row.zero);
        EXPECT_EQ (row.s->fader.getTextFromValue (row.zero), row.text);
        EXPECT_EQ (offline.sentCount(), sent + 1);

        // At the zero position already: nothing changes, nothing is sent.
        row.s->zeroFader();
        ChangeCounter::pump();
        EXPECT_EQ (offline.sentCount(), sent + 1);
    }

    // Typed levels: with and without the unit, clamped to the travel.
    struct Typed { const char* text; int value; };
    // With 0 dB at position 63, 3 dB is expected at 79, sixteen steps higher; 20 dB would lie past
    // the top, so it stops at 127.
    for (const auto& t : { Typed { "3 dB", 79 }, Typed { "3dB", 79 }, Typed { "3", 79 }, Typed { "20", 127 } })
    {
        // The parsed value is set without notification, so only the text conversion and clamping
        // are being checked.
        strip.fader.setValue (strip.fader.getValueFromText (t.text), juce::dontSendNotification);
        EXPECT_EQ ((int) strip.fader.getValue(), t.value) << t.text;
    }

    EXPECT_EQ (strip.panSlider.getTextFromValue (0), "1.0L");
    // Position 0 reads fully left, and position 64 reads as 0.0R.
    EXPECT_EQ (strip.panSlider.getTextFromValue (64), "0.0R");
}

//==============================================================================
// A channel's EQ icon is drawn white while its equaliser works and grey while
// it is bypassed, whatever the toggle: each step below changes one of the two
// (a device report of the bypass byte, a click, or the view turning the
// toggle quietly), and the icon drawn after it must match the bypass.
TEST_F (ChannelStrips, EqIconIsDrawnFromTheBypassAtEveryChangeOfTheToggleOrTheBypass)
{
    for (int channel : { 1, 2 })
    {
        SCOPED_TRACE (channel);
        OfflineConnection offline (128, 21);
        auto& c = offline.connection;
        CabStrip strip (c, channel == 1 ? "CAB ONE" : "CAB TWO", channel, true);
        strip.setSize (120, 600);
        c.sendChangeMessage();
        ChangeCounter::pump();
        ASSERT_TRUE (strip.eqButton.isVisible());

        // The bypass byte's id is 18 for channel one and 46 for channel two.
        const int bypassId = channel == 1 ? 18 : 46;
        // report returns a step that writes the bypass byte into the cabinet parameters with true
        // as the third argument; value and id are captured by copy, so each step keeps its own.
        const auto report = [&] (int value) { return [&c, bypassId, value] { c.getCabinetParams().setValue (bypassId, (unsigned char) value, true); }; };
        const auto click = [&strip] { strip.eqButton.triggerClick(); };
        // quietly changes the toggle with no notification, standing in for the view turning it.
        const auto quietly = [&strip] (bool on) { return [&strip, on] { strip.eqButton.setToggleState (on, juce::dontSendNotification); }; };

        struct Step { const char* what; std::function<void()> act; bool toggle, white; };
        // Each step starts from the state the previous one left. For example, the second step
        // opens the panel while the device is still bypassed, so the toggle is on but the icon
        // stays grey.
        const Step steps[] {
            { "device bypasses",               report (1),     false, false },
            { "panel opened while bypassed",   click,          true,  false },
            { "device un-bypasses",            report (0),     true,  true },
            { "device bypasses, panel open",   report (1),     true,  false },
            { "panel closed while bypassed",   click,          false, false },
            { "device un-bypasses, closed",    report (0),     false, true },
            { "panel opened",                  click,          true,  true },
            { "view closes the panel",         quietly (false), false, true },
            { "device bypasses again",         report (1),     false, false },
            { "view opens the panel",          quietly (true), true,  false },
        };

        for (const auto& step : steps)
        {
            SCOPED_TRACE (step.what);
            step.act();
            ChangeCounter::pump();
            // The toggle is asserted first, so a colour failure is never reported for a step whose
            // toggle went wrong.
            ASSERT_EQ (strip.eqButton.getToggleState(), step.toggle);

            // lightestIn gives the brightest level inside the EQ button's bounds. Above 0xe0
            // counts as white and below 0x70 as grey; anything in between fails both checks.
            const auto drawn = PixelProbe::lightestIn (PixelProbe::snapshot (strip), strip.eqButton.getBounds());
            if (step.white)
                EXPECT_GT (drawn, 0xe0) << "the icon should be white (active)";
            else
                EXPECT_LT (drawn, 0x70) << "the icon should be grey (bypassed)";
        }

        // The last step leaves the panel open while the device bypasses, the state the file name
        // describes.
        PixelProbe::keep (PixelProbe::snapshot (strip), "eq-icon-bypassed-open-channel-" + juce::String (channel) + ".png");
    }
}
} // namespace channelStripsTests
