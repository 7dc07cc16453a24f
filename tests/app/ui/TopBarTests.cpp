/*
 * Tests TopBar against a Standalone connection identified through AmpConnectionTestSeam, with fake
 * view sources. The fake settings map records the library setting; action hooks count what the bar
 * asks for, and a change counter counts what it announces on the system list. The fixture's
 * build() creates the bar only after a test has arranged the settings or hooks it reads at
 * construction. identify() pumps so the bar has followed the new model before a check. TearDown
 * destroys the bar before cancelling animations. The final test instead runs a SimulatedRig device
 * and reads the save icon's colour from pixels.
 */
#include "app/ui/TopBar.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/ChangeCounter.h"
#include "rigs/FakeViewSources.h"
#include "rigs/PixelProbe.h"
#include "rigs/SimulatedRig.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

#include <functional>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace topBarTests
{

namespace
{
    // A connection with no device behind it; nothing it sends goes anywhere.
    struct Standalone
    {
        // The table must stay declared above the connection built over it, since members are built
        // in declaration order.
        DeviceTable table;
        AmpConnection connection { table };
    };

    struct TopBarTest : public ::testing::Test
    {
        Standalone link;
        FakeViewSources fake;
        juce::SidePanel sidePanel { {}, 310, false };
        // Held by pointer so that a test can prepare settings before build() creates the bar,
        // rebuild it, or destroy it before TearDown cancels animations.
        std::unique_ptr<TopBar> bar;
        // Every value passed to the modelChooserShown action, in call order.
        std::vector<bool> chooserShown;

        void build()
        {
            auto sources = fake.makeFor (link.connection);
            // The hook must be in the sources before TopBar is built, since the bar is given the
            // sources at construction.
            sources.actions.modelChooserShown = [this] (bool shown) { chooserShown.push_back (shown); };
            bar = std::make_unique<TopBar> (sidePanel, sources);
            bar->setBounds (0, 0, 1250, 50);
        }

        void TearDown() override
        {
            // The bar goes first, then any slide still running is stopped without moving
            // components to their end positions.
            bar = nullptr;
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
        }

        void identify (int productId, int rangeId)
        {
            AmpConnectionTestSeam::connectTo (link.connection, productId);
            AmpConnectionTestSeam::identifyModel (link.connection, rangeId);
            // A fatal assertion here ends only this helper, not the calling test, so callers
            // continue even if identification failed.
            ASSERT_NE (link.connection.getModelRecord(), nullptr);
            FakeViewSources::pump();
        }

        void click (juce::Button& button)
        {
            button.triggerClick();
            FakeViewSources::pump();
        }

        // Gives a void var when the key is absent, so a test can tell a never-written setting
        // apart from a stored false.
        juce::var stored() const
        {
            auto it = fake.settings.find (SettingsKeys::showPatchesPanel.toString());
            return it != fake.settings.end() ? it->second : juce::var();
        }

        // Returns the ID of the first chooser item whose text matches exactly, or 0 when no item
        // matches.
        int chooserIdFor (const juce::String& text) const
        {
            for (int i = 0; i < bar->modelChooser.getNumItems(); ++i)
                if (bar->modelChooser.getItemText (i) == text)
                    return bar->modelChooser.getItemId (i);
            return 0;
        }
    };
}

TEST_F (TopBarTest, EveryStartBeginsWithoutTheLibrary)
{
    // Three starting states: stored true, stored false, and the key erased.
    for (const juce::var& choice : { juce::var (true), juce::var (false), juce::var() })
    {
        if (choice.isVoid())
            fake.settings.erase (SettingsKeys::showPatchesPanel.toString());
        else
            fake.settings[SettingsKeys::showPatchesPanel.toString()] = choice;
        build();
        // Even with the key erased, building the bar writes it, and always as false.
        ASSERT_FALSE (stored().isVoid()) << choice.toString();
        EXPECT_FALSE ((bool) stored()) << choice.toString();
        EXPECT_FALSE (bar->patchesButton.getToggleState()) << choice.toString();
        EXPECT_TRUE (bar->liteButton.getToggleState()) << choice.toString();

        // Identified, each product still starts without it.
        for (auto [product, range] : { std::pair<int, int> { 1, 30 }, { 128, 10 }, { 18, 40 } })
        {
            identify (product, range);
            EXPECT_FALSE ((bool) stored()) << product;
            EXPECT_FALSE (bar->patchesButton.getToggleState()) << product;
            link.connection.disconnected();
            FakeViewSources::pump();
        }
        // Destroyed so that the next choice is read by a freshly built bar.
        bar = nullptr;
    }
}

// With no model identified, only the logo, title and side-panel button show; the nine
// model-dependent controls are hidden.
TEST_F (TopBarTest, WithoutAModelOnlyTheLogoTitleAndSettingsShow)
{
    build();
    EXPECT_EQ (bar->titleLabel.getText(), "PELLMARCH");
    EXPECT_TRUE (bar->logoButton.isVisible());
    EXPECT_TRUE (bar->showSidePanelButton.isVisible());
    for (auto* c : std::initializer_list<juce::Component*> { &bar->saveButton, &bar->patchLabel, &bar->patchesButton,
                                                             &bar->communityButton, &bar->liteButton, &bar->modelChooser,
                                                             &bar->closeCommunityButton, &bar->backButton, &bar->forwardButton })
        EXPECT_FALSE (c->isVisible()) << c->getName();
}

// Product 1 identified as range 30 is titled "QX:30VXT". Before any slot is current, the label
// reads "MANUAL MODE", white on red. Once slot 3 is current, its name shows dark on white.
TEST_F (TopBarTest, IdentifiedAmplifierShowsItsNameAndTheManualModePatch)
{
    build();
    identify (1, 30);

    EXPECT_EQ (bar->titleLabel.getText(), "QX:30VXT");
    EXPECT_TRUE (bar->patchLabel.isVisible());
    EXPECT_EQ (bar->patchLabel.getText(), "MANUAL MODE");
    EXPECT_EQ (bar->patchLabel.findColour (juce::Label::backgroundColourId), juce::Colour (0xffd80a2e));
    EXPECT_EQ (bar->patchLabel.findColour (juce::Label::textColourId), juce::Colour (0xffffffff));
    EXPECT_TRUE (bar->communityButton.isVisible());
    EXPECT_FALSE (bar->liteButton.isVisible());

    // A device slot becomes the current sound: its name, dark on white.
    AmpConnectionTestSeam::setPatchName (link.connection, 3, "Lead");
    AmpConnectionTestSeam::setCurrentSlot (link.connection, 3);
    FakeViewSources::pump();
    EXPECT_EQ (bar->patchLabel.getText(), "Lead");
    EXPECT_EQ (bar->patchLabel.findColour (juce::Label::backgroundColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (bar->patchLabel.findColour (juce::Label::textColourId), juce::Colour (0xff231f20));

    // A name holding a line break is drawn on one line.
    AmpConnectionTestSeam::setPatchName (link.connection, 3, "Two\nLines");
    FakeViewSources::pump();
    EXPECT_EQ (bar->patchLabel.getText(), "Two Lines");

    // The community page takes the right end and the title.
    fake.community.setVisible (true);
    FakeViewSources::pump();
    EXPECT_EQ (bar->titleLabel.getText(), "PELLMARCH COMMUNITY");
    EXPECT_TRUE (bar->closeCommunityButton.isVisible());
    EXPECT_FALSE (bar->showSidePanelButton.isVisible());
    click (bar->closeCommunityButton);
    EXPECT_FALSE (fake.community.isVisible());
    EXPECT_TRUE (bar->showSidePanelButton.isVisible());
}

// While the community page is open the title names the page, whatever the
// connection announces meanwhile: a patch read, a pull, another device. The
// page stays open through them, and a title naming a device over it would
// say the page belonged to that device.
TEST_F (TopBarTest, TheCommunityTitleStaysWhileTheDeviceChanges)
{
    build();
    identify (1, 30);
    fake.community.setVisible (true);
    FakeViewSources::pump();
    ASSERT_EQ (bar->titleLabel.getText(), "PELLMARCH COMMUNITY");

    // Each change is applied and pumped in turn, and the title is checked after each one.
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "a change of the same device", [this] { link.connection.sendChangeMessage(); } },
        { "the device gone", [this] { link.connection.disconnected(); } },
        { "another device identified", [this] { identify (128, 10); } },
    };
    for (const auto& [what, change] : changes)
    {
        change();
        FakeViewSources::pump();
        EXPECT_EQ (bar->titleLabel.getText(), "PELLMARCH COMMUNITY") << what;
    }
    PixelProbe::keep (PixelProbe::snapshot (*bar), "top-bar-community-after-device-change.png");

    // Closed, the title names the device again.
    click (bar->closeCommunityButton);
    // The expected title is the upper-cased model name of whatever the last change identified,
    // here product 128.
    EXPECT_EQ (bar->titleLabel.getText(), juce::String (link.connection.getModelName()).toUpperCase());
}

TEST_F (TopBarTest, LibraryButtonFlipsTheSettingAndAnnouncesIt)
{
    build();
    identify (1, 30);
    // Created after identification, so only the two clicks below are counted, one announcement
    // each.
    ChangeCounter systemList (link.connection.getSystemParams());
    ASSERT_FALSE (bar->patchesButton.getToggleState());     // every start without it

    click (bar->patchesButton);
    EXPECT_TRUE ((bool) stored());
    EXPECT_TRUE (bar->patchesButton.getToggleState());
    click (bar->patchesButton);
    EXPECT_FALSE ((bool) stored());
    EXPECT_FALSE (bar->patchesButton.getToggleState());
    EXPECT_EQ (systemList.calls(), 2);
}

TEST_F (TopBarTest, DoubleClickOnThePatchNameFlipsTheLibrary)
{
    build();
    identify (1, 30);
    ASSERT_FALSE (bar->patchesButton.getToggleState());

    // A synthetic event with a click count of 2 on the patch label, which is both its event
    // component and originator. It is handed straight to the bar's mouseDoubleClick.
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent doubleClick (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, &bar->patchLabel, &bar->patchLabel, now, {}, now, 2, false);
    bar->mouseDoubleClick (doubleClick);
    FakeViewSources::pump();
    EXPECT_TRUE (bar->patchesButton.getToggleState());
    EXPECT_TRUE ((bool) stored());
}

// Product 18 shows the lite button, and it and the library button are exclusive: the panel is the
// default. Clicking the library button when it is already on leaves it on but still announces.
// Three clicks give 3 announcements.
TEST_F (TopBarTest, CompactCabinetProductChoosesBetweenLibraryAndPanel)
{
    build();
    identify (18, 40);
    ChangeCounter systemList (link.connection.getSystemParams());
    EXPECT_TRUE (bar->liteButton.isVisible());
    EXPECT_TRUE (bar->liteButton.getToggleState());          // the panel by default
    EXPECT_EQ (bar->patchesButton.getTooltip(), UiStrings::showPatchesLibrary);

    click (bar->patchesButton);
    EXPECT_TRUE (bar->patchesButton.getToggleState());
    EXPECT_FALSE (bar->liteButton.getToggleState());
    EXPECT_TRUE ((bool) stored());

    click (bar->patchesButton);                               // already on: unchanged, still announced
    EXPECT_TRUE (bar->patchesButton.getToggleState());

    click (bar->liteButton);
    EXPECT_FALSE (bar->patchesButton.getToggleState());
    EXPECT_TRUE (bar->liteButton.getToggleState());
    EXPECT_FALSE ((bool) stored());
    EXPECT_EQ (systemList.calls(), 3);
}

TEST_F (TopBarTest, ModelChooserIdentifiesWithoutADeviceAndDisconnects)
{
    build();
    bool f3 = true;
    // Replaces the bar's F3 check, so the logo click opens the model chooser while f3 is true and
    // closes it once f3 is false.
    bar->isF3Down = [&] { return f3; };

    click (bar->logoButton);
    EXPECT_TRUE (bar->modelChooser.isVisible());
    EXPECT_FALSE (bar->titleLabel.isVisible());
    EXPECT_EQ (bar->modelChooser.getItemText (0), "Not Connected");
    // One "Not Connected" item, plus one item for each model in the table's list.
    EXPECT_EQ (bar->modelChooser.getNumItems(), 1 + (int) link.table.getModelList().size());

    ChangeCounter connection (link.connection);
    // A synchronous notification makes the chooser's handler run before the lines below read the
    // connection. Choosing "VALMSEY 50/EL34" identifies product 128 with no device behind it.
    bar->modelChooser.setSelectedId (chooserIdFor ("VALMSEY 50/EL34"), juce::sendNotificationSync);
    ASSERT_NE (link.connection.getModelRecord(), nullptr);
    EXPECT_EQ (link.connection.getModelName(), "Valmsey 50/EL34");
    EXPECT_EQ (link.connection.getProductId(), 128);
    FakeViewSources::pump();
    EXPECT_GE (connection.calls(), 1);
    EXPECT_EQ (bar->modelChooser.getText(), "VALMSEY 50/EL34");

    // A product identified by its version reply keeps the chosen model.
    bar->modelChooser.setSelectedId (chooserIdFor ("TOLLEN 10 DUAL"), juce::sendNotificationSync);
    EXPECT_EQ (link.connection.getModelName(), "Tollen 10 Dual");

    // Selecting ID 1 leaves the connection with no model record.
    bar->modelChooser.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (link.connection.getModelRecord(), nullptr);

    f3 = false;
    click (bar->logoButton);
    EXPECT_FALSE (bar->modelChooser.isVisible());
    EXPECT_TRUE (bar->titleLabel.isVisible());
    EXPECT_EQ (chooserShown, (std::vector<bool> { true, false }));
}

// With no model, a save click does nothing. On product 1 it opens the save window once, and does
// nothing while Ctrl+F is held. On product 128, with Ctrl+F still held from before, it writes the
// cabinet backup instead.
TEST_F (TopBarTest, SaveButtonOpensTheSaveWindowOrWritesTheCabinetBackup)
{
    int saves = 0, backups = 0;
    auto sources = fake.makeFor (link.connection);
    sources.actions.openSaveWindow = [&] { ++saves; };
    sources.actions.writeCabBackup = [&] { ++backups; };
    // Built by hand instead of through build(), so these two action hooks are in the sources the
    // bar receives.
    bar = std::make_unique<TopBar> (sidePanel, sources);
    bool ctrlF = false;
    bar->isCtrlFDown = [&] { return ctrlF; };

    click (bar->saveButton);                                  // no model: nothing
    EXPECT_EQ (saves + backups, 0);

    identify (1, 30);
    click (bar->saveButton);
    ctrlF = true;
    click (bar->saveButton);                                  // Ctrl+F on an amplifier: nothing
    EXPECT_EQ (saves, 1);
    EXPECT_EQ (backups, 0);

    identify (128, 10);
    click (bar->saveButton);
    EXPECT_EQ (backups, 1);
    EXPECT_EQ (saves, 1);
}

namespace
{
    // Scans every pixel of a snapshot of the save button and returns true at the first reddish
    // one.
    bool saveIconIsRed (TopBar& bar)
    {
        const auto image = PixelProbe::snapshot (bar.saveButton);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (PixelProbe::isReddish (image.getPixelAt (x, y)))
                    return true;
        return false;
    }
}

// Against a simulated device: an edit of the current sound turns the save icon red, and selecting
// a patch clears the edited state and the red.
TEST (TopBarWithDevice, EditedPatchTurnsTheSaveIconRedUntilAPatchIsSelected)
{
    SimulatedRig rig;
    rig.plug (1);
    FakeViewSources fake;
    juce::SidePanel sidePanel { {}, 310, false };
    TopBar bar (sidePanel, fake.makeFor (rig.connection));
    bar.setBounds (0, 0, 1250, 50);

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr
                                                       && rig.connection.getCurrentSlot() != 0; }));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return bar.saveButton.isVisible(); }));
    EXPECT_FALSE (saveIconIsRed (bar));

    rig.connection.setPatchParameter (5, 77);                // an edit of the current sound
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return saveIconIsRed (bar); }));

    // Selecting patch 2 should leave the connection reporting no edit, which is checked once the
    // icon is no longer red.
    rig.connection.selectPatch (2);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! saveIconIsRed (bar); }));
    EXPECT_FALSE (rig.connection.isPatchEdited());
}
} // namespace topBarTests
