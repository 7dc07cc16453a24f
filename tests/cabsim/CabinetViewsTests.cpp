#include "cabsim/PowerAmp.h"
#include "cabsim/TorVanBrellmor.h"
#include "cabsim/TorVanDovane.h"
#include "cabsim/WindowManager.h"
#include "rigs/ChangeCounter.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/PixelProbe.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace cabinetViewsTests
{

namespace
{
    // Lets a click's slide run to its end. A slide lasts a fixed time, and a
    // slow machine (a sanitizer build, a busy one) needs longer than that to
    // show it, so this waits on the animator rather than on the clock.
    void pumpUntilSlidesEnd()
    {
        ChangeCounter::pump();
        auto& animator = juce::Desktop::getInstance().getAnimator();
        UiTestHelpers::waitFor ("the slides to end", [&animator] { return ! animator.isAnimating(); });
        ChangeCounter::pump();
    }

    class CabinetViews : public ::testing::Test
    {
    protected:
        void TearDown() override { WindowManager::deleteInstance(); }
    };

    using Bytes = std::vector<int>;

    // The first five bytes of every message sent from index first on.
    std::vector<Bytes> headsSince (const OfflineConnection& offline, size_t first)
    {
        std::vector<Bytes> heads;
        const auto all = offline.sender.all();
        for (size_t i = first; i < all.size(); ++i)
        {
            const auto& m = all[i].message;
            heads.push_back ({ m[0], m[1], m[2], m[3], m[4] });
        }
        return heads;
    }

    Bytes cabValue (int id, int value) { return { 0xA9, id, 0, 1, value }; }

    // The device's cabinet report of one value, handed to the connection.
    void deviceReports (AmpConnection& c, int id, unsigned char value)
    {
        DeviceReports::feed (c, { DeviceOpcodes::MSG_CAB_PARAMS, id, 0, 1 }, &value, 1);
        ChangeCounter::pump();
    }
}

//==============================================================================
// Each power-amp knob sends exactly its one cabinet value, and the device's
// reports move the knobs without anything going back.
TEST_F (CabinetViews, PowerAmpSendsItsValuesAndFollowsTheDevice)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;
    PowerAmp amp (c);
    amp.setSize (800, 200);

    struct Row { PowerAmp::Knob knob; int value; Bytes expected; };
    const Row rows[] { { PowerAmp::valve, 2, cabValue (9, 2) },     { PowerAmp::resonance, 4, cabValue (10, 4) },
                       { PowerAmp::presence, 1, cabValue (11, 1) }, { PowerAmp::drive, 100, cabValue (8, 100) },
                       { PowerAmp::drive, 0, cabValue (8, 0) } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.knob);
        const auto before = offline.sentCount();
        amp.knobs[(size_t) row.knob].setValue (row.value, juce::sendNotificationSync);
        EXPECT_EQ (headsSince (offline, before), std::vector<Bytes> { row.expected });
    }

    // Device reports, one above the valve knob's range.
    struct Report { int id; int value; PowerAmp::Knob knob; int shown; };
    const Report reports[] { { 9, 1, PowerAmp::valve, 1 },     { 10, 0, PowerAmp::resonance, 0 },
                             { 11, 3, PowerAmp::presence, 3 }, { 8, 77, PowerAmp::drive, 77 },
                             { 9, 5, PowerAmp::valve, 2 } };
    const auto before = offline.sentCount();
    for (const auto& r : reports)
    {
        SCOPED_TRACE (r.id);
        deviceReports (c, r.id, (unsigned char) r.value);
        EXPECT_EQ ((int) amp.knobs[(size_t) r.knob].getValue(), r.shown);
    }
    EXPECT_EQ (offline.sentCount(), before);
    EXPECT_EQ (amp.knobs[PowerAmp::drive].getTextFromValue (127.0), "10.0");
}

// The selector entries are horizontal bands in the knob's left half, the
// first at the bottom; the five-step selectors keep a margin at both ends.
TEST_F (CabinetViews, PowerAmpLabelBands)
{
    struct Row { int x, y, w, h, entries, margin, expected; };
    const Row rows[] {
        { 10, 89, 100, 90, 3, 0, 0 },   // bottom band
        { 10, 60, 100, 90, 3, 0, 0 },   // its top row
        { 10, 59, 100, 90, 3, 0, 1 },
        { 10, 0, 100, 90, 3, 0, 2 },
        { 49, 45, 100, 90, 3, 0, 1 },   // last column of the left half
        { 50, 45, 100, 90, 3, 0, -1 },  // the right half picks nothing
        { -1, 45, 100, 90, 3, 0, -1 },
        { 10, 90, 100, 90, 3, 0, -1 },  // below the knob
        // h 100: margin 11, inner 78, step 15; bands from 89 upwards.
        { 10, 88, 100, 100, 5, 11, 0 },
        { 10, 74, 100, 100, 5, 11, 0 },
        { 10, 73, 100, 100, 5, 11, 1 },
        { 10, 14, 100, 100, 5, 11, 4 },
        { 10, 13, 100, 100, 5, 11, -1 }, // above the last band (78 is not 5 x 15)
        { 10, 95, 100, 100, 5, 11, -1 }, // in the bottom margin
        { 10, 5, 100, 100, 5, 11, -1 },  // in the top margin
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (juce::String (r.x) + "," + juce::String (r.y));
        EXPECT_EQ (PowerAmp::entryAt (r.x, r.y, r.w, r.h, r.entries, r.margin), r.expected);
    }
}

TEST_F (CabinetViews, PowerAmpColumns)
{
    OfflineConnection offline (144, 0);
    PowerAmp amp (offline.connection);

    struct Row { int w, h; juce::Rectangle<int> valve, resonance, presence, drive; };
    const Row rows[] {
        // inner = 200 - 40 = 160, y0 = 20 + 8; q = 250, r = 250.
        { 1000, 200, { 18, 28, 250, 160 }, { 238, 28, 250, 160 }, { 475, 28, 250, 160 }, { 732, 44, 250, 160 } },
        // 1003: q = 250, the drive knob takes the remainder 253.
        { 1003, 200, { 18, 28, 250, 160 }, { 238, 28, 250, 160 }, { 475, 28, 250, 160 }, { 732, 44, 253, 160 } },
        // Narrower than four columns: the selectors get no width.
        { 3, 200, { 0, 28, 0, 160 }, { 0, 28, 0, 160 }, { 0, 28, 0, 160 }, { 0, 44, 3, 160 } },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.w);
        amp.setSize (r.w, r.h);
        EXPECT_EQ (amp.knobs[PowerAmp::valve].getBounds(), r.valve);
        EXPECT_EQ (amp.knobs[PowerAmp::resonance].getBounds(), r.resonance);
        EXPECT_EQ (amp.knobs[PowerAmp::presence].getBounds(), r.presence);
        EXPECT_EQ (amp.knobs[PowerAmp::drive].getBounds(), r.drive);
    }
}

//==============================================================================
TEST_F (CabinetViews, TwoChannelLayout)
{
    OfflineConnection offline (128, 21);
    TorVanDovane view (offline.connection);

    struct Row { int w, h; int topH, q; };
    const Row rows[] { { 1000, 800, 300, 250 }, { 1003, 801, 300, 250 }, { 8, 2, 0, 2 } };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.w);
        view.setSize (r.w, r.h);
        EXPECT_EQ (view.visualOne.getBounds(), juce::Rectangle<int> (0, 0, r.w / 2, r.topH));
        EXPECT_EQ (view.visualTwo.getBounds(), juce::Rectangle<int> (-1, 0, r.w / 2 + 2, r.topH));
        // The second picture shows mirrored on the right half.
        EXPECT_EQ (view.visualTwo.getBoundsInParent().getRight(), r.w);
        EXPECT_EQ (view.cabOne.getBounds(), juce::Rectangle<int> (0, r.topH, r.q, r.h - r.topH));
        EXPECT_EQ (view.cabTwo.getBounds(), juce::Rectangle<int> (r.q, r.topH, r.q, r.h - r.topH));
        EXPECT_EQ (view.room.getBounds(), juce::Rectangle<int> (2 * r.q, r.topH, r.q, r.h - r.topH));
        EXPECT_EQ (view.master.getBounds(), juce::Rectangle<int> (3 * r.q, r.topH, r.q, r.h - r.topH));
    }
}

TEST_F (CabinetViews, OneChannelLayout)
{
    OfflineConnection offline (144, 0);
    TorVanBrellmor view (offline.connection);

    struct Row { int w, h; juce::Rectangle<int> visual, amp; int stripTop, stripH, t; };
    const Row rows[] {
        // topH 240, rest 560, ampH 140, gap 7.
        { 900, 800, { 0, 0, 900, 240 }, { 0, 240, 900, 133 }, 380, 420, 300 },
        // W mod 3 columns stay uncovered.
        { 902, 800, { 0, 0, 902, 240 }, { 0, 240, 902, 133 }, 380, 420, 300 },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.w);
        view.setSize (r.w, r.h);
        EXPECT_EQ (view.visual.getBounds(), r.visual);
        EXPECT_EQ (view.powerAmp.getBounds(), r.amp);
        EXPECT_EQ (view.cab.getBounds(), juce::Rectangle<int> (0, r.stripTop, r.t, r.stripH));
        EXPECT_EQ (view.room.getBounds(), juce::Rectangle<int> (r.t, r.stripTop, r.t, r.stripH));
        EXPECT_EQ (view.master.getBounds(), juce::Rectangle<int> (2 * r.t, r.stripTop, r.t, r.stripH));
    }
}

//==============================================================================
// A connection message on the two-channel product lays the view out and
// selects the current slot again; with another product connected the view
// does nothing at all, not even a layout. Either way the room width the
// device reported is shown and not sent back.
TEST_F (CabinetViews, TwoChannelViewFollowsOnlyItsProduct)
{
    struct Row { int product, range; bool acts; };
    const Row rows[] { { 128, 21, true }, { 144, 0, false } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        OfflineConnection offline (row.product, row.range);
        auto& c = offline.connection;
        TorVanDovane view (c);
        view.setSize (1000, 800);
        ChangeCounter::pump();

        AmpConnectionTestSeam::setCurrentSlot (c, 3);
        deviceReports (c, 60, 2);
        view.room.widthSelector.setSelectedId (1, juce::dontSendNotification);
        view.cabOne.setBounds (0, 0, 1, 1);

        const auto before = offline.sentCount();
        c.sendChangeMessage();
        ChangeCounter::pump();

        EXPECT_EQ (view.cabOne.getWidth() == 250, row.acts);
        EXPECT_EQ (view.room.widthSelector.getSelectedId(), 3);
        EXPECT_EQ (view.visualOne.isTwoChannelLayout(), row.acts);
        // The width is shown, not echoed; the slot is selected again.
        EXPECT_EQ (offline.sentSince (before), row.acts ? std::vector<std::string> { "select 3" }
                                                        : std::vector<std::string> {});
    }
}

// After a link loss during a firmware upgrade the product stays known but no
// model is: the view then selects no slot.
TEST_F (CabinetViews, TwoChannelViewSelectsNoSlotWithoutAModel)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    TorVanDovane view (c);
    view.setSize (1000, 800);
    AmpConnectionTestSeam::setCurrentSlot (c, 3);
    ChangeCounter::pump();

    c.setUpgradeRunning (true);
    c.disconnected();
    ASSERT_EQ (c.getModelRecord(), nullptr);
    ASSERT_EQ (c.getTraits().cabinetChannels, 2);

    const auto before = offline.sentCount();
    c.sendChangeMessage();
    ChangeCounter::pump();
    EXPECT_EQ (offline.sentSince (before), std::vector<std::string> {});
    c.setUpgradeRunning (false);
}

// Every connection message re-initialises the one-channel view, whatever is
// connected; the room width is shown, not sent back.
TEST_F (CabinetViews, OneChannelViewReinitialisesOnEveryConnectionMessage)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;
    TorVanBrellmor view (c);
    view.setSize (900, 800);
    ChangeCounter::pump();

    deviceReports (c, 60, 1);
    view.powerAmp.setVisible (false);
    view.visual.setTwoChannelLayout (true);
    view.room.widthSelector.setSelectedId (3, juce::dontSendNotification);

    const auto before = offline.sentCount();
    c.sendChangeMessage();
    ChangeCounter::pump();

    EXPECT_TRUE (view.powerAmp.isVisible());
    EXPECT_FALSE (view.visual.isTwoChannelLayout());
    EXPECT_EQ (view.room.widthSelector.getSelectedId(), 2);
    EXPECT_EQ (offline.sentCount(), before);

    PixelProbe::keep (PixelProbe::snapshot (view), "one-channel-view.png");
}

//==============================================================================
// The EQ buttons open their equaliser over the pictures (at most one on),
// the same button again or the cross closes it; nothing reaches the device.
TEST_F (CabinetViews, TwoChannelEqualiserSlidesInAndOut)
{
    OfflineConnection offline (128, 21);
    auto& c = offline.connection;
    TorVanDovane view (c);
    view.setSize (1000, 800);
    c.sendChangeMessage();
    ChangeCounter::pump();
    const auto before = offline.sentCount();

    auto press = [] (juce::Button& b) { b.triggerClick(); pumpUntilSlidesEnd(); };

    struct Row { const char* what; juce::Button* button; int channel; bool one, two, master; };
    const Row rows[] {
        { "cab one", &view.cabOne.eqButton, 1, true, false, false },
        { "master while cab one shows", &view.master.eqButton, 3, false, false, true },
        { "cab two", &view.cabTwo.eqButton, 2, false, true, false },
        { "cab two again", &view.cabTwo.eqButton, 0, false, false, false },
        { "master", &view.master.eqButton, 3, false, false, true },
        { "the cross", &view.equaliser.dismissButton, 0, false, false, false },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.what);
        press (*r.button);
        const bool open = r.channel != 0;
        EXPECT_EQ (view.equaliser.isVisible(), open);
        EXPECT_EQ (view.visualOne.isVisible(), ! open);
        EXPECT_EQ (view.visualTwo.isVisible(), ! open);
        EXPECT_EQ (view.cabOne.isEqButtonOn(), r.one);
        EXPECT_EQ (view.cabTwo.isEqButtonOn(), r.two);
        EXPECT_EQ (view.master.isEqButtonOn(), r.master);
        EXPECT_FALSE (view.equaliser.isDismissOn());
        if (open)
        {
            EXPECT_EQ (view.equaliser.getChannel(), r.channel);
            EXPECT_EQ (view.equaliser.getBounds(), juce::Rectangle<int> (0, 0, 1000, 300));
        }
        else
        {
            EXPECT_LT (view.equaliser.getBottom(), 300);
        }
    }
    EXPECT_EQ (offline.sentCount(), before);

    // On a connection message it goes at once, with no sliding.
    press (view.cabOne.eqButton);
    ASSERT_TRUE (view.equaliser.isVisible());
    c.sendChangeMessage();
    ChangeCounter::pump();
    EXPECT_FALSE (view.equaliser.isVisible());
}

TEST_F (CabinetViews, OneChannelMasterEqualiserSlidesInAndOut)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;
    TorVanBrellmor view (c);
    view.setSize (900, 800);
    c.sendChangeMessage();
    ChangeCounter::pump();
    EXPECT_EQ (view.equaliser.getChannel(), 3);
    EXPECT_FALSE (view.equaliser.isVisible());
    const auto before = offline.sentCount();

    auto press = [] (juce::Button& b) { b.triggerClick(); pumpUntilSlidesEnd(); };

    struct Row { const char* what; juce::Button* button; bool open; };
    const Row rows[] { { "EQ on", &view.master.eqButton, true },    { "EQ off", &view.master.eqButton, false },
                       { "EQ on again", &view.master.eqButton, true }, { "the cross", &view.equaliser.dismissButton, false } };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.what);
        press (*r.button);
        EXPECT_EQ (view.equaliser.isVisible(), r.open);
        EXPECT_EQ (view.visual.isVisible(), ! r.open);
        EXPECT_EQ (view.master.isEqButtonOn(), r.open);
        EXPECT_FALSE (view.equaliser.isDismissOn());
        EXPECT_EQ (view.equaliser.getChannel(), 3);
        if (r.open)
            EXPECT_EQ (view.equaliser.getBounds(), juce::Rectangle<int> (0, 0, 900, 240));
    }
    EXPECT_EQ (offline.sentCount(), before);

    press (view.master.eqButton);
    PixelProbe::keep (PixelProbe::snapshot (view), "one-channel-view-eq.png");
    c.sendChangeMessage();
    ChangeCounter::pump();
    EXPECT_FALSE (view.equaliser.isVisible());
}
} // namespace cabinetViewsTests
