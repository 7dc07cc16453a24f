#include "editor/TorvanBias.h"

#include "device/state/AmpConnection.h"
#include "rigs/OfflineConnection.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torvanBiasTests
{

namespace
{
    void pump() { UiTestHelpers::deliverPending(); }

    size_t pollsSent (const OfflineConnection& link)
    {
        size_t polls = 0;
        for (const auto& s : link.sender.all())
            if (s.message[0] == 0x08 && s.message[1] == 0 && s.message[2] == 0 && s.message[3] == 6)
                ++polls;
        return polls;
    }

    void deviceReportsBias (OfflineConnection& link, int value)
    {
        link.connection.getSystemParams().setValue (3, (unsigned char) value, true);
        pump();
    }
}

TEST (TorvanBias, PollsOnlyWhileShownAndOnlyAProductWithABiasReadout)
{
    OfflineConnection link (128, 10);
    TorvanBias bias (link.connection);
    EXPECT_FALSE (bias.isPolling());
    pump();
    EXPECT_EQ (pollsSent (link), 0u);

    const auto handshake = link.sentCount();
    bias.setVisible (true);
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return pollsSent (link) >= 3; }));
    // Nothing but polls goes out.
    EXPECT_EQ (pollsSent (link), link.sentCount() - handshake);

    // Closing stops the polling at once; opening again restarts it.
    bias.setVisible (false);
    const auto afterClose = pollsSent (link);
    EXPECT_FALSE (bias.isPolling());   // no tick can come any more
    pump();
    EXPECT_EQ (pollsSent (link), afterClose);
    bias.setVisible (true);
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return pollsSent (link) > afterClose; }));
    bias.setVisible (false);

    // Another product: the timer runs while shown, but nothing is sent.
    OfflineConnection amp (1, 100);
    TorvanBias other (amp.connection);
    const auto before = amp.sentCount();
    other.setVisible (true);
    EXPECT_TRUE (other.isPolling());
    // A bias window of the first product opened after it polls at the same
    // interval: once that one has polled twice, this one has ticked.
    const auto polled = pollsSent (link);
    bias.setVisible (true);
    UiTestHelpers::waitFor ("two polls of a window opened later", [&] { return pollsSent (link) >= polled + 2; });
    bias.setVisible (false);
    pump();
    EXPECT_EQ (amp.sentCount(), before);
}

TEST (TorvanBias, BarColourFollowsTheReportedBias)
{
    OfflineConnection link (128, 10);
    TorvanBias bias (link.connection);

    struct Case { int reported; double shown; juce::uint32 colour; };
    const Case cases[] = {
        { 18, 18.0, 0xff6495ed }, { 19, 19.0, 0xff3cb371 }, { 24, 24.0, 0xff3cb371 }, { 25, 25.0, 0xffd80a2e },
        { 0, 0.0, 0xff6495ed }, { 60, 40.0, 0xffd80a2e },    // above the range fills the bar
    };
    for (const auto& c : cases)
    {
        deviceReportsBias (link, c.reported);
        EXPECT_EQ (bias.biasBar.getValue(), c.shown) << c.reported;
        EXPECT_EQ (bias.biasBar.findColour (juce::Slider::trackColourId).getARGB(), c.colour) << c.reported;
    }

    // The user cannot move it.
    bool self = true, children = true;
    bias.biasBar.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    // Without a model reports do not move it.
    link.connection.disconnected();
    pump();
    deviceReportsBias (link, 20);
    EXPECT_EQ (bias.biasBar.getValue(), 40.0);
}
} // namespace torvanBiasTests
