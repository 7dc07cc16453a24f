/*
 * Tests the random-selection wrapper: where its button sits, which tooltip it picks, how it shows
 * or hides the button when the system parameters broadcast, and that it stops listening once
 * destroyed. A standalone connection with no device is the plain case; a simulated rig supplies a
 * connected model. Change broadcasts are delivered later, so each test pumps pending messages
 * before checking.
 */
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "widgets/RandomWrapper.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/ScopedSettings.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace randomWrapperTests
{

namespace
{
    // Delivers queued change messages, so the wrapper's listener has run before the next check.
    void pump() { UiTestHelpers::deliverPending(); }

    struct Standalone
    {
        // Declared before the connection, so the table is already built when the connection is
        // given it.
        DeviceTable table;
        AmpConnection connection { table };
    };
}

TEST (RandomWrapper, ButtonSitsInATopCorner)
{
    Standalone link;
    RandomWrapper right (true, link.connection);
    right.setSize (50, 100);
    // The right-hand button sits at width minus 50 (a 20 margin plus the 30 button): 50 - 50 = 0
    // here, 400 - 50 = 350 below; the left one sits at x = 20.
    EXPECT_EQ (right.randomButton.getBounds(), juce::Rectangle<int> (0, 10, 30, 30));
    right.setSize (400, 100);
    EXPECT_EQ (right.randomButton.getBounds(), juce::Rectangle<int> (350, 10, 30, 30));

    RandomWrapper left (false, link.connection);
    left.setSize (400, 100);
    EXPECT_EQ (left.randomButton.getBounds(), juce::Rectangle<int> (20, 10, 30, 30));

    EXPECT_TRUE (right.randomButton.isVisible());
    EXPECT_EQ (right.randomButton.getParentComponent(), &right);
    EXPECT_TRUE (right.randomButton.getNormalImage().isValid());
    EXPECT_EQ (right.randomButton.getNormalImage().getWidth(), right.randomButton.getNormalImage().getHeight());
}

TEST (RandomWrapper, TooltipFollowsTheFamilyConnectedAtConstruction)
{
    Standalone link;
    RandomWrapper before (true, link.connection);
    EXPECT_EQ (before.randomButton.getTooltip(), UiStrings::randomSelection);

    SimulatedRig rig;
    rig.plug (128);
    rig.start();
    // The tooltip is chosen when the wrapper is built, so the rig must report its model first.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));
    RandomWrapper cab (true, rig.connection);
    EXPECT_EQ (cab.randomButton.getTooltip(), UiStrings::randomCabMic);
}

TEST (RandomWrapper, SystemListBroadcastsShowOrHideTheButtonBySetting)
{
    ScopedSettings settings;
    Standalone link;
    RandomWrapper wrapper (true, link.connection);

    settings.settings.setValue (SettingsKeys::showRandomButtons, false);
    link.connection.sendChangeMessage();          // the connection's own broadcast changes nothing
    pump();
    EXPECT_TRUE (wrapper.randomButton.isVisible());

    link.connection.getSystemParams().sendChangeMessage();
    pump();
    EXPECT_FALSE (wrapper.randomButton.isVisible());

    settings.settings.setValue (SettingsKeys::showRandomButtons, true);
    link.connection.getSystemParams().sendChangeMessage();
    pump();
    EXPECT_TRUE (wrapper.randomButton.isVisible());
}

TEST (RandomWrapper, LeavesTheListenerListsWhenDestroyed)
{
    Standalone link;
    {
        RandomWrapper wrapper (true, link.connection);
    }
    // A broadcast after the wrapper is gone reaches nobody (no dangling listener).
    link.connection.getSystemParams().sendChangeMessage();
    link.connection.sendChangeMessage();
    pump();
    // Passing means the broadcasts and the pump above ran without touching the destroyed wrapper.
    SUCCEED();
}
} // namespace randomWrapperTests
