/*
 * Tests the two test screens and their layout against a recording offline connection. Each
 * test-mode button is clicked, and the message loop is pumped until its toggle flips. Each click
 * must add exactly one recorded message, whose bytes are then checked. A connection over a bare
 * table checks a screen with no device. Faked system-value reports check which products the
 * two-channel screen follows, and the layout test checks rectangles at fixed sizes.
 */
#include "base/Crc16Xmodem.h"
#include "device/link/DeviceMessages.h"
#include "support/BrellmorTest.h"
#include "support/DovaneTest.h"
#include "rigs/OfflineConnection.h"
#include "rigs/UiTestHelpers.h"
#include "support/model/TestScreenLayout.h"
#include "rigs/DeviceReports.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace testScreensTests
{

using namespace UiTestHelpers;

namespace
{
    // Clicks a toggle button and waits for the click to have been handled.
    void clickAndWait (juce::Button& button)
    {
        // triggerClick is handled asynchronously, so the state is read first and the loop is
        // pumped until it changes. Only then is it sound to count sent messages.
        const auto before = button.getToggleState();
        button.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return button.getToggleState() != before; }));
    }

    // A table and connection with no messager, sender or identified model, used for a screen with
    // no device.
    struct BareConnection
    {
        DeviceTable table;
        AmpConnection connection { table };
    };
}

// Each switch of "Test Mode" sends one test command carrying the new state,
// its fixed bytes and a CRC over bytes 4 to 63 (the simulated device the
// messages are replayed to checks the CRC too).
TEST (DovaneTest, TestModeSendsOneTestCommandPerSwitch)
{
    OfflineConnection link (128, 10);
    DovaneTest screen (link.connection);

    // Switching on, off and on again checks that each message carries the new state rather than a
    // fixed value.
    for (const int expected : { 1, 0, 1 })
    {
        SCOPED_TRACE (expected);
        const auto first = link.sentCount();
        clickAndWait (screen.getTestModeButton());
        const auto sent = link.sender.all();
        // Exactly one new message per click, so either a second send or no send fails here.
        ASSERT_EQ (sent.size(), first + 1);

        const auto& m = sent.back().message;
        EXPECT_EQ (sent.back().length, 64);
        EXPECT_EQ (m[0], 0x0E);
        EXPECT_EQ (m[3], 4);
        EXPECT_EQ (m[4], expected);
        EXPECT_EQ (m[5], DeviceMessageConstants::testTrailer[0]);
        EXPECT_EQ (m[6], DeviceMessageConstants::testTrailer[1]);
        EXPECT_EQ (m[7], DeviceMessageConstants::testTrailer[2]);
        // The CRC sits big-endian in bytes 1 and 2. A high byte 0x12 and a low byte 0x34 read back
        // as 0x1234.
        EXPECT_EQ ((m[1] << 8) | m[2], crc16Xmodem (m.data() + 4, 60));
    }
}

TEST (BrellmorTest, TestModeSetsCabinetParameter28)
{
    OfflineConnection link (144, 0);
    BrellmorTest screen (link.connection);

    // Besides the message, the connection's own cabinet value must follow each click.
    for (const int expected : { 1, 0 })
    {
        SCOPED_TRACE (expected);
        const auto first = link.sentCount();
        clickAndWait (screen.getTestModeButton());
        const auto sent = link.sender.all();
        ASSERT_EQ (sent.size(), first + 1);
        const auto& m = sent.back().message;
        EXPECT_EQ (m[0], DeviceOpcodes::MSG_CAB_PARAMS);
        EXPECT_EQ (m[1], BrellmorTest::testModeCabParameter);
        EXPECT_EQ (m[3], 1);
        EXPECT_EQ (m[4], expected);
        // The value is read back from the connection itself, not only from the message.
        EXPECT_EQ (link.connection.getCabValue (BrellmorTest::testModeCabParameter), expected);
    }
}

TEST (BrellmorTest, WithoutADeviceIndicatorZeroIsOnAndNoIndicatorIsPlaced)
{
    BareConnection bare;
    BrellmorTest screen (bare.connection);

    // Without a device, the screen still takes a size of 600 by 800.
    EXPECT_EQ (screen.getWidth(), 600);
    EXPECT_EQ (screen.getHeight(), 800);
    EXPECT_TRUE (screen.getIndicator (0).getToggleState());
    for (int i = 0; i < 3; ++i)
    {
        // Each of the three indicators has empty bounds and takes no clicks, so none can be seen
        // or pressed.
        EXPECT_TRUE (screen.getIndicator (i).getBounds().isEmpty()) << i;
        bool clicks = true, childClicks = true;
        screen.getIndicator (i).getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks) << i;
    }
    EXPECT_EQ (screen.getCaption (0).getText(), "RANGE: ");

    // Clicking the test switch without a device sends nothing and breaks nothing.
    clickAndWait (screen.getTestModeButton());
}

// Only a connected product 128 moves the screen's readings.
TEST (DovaneTest, FollowsTheSystemValuesOnlyOfTheTwoChannelProduct)
{
    struct Case { int product, range; bool follows; };
    // Product 128 with range 10 is expected to follow the reports, while 144 and 1 must not.
    for (const auto& c : { Case { 128, 10, true }, Case { 144, 0, false }, Case { 1, 15, false } })
    {
        SCOPED_TRACE (c.product);
        OfflineConnection link (c.product, c.range);
        // Set before the screen is built, so the check below can see the constructor clear it.
        link.connection.setTestApplication (true);
        DovaneTest screen (link.connection);
        EXPECT_FALSE (link.connection.isTestApplication()) << "the screen clears the flag when it is built";

        const auto voiceBefore = screen.getVoiceLabel().getText();
        const unsigned char values[] { 2, 5, 17, 99 };   // channel, voice, bias, reverb
        // Set again before the report, so only the product decides whether the screen follows.
        link.connection.setTestApplication (true);
        DeviceReports::systemValues (link.connection, 1, 4, values);
        UiTestHelpers::deliverPending();

        if (c.follows)
        {
            EXPECT_EQ (screen.getChannelLabel().getText(), "CHANNEL:\t 2");
            EXPECT_EQ (screen.getVoiceLabel().getText(), "VOICE:\t 5");
            EXPECT_EQ (screen.getBiasBar().getValue(), 17.0);
            EXPECT_EQ (screen.getReverbKnob().getValue(), 99.0);
            EXPECT_TRUE (screen.isPolling());
        }
        else
        {
            EXPECT_EQ (screen.getVoiceLabel().getText(), voiceBefore);
            EXPECT_EQ (screen.getBiasBar().getValue(), 30.0) << "64 asked at construction, held at the top of 0..30";
            EXPECT_FALSE (screen.isPolling());
        }
        link.connection.setTestApplication (false);
    }
}

TEST (TestScreenLayout, PlacesTheControlsOfBothScreens)
{
    // Rows are 50 high, starting at y 100, with the caption in the left 300 pixels and the value
    // in the right. Row 2 therefore starts at y 100 + 2 × 50 = 200.
    const auto one = TestScreenLayout::oneChannel (600, 800, 3);
    EXPECT_EQ (one.rows[0].caption, juce::Rectangle<int> (0, 100, 300, 50));
    EXPECT_EQ (one.rows[2].value, juce::Rectangle<int> (300, 200, 300, 50));
    // rest = 550: 180 wide, 137 high, top 250 + 206 - 137.
    EXPECT_EQ (one.testMode, juce::Rectangle<int> (210, 319, 180, 137));
    // The indicators share one row at y 550, each 180 wide, with the first starting at x 30 and
    // the third at x 390.
    EXPECT_EQ (one.indicators[0], juce::Rectangle<int> (30, 550, 180, 50));
    EXPECT_EQ (one.indicators[2], juce::Rectangle<int> (390, 550, 180, 50));

    // With a count of 2, the third indicator gets empty bounds.
    const auto two = TestScreenLayout::oneChannel (600, 800, 2);
    EXPECT_TRUE (two.indicators[2].isEmpty());

    // At 100 by 120 with a count of 1, the first row is 20 high and the second gets no height.
    const auto small = TestScreenLayout::oneChannel (100, 120, 1);
    EXPECT_EQ (small.rows[0].caption.getHeight(), 20);
    EXPECT_EQ (small.rows[1].caption.getHeight(), 0);

    // The two-channel layout has a 50-high title across the full width. Its rows are 40 high,
    // split at x 400 into caption and value, so row 1 starts at y 90.
    const auto dovane = TestScreenLayout::twoChannel (800, 600);
    EXPECT_EQ (dovane.title, juce::Rectangle<int> (0, 0, 800, 50));
    EXPECT_EQ (dovane.rows[1].caption, juce::Rectangle<int> (0, 90, 400, 40));
    EXPECT_EQ (dovane.rows[1].value, juce::Rectangle<int> (400, 90, 400, 40));
    // A third of the 430 pixels under the rows, inset by a tenth of it.
    EXPECT_EQ (dovane.testMode, juce::Rectangle<int> (34, 184, 332, 115));
    // Test mode, channel and reverb stay in the left half, and the patch, voice and bias controls
    // stay in the right half.
    for (auto r : { dovane.testMode, dovane.channel, dovane.reverb })
        EXPECT_LE (r.getRight(), 400);
    for (auto r : { dovane.patchCaption, dovane.patchName, dovane.voice, dovane.bias, dovane.biasCaption })
        EXPECT_GE (r.getX(), 400);
    // The bias bar is 80 wide: 320 less 120 on each side.
    EXPECT_EQ (dovane.bias.getWidth(), 320 - 2 * 120);
    EXPECT_EQ (dovane.biasCaption.getBottom(), 600);
}
} // namespace testScreensTests
