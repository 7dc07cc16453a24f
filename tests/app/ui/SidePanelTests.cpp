/*
 * Tests the side panel's content, its header and the settings page, each built from
 * FakeViewSources over a connection. That connection is either a SimulatedRig's, with a simulated
 * device plugged in, or a Standalone one identified through AmpConnectionTestSeam with no device
 * behind it. The views update after messages are handled, so every check follows a pump or a
 * waitUntil. Clicks are judged by what they leave behind: entries in the fake settings map, calls
 * to the fake actions, and the change count on the connection's system list.
 */
#include "app/ui/MainComponent.h"
#include "app/ui/PellmarchSettings.h"
#include "app/ui/SidePanelContent.h"
#include "app/ui/SidePanelHeader.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/ChangeCounter.h"
#include "rigs/FakeViewSources.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace sidePanelTests
{

namespace
{
    // A connection with no device behind it, identified on demand: identify first connects it as
    // productId through the test seam, then identifies the model as rangeId.
    struct Standalone
    {
        DeviceTable table;
        // Members are built in declaration order and the connection is built over the table, so
        // the table must stay declared above it.
        AmpConnection connection { table };

        void identify (int productId, int rangeId)
        {
            AmpConnectionTestSeam::connectTo (connection, productId);
            AmpConnectionTestSeam::identifyModel (connection, rangeId);
        }
    };

    // Stops every desktop animation where it is (false: components are not moved to their end
    // positions), so no slide is still running on a panel the test is about to destroy.
    void finishAnimations()
    {
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
    }
}

TEST (SidePanelContent, IdentificationShowsModelRangeAndVersion)
{
    SimulatedRig rig;
    auto device = rig.plug (1, 60);
    FakeViewSources fake;
    // An untitled panel 310 pixels wide that slides in from the right, since positionOnLeft is
    // false.
    juce::SidePanel panel { {}, 310, false };
    SidePanelContent content (panel, fake.makeFor (rig.connection));
    content.setSize (310, 600);

    EXPECT_FALSE (content.modelCaption.isVisible());
    EXPECT_FALSE (content.modelValue.isVisible());
    EXPECT_FALSE (content.firmwareInfoButton.isVisible());
    EXPECT_TRUE (content.settingsButton.isVisible());
    EXPECT_EQ (content.settingsButton.getButtonText(), "Settings and Feedback");

    // The rig starts only after the checks above, so the hidden identity rows are seen before any
    // identification can arrive.
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return content.modelValue.isVisible(); }));
    EXPECT_EQ (content.modelValue.getText(), "QX:60VXT");
    EXPECT_EQ (content.rangeValue.getText(), "QX Series");
    ASSERT_TRUE (rig.connection.getFirmwareVersion().has_value());
    EXPECT_EQ (content.versionValue.getText(), rig.connection.getFirmwareVersion()->toString());
    EXPECT_TRUE (content.versionValue.getText().isNotEmpty());
    EXPECT_EQ (content.modelCaption.getText(), "MODEL: ");
    EXPECT_TRUE (content.firmwareInfoButton.isVisible());

    // The firmware check button asks the connection's check, in the foreground,
    // counted once the identification's own check (which may come after the
    // view shows the model) has been made.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.firmwareChecks.load() == 1; }));
    // Read only once the identification's own check has been counted, so the click below must add
    // exactly one.
    const int before = rig.firmwareChecks.load();
    content.firmwareInfoButton.triggerClick();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.firmwareChecks.load() == before + 1; }));

    // Unplugged: the identity goes away again.
    device->unplug();
    // The unplug reaches the view only after the rig reports it, so the test waits for it rather
    // than checking at once.
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! content.modelValue.isVisible(); }));
    EXPECT_FALSE (content.versionCaption.isVisible());
}

// The panel sits in a sized parent so that it has somewhere to slide. The content is given with
// false, so the panel does not own it and never deletes this stack object.
TEST (SidePanelContent, DeviceSettingsShowOnlyWithThePanel)
{
    FakeViewSources fake;
    juce::Component parent;
    parent.setSize (800, 600);
    juce::SidePanel panel { {}, 310, false };
    parent.addAndMakeVisible (panel);
    SidePanelContent content (panel, fake.make());
    panel.setContent (&content, false);

    // The panel tells when its slide has ended.
    EXPECT_FALSE (content.deviceSettings.isVisible());
    panel.showOrHide (true);
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return content.deviceSettings.isVisible(); }));
    panel.showOrHide (false);
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! content.deviceSettings.isVisible(); }));
    EXPECT_FALSE (panel.isVisible());
    // Any slide still in progress is stopped before the panel and its parent go out of scope.
    finishAnimations();
}

// In a 310-wide header the dismiss button takes x 280 to 300, a 20-pixel column over the full
// 50-pixel height.
TEST (SidePanelHeader, TitleAndButtons)
{
    FakeViewSources fake;
    int checks = 0;
    auto sources = fake.make();
    sources.actions.checkForNewVersion = [&] { ++checks; };
    juce::SidePanel panel { {}, 310, false };
    SidePanelHeader header (panel, sources);
    header.setSize (310, 50);

    EXPECT_EQ (header.headerTitle.getText(), "PELLMARCH");
    EXPECT_EQ (header.dismissButton.getBounds(), juce::Rectangle<int> (280, 0, 20, 50));
    header.infoButton.triggerClick();
    FakeViewSources::pump();
    // The version check runs only after the pump, so the count is read after it.
    EXPECT_EQ (checks, 1);
}

namespace
{
    // Each test gets a fresh standalone connection, fresh fake sources with an empty settings map,
    // and the application's look and feel for the lifetime of the fixture.
    struct SettingsPageTest : public ::testing::Test
    {
        Standalone link;
        FakeViewSources fake;
        UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    };
}

// With no createLogs entry in the fake settings, logging shows off while the three display
// switches show on. A second page, built after the entry is written, shows what was written.
TEST_F (SettingsPageTest, AFreshSettingsFileShowsTheRealLoggingState)
{
    link.identify (1, 30);
    PellmarchSettings page (fake.makeFor (link.connection));
    FakeViewSources::pump();   // the switches slide to their states

    EXPECT_TRUE (page.knobValuesToggle.getToggleState());
    EXPECT_TRUE (page.randomToggle.getToggleState());
    EXPECT_TRUE (page.tapToggle.getToggleState());
    EXPECT_FALSE (page.createLogsToggle.getToggleState());   // logging is off until turned on
    EXPECT_EQ (page.getWidth(), 310);
    EXPECT_EQ (page.getHeight(), 325);
    // The send-log button spans the page's full 310-pixel width, from y 227 to 254, inside the
    // 325-pixel page height.
    EXPECT_EQ (page.sendLogButton.getBounds(), juce::Rectangle<int> (0, 227, 310, 27));
    EXPECT_FALSE (page.languageBox.isEnabled());
    EXPECT_EQ (page.languageBox.getTextWhenNothingSelected(), "Coming Soon...");
    EXPECT_EQ (page.logHeading.getText(), "PELLMARCH LOG");
    for (auto* heading : { &page.languageHeading, &page.visibilityHeading, &page.logHeading, &page.feedbackHeading })
        EXPECT_EQ (heading->getJustificationType(), juce::Justification (juce::Justification::left)) << heading->getText();
    EXPECT_EQ (page.feedbackButton.getButtonText(), "SEND FEEDBACK");

    fake.settings[SettingsKeys::createLogs.toString()] = true;
    // The page reads the setting when it is built, so only a page built after the write can show
    // it.
    PellmarchSettings again (fake.makeFor (link.connection));
    FakeViewSources::pump();
    EXPECT_TRUE (again.createLogsToggle.getToggleState());
}

// Each switch click writes its own key and causes one change message on the system list: one click
// gives 1 call, two give 2.
TEST_F (SettingsPageTest, ASwitchStoresItsSettingAndReachesTheViewsThroughTheSystemList)
{
    link.identify (1, 30);
    PellmarchSettings page (fake.makeFor (link.connection));
    ChangeCounter listener (link.connection.getSystemParams());

    page.randomToggle.triggerClick();
    ChangeCounter::pump();
    EXPECT_EQ (fake.settings[SettingsKeys::showRandomButtons.toString()], juce::var (false));
    EXPECT_EQ (listener.calls(), 1);

    page.createLogsToggle.triggerClick();
    ChangeCounter::pump();
    EXPECT_EQ (fake.settings[SettingsKeys::createLogs.toString()], juce::var (true));
    EXPECT_EQ (listener.calls(), 2);
}

// Each page is built in its own block, after the connection is identified, because it reads the
// product when it is built. With no product, only the logging switch is enabled. Product 128 hides
// the tap switch. Product 90 shows it but disables it.
TEST_F (SettingsPageTest, SwitchesFollowTheProduct)
{
    {
        PellmarchSettings none (fake.makeFor (link.connection));    // no device
        EXPECT_FALSE (none.knobValuesToggle.isEnabled());
        EXPECT_FALSE (none.randomToggle.isEnabled());
        EXPECT_FALSE (none.tapToggle.isEnabled());
        EXPECT_TRUE (none.createLogsToggle.isEnabled());
    }
    link.identify (128, 10);
    {
        PellmarchSettings cab (fake.makeFor (link.connection));
        EXPECT_FALSE (cab.tapToggle.isVisible());
        EXPECT_TRUE (cab.randomToggle.isEnabled());
    }
    link.identify (90, 0);
    {
        PellmarchSettings board (fake.makeFor (link.connection));
        EXPECT_TRUE (board.tapToggle.isVisible());
        EXPECT_FALSE (board.tapToggle.isEnabled());
    }
}

TEST_F (SettingsPageTest, FeedbackClosesTheWindowBeforeTheFormOpens)
{
    int forms = 0;
    // Starts as true, so the check below fails if the form hook never records the window's state.
    bool windowShownAtForm = true;
    juce::Component window;
    window.setVisible (true);
    auto sources = fake.makeFor (link.connection);
    sources.actions.openFeedbackForm = [&] { ++forms; windowShownAtForm = window.isVisible(); };
    PellmarchSettings page (sources);
    window.addAndMakeVisible (page);

    page.feedbackButton.triggerClick();
    FakeViewSources::pump();
    EXPECT_EQ (forms, 1);
    EXPECT_FALSE (windowShownAtForm);
}
} // namespace sidePanelTests
