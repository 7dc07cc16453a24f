#include "app/ui/MainComponent.h"
#include "base/UiStrings.h"
#include "rigs/ChangeCounter.h"
#include "rigs/FakeViewSources.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/WendlebryLookAndFeel.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace mainComponentTests
{

namespace
{
    using Id = MainComponent::ViewId;

    struct MainComponentTest : public ::testing::Test
    {
        FakeViewSources fake;
        std::unique_ptr<MainComponent> main;

        void SetUp() override
        {
            main = std::make_unique<MainComponent> (fake.make());
            main->setSize (1250, 700);
        }

        void TearDown() override
        {
            main = nullptr;
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
        }

        void announce (juce::ChangeBroadcaster& source)
        {
            source.sendChangeMessage();
            FakeViewSources::pump();
        }

        // ampPanel effects orlan dovane brellmor notConnected patches lite
        std::string shown() const
        {
            std::string s;
            for (auto id : { Id::ampPanel, Id::effects, Id::orlan, Id::dovane, Id::brellmor, Id::notConnected,
                             Id::patches, Id::lite })
                s += main->view (id).isVisible() ? '1' : '0';
            return s;
        }
    };
}

TEST_F (MainComponentTest, StartsWithTheNotConnectedViewAndTheTopBar)
{
    EXPECT_EQ (shown(), "00000100");
    EXPECT_TRUE (main->topBar.isVisible());
    EXPECT_TRUE (main->sidePanel.isVisible());
    EXPECT_FALSE (fake.community.isVisible());
    EXPECT_FALSE (main->view (Id::brellmorTest).isVisible());
    EXPECT_FALSE (main->view (Id::dovaneTest).isVisible());
    EXPECT_EQ (main->topBar.getBounds(), juce::Rectangle<int> (0, 0, 1250, 50));
    EXPECT_EQ (main->notConnectedView().getBounds(), juce::Rectangle<int> (0, 50, 1250, 650));
    EXPECT_EQ (main->notConnectedView().getMessageLabel().getText(), "NO DEVICE CONNECTED");
    EXPECT_EQ (main->notConnectedView().getTroubleshootButton().getButtonText(), "CAN'T CONNECT?");

    // Children in the order that puts the bar and the side panel on top.
    EXPECT_EQ (main->getIndexOfChildComponent (&main->sidePanel), main->getNumChildComponents() - 1);
    EXPECT_EQ (main->getIndexOfChildComponent (&main->topBar), main->getNumChildComponents() - 2);
    EXPECT_EQ (fake.community.getParentComponent(), main.get());
}

TEST_F (MainComponentTest, ViewsFollowTheConnectedProduct)
{
    // Every start is without the library (the top bar stores so when it is
    // built); the patches button brings it in.
    struct Case { int product; bool cabSim; const char* atStart; const char* withLibrary; juce::Rectangle<int> topBarWithLibrary; };
    const Case cases[] = {
        { 1,   false, "11000000", "11000010", { 0, 0, 1250, 50 } },
        { 90,  true,  "00100000", "00100000", { 0, 0, 1250, 50 } },
        { 128, true,  "00010000", "00010010", { 0, 0, 1000, 50 } },   // the bar stops at the 250 px library
        { 144, true,  "00001000", "00001010", { 0, 0, 1000, 50 } },
        { 18,  false, "11000001", "11000010", { 0, 0, 1250, 50 } },   // compact panel, or the library in its place
    };

    ASSERT_EQ (fake.settings[SettingsKeys::showPatchesPanel.toString()], juce::var (false));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.product);
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
        fake.identify (c.product, c.cabSim);
        announce (fake.connection);
        EXPECT_EQ (shown(), c.atStart);
        EXPECT_EQ (main->topBar.getBounds(), juce::Rectangle<int> (0, 0, 1250, 50));

        fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;
        announce (fake.systemList);
        EXPECT_EQ (shown(), c.withLibrary);
        EXPECT_EQ (main->topBar.getBounds(), c.topBarWithLibrary);
    }

    // Product 18 with the compact panel: it takes the right-hand 310 px; the
    // library takes the same place.
    EXPECT_EQ (main->view (Id::patches).getBounds(), juce::Rectangle<int> (940, 50, 310, 650));
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    announce (fake.systemList);
    EXPECT_EQ (main->view (Id::lite).getBounds(), juce::Rectangle<int> (940, 50, 310, 650));
    EXPECT_EQ (main->view (Id::ampPanel).getWidth(), 940);
}

TEST_F (MainComponentTest, DisconnectFadesTheViewInAndHidesTheCommunityPage)
{
    fake.identify (1, false);
    announce (fake.connection);
    fake.community.setVisible (true);
    FakeViewSources::pump();
    EXPECT_FALSE (main->view (Id::patches).isVisible());        // the page takes the room
    EXPECT_FALSE (main->notConnectedView().isAnimating());

    fake.disconnect();
    announce (fake.connection);
    EXPECT_EQ (shown(), "00000100");
    EXPECT_FALSE (fake.community.isVisible());
    EXPECT_LT (main->notConnectedView().getAlpha(), 1.0f);  // fading in
    EXPECT_TRUE (main->notConnectedView().isAnimating());

    // The page's own announcement must not bring the library back beside
    // the not-connected view.
    FakeViewSources::pump();
    EXPECT_FALSE (main->view (Id::patches).isVisible());

    UiTestHelpers::waitFor ("the fade to end", [&] { return ! juce::Desktop::getInstance().getAnimator().isAnimating (&main->notConnectedView()); });
    EXPECT_FLOAT_EQ (main->notConnectedView().getAlpha(), 1.0f);
}

// When the device goes, the not-connected view fills the room below the top
// bar and every one of its pieces stands whole inside it, whatever window
// the product had: with or without the library, at its first size or a
// larger one, and also when the window changes size while the view fades in.
TEST_F (MainComponentTest, EveryPieceOfTheNotConnectedViewShowsWholeWhenTheDeviceGoes)
{
    struct Case { int product; bool cabSim, library; int width, height, widthDuringFade; };
    const Case cases[] = {
        { 144, true,  true,  775,  693,  0 },
        { 144, true,  false, 525,  693,  0 },
        { 144, true,  true,  1200, 1040, 0 },
        { 144, true,  true,  775,  693,  525 },
        { 128, true,  true,  950,  693,  0 },
        { 128, true,  false, 700,  693,  0 },
        { 1,   false, true,  1250, 700,  0 },
        { 18,  false, false, 1250, 700,  0 },
        { 90,  true,  true,  900,  700,  0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.product) + (c.library ? " with" : " without") + " the library, "
                      + juce::String (c.width) + " x " + juce::String (c.height));
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = c.library;
        main->setSize (c.width, c.height);
        fake.identify (c.product, c.cabSim);
        announce (fake.connection);

        fake.disconnect();
        announce (fake.connection);
        const auto width = c.widthDuringFade > 0 ? c.widthDuringFade : c.width;
        main->setSize (width, c.height);

        auto& view = main->notConnectedView();
        auto& animator = juce::Desktop::getInstance().getAnimator();
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return ! animator.isAnimating (&view); }));

        EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 50, width, c.height - 50));
        const auto room = view.getLocalBounds().toFloat().expanded (0.5f);
        EXPECT_TRUE (room.contains (view.getLogoBounds())) << view.getLogoBounds().toString();
        EXPECT_TRUE (room.contains (view.getUsbBounds())) << view.getUsbBounds().toString();
        EXPECT_TRUE (room.contains (view.getLinesBounds())) << view.getLinesBounds().toString();
        EXPECT_TRUE (view.getLocalBounds().contains (view.getMessageLabel().getBounds()));
        EXPECT_TRUE (view.getLocalBounds().contains (view.getTroubleshootButton().getBounds()));
        EXPECT_FALSE (view.getLogoBounds().isEmpty());

        if (c.product == 144 && c.width == 775 && c.widthDuringFade == 0)
            PixelProbe::keep (main->createComponentSnapshot (main->getLocalBounds()), "not-connected-after-144.png");
        if (c.product == 128 && c.library)
            PixelProbe::keep (main->createComponentSnapshot (main->getLocalBounds()), "not-connected-after-128.png");
    }

    // The device back while the view still fades in: the editor shows, the
    // not-connected view stays hidden.
    fake.identify (128, true);
    announce (fake.connection);
    fake.disconnect();
    announce (fake.connection);
    fake.identify (128, true);
    announce (fake.connection);
    main->setSize (900, 700);
    UiTestHelpers::waitFor ("the fade to end", [&] { return ! juce::Desktop::getInstance().getAnimator().isAnimating (&main->notConnectedView()); });
    FakeViewSources::pump();
    EXPECT_EQ (shown(), "00010010");
}

TEST_F (MainComponentTest, UpdateModeKeepsTheNotConnectedViewAboveTheEditor)
{
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;   // the library brought in
    fake.identify (1, false);
    fake.state.updateMode = true;
    announce (fake.connection);
    EXPECT_EQ (shown(), "11000110");

    // A disconnect during an upgrade: the message is left empty, the
    // animation restarts although the view already shows.
    fake.disconnect();
    fake.state.upgradeRunning = true;
    announce (fake.connection);
    EXPECT_EQ (main->notConnectedView().getMessageLabel().getText(), "");
    EXPECT_TRUE (main->notConnectedView().isAnimating());

    fake.state.upgradeRunning = false;
    announce (fake.connection);
    EXPECT_EQ (main->notConnectedView().getMessageLabel().getText(), "NO DEVICE CONNECTED");
}

TEST_F (MainComponentTest, BoardNeverShowsTheLibraryWhoeverAnnounces)
{
    fake.identify (90, true);
    for (auto* source : { &fake.connection, &fake.systemList,
                          static_cast<juce::ChangeBroadcaster*> (&fake.community) })
    {
        announce (*source);
        EXPECT_FALSE (main->view (Id::patches).isVisible());
    }
}

TEST_F (MainComponentTest, TinyHeightGivesTheBarEverything)
{
    main->setSize (400, 30);
    EXPECT_EQ (main->topBar.getBounds(), juce::Rectangle<int> (0, 0, 400, 30));
    EXPECT_EQ (main->notConnectedView().getHeight(), 0);
}

TEST (MainComponentLifetime, LeavesTheCommunityPageUsableAfterwards)
{
    FakeViewSources fake;
    {
        MainComponent main (fake.make());
        EXPECT_EQ (fake.community.getParentComponent(), &main);
    }
    EXPECT_EQ (fake.community.getParentComponent(), nullptr);
    fake.community.setVisible (true);            // no listener left behind
    fake.connection.sendSynchronousChangeMessage();
    fake.community.sendSynchronousChangeMessage();
}

TEST (MainComponentLifetime, LeavesTheCommunityPagesOtherListenersInPlace)
{
    // The page belongs to the application and others watch it too: the
    // component takes only itself off its list.
    FakeViewSources fake;
    ChangeCounter other (fake.community);
    {
        MainComponent main (fake.make());
    }
    fake.community.sendSynchronousChangeMessage();
    EXPECT_EQ (other.calls(), 1);
}

TEST_F (MainComponentTest, ViewTableStacksAndLogsItsViews)
{
    // Every view is a child; the not-connected view covers every view but
    // the library, and the bar and side panel lie above all of them.
    const auto index = [this] (Id id) { return main->getIndexOfChildComponent (&main->view (id)); };

    for (auto id : { Id::ampPanel, Id::effects, Id::orlan, Id::dovane, Id::brellmor, Id::community, Id::lite,
                     Id::brellmorTest, Id::dovaneTest })
    {
        EXPECT_GE (index (id), 0) << (int) id;
        EXPECT_LT (index (id), index (Id::notConnected)) << (int) id;
    }
    EXPECT_GT (index (Id::patches), index (Id::notConnected));
    EXPECT_LT (index (Id::patches), main->getIndexOfChildComponent (&main->topBar));
    EXPECT_LT (index (Id::effects), index (Id::community));     // the page covers the editors
    EXPECT_LT (index (Id::ampPanel), index (Id::effects));
    EXPECT_EQ (&main->view (Id::community), &fake.community);

    // One log line per change of what shows, the views in the table's order.
    ScopedLogCapture log;
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;   // the library brought in
    fake.identify (1, false);
    announce (fake.connection);
    announce (fake.systemList);                                 // nothing changes
    fake.identify (144, true);
    announce (fake.connection);
    EXPECT_EQ (log.messagesOf ("Views"),
               juce::StringArray ({ "Showing: ampPanel, effects, patchesPanel", "Showing: brellmorView, patchesPanel" }));
}

TEST (MainComponentVariant, LookAndFeelFollowsTheConnectionAndTheStartUp)
{
    FakeViewSources fake;
    WendlebryLookAndFeel lookAndFeel;
    bool starting = true;
    auto sources = fake.make();
    sources.lookAndFeel = &lookAndFeel;
    sources.isStartingUp = [&starting] { return starting; };

    MainComponent main (sources);
    EXPECT_TRUE (lookAndFeel.getVariant().startingUp);

    // Once start-up is over the application says so.
    starting = false;
    main.handOverWidgetVariant();
    EXPECT_FALSE (lookAndFeel.getVariant().startingUp);

    struct Case { int product; bool cabSim; bool cabinetOutlines; bool countsFromZero; };
    const Case cases[] = {
        { 1,   false, false, false },
        { 90,  true,  false, false },
        { 128, true,  true,  false },
        { 144, true,  true,  true },
    };

    for (const auto& c : cases)
    {
        fake.identify (c.product, c.cabSim);
        fake.connection.sendChangeMessage();
        FakeViewSources::pump();

        const auto& v = lookAndFeel.getVariant();
        EXPECT_TRUE (v.deviceIdentified) << c.product;
        EXPECT_EQ (v.cabSimFamily, c.cabSim) << c.product;
        EXPECT_EQ (v.cabinetEditorOutlines, c.cabinetOutlines) << c.product;
        EXPECT_EQ (v.voiceValueCountsFromZero, c.countsFromZero) << c.product;
    }

    fake.disconnect();
    fake.connection.sendChangeMessage();
    FakeViewSources::pump();
    EXPECT_FALSE (lookAndFeel.getVariant().deviceIdentified);
    EXPECT_FALSE (lookAndFeel.getVariant().cabinetEditorOutlines);
}
} // namespace mainComponentTests
