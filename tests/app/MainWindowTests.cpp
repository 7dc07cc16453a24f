#include "app/ui/MainWindow.h"
#include "app/ui/MainComponent.h"
#include "base/UiStrings.h"
#include "cabsim/WindowManager.h"
#include "rigs/DisplaySizeHints.h"
#include "rigs/FakeViewSources.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    juce::Rectangle<int> workArea()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    }

    struct MainWindowTest : public ::testing::Test
    {
        FakeViewSources fake;
        std::unique_ptr<MainWindow> window;

        void open() { window = std::make_unique<MainWindow> ("Tarnowick Pellmarch", fake.make()); }

        void TearDown() override
        {
            window = nullptr;
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
        }

        void connect (int product, bool cabSim)
        {
            fake.identify (product, cabSim);
            fake.connection.sendChangeMessage();
            FakeViewSources::pump();
        }
    };
}

TEST_F (MainWindowTest, OpensHiddenBelowTheCentreUnlessAPositionIsStored)
{
    open();
    EXPECT_FALSE (window->isVisible());
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_EQ (window->getBounds(), MainWindowGeometry::initialBounds (workArea()));
    EXPECT_NE (dynamic_cast<MainComponent*> (window->getContentComponent()), nullptr);

    fake.settings[SettingsKeys::lastWindowPosition.toString()] = "40 60 1000 650";
    open();
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (40, 60, 1000, 650));

    fake.settings[SettingsKeys::justUpdated.toString()] = true;      // after a self-update
    open();
    EXPECT_EQ (window->getBounds(), MainWindowGeometry::initialBounds (workArea()));

    fake.settings[SettingsKeys::justUpdated.toString()] = false;
    fake.settings[SettingsKeys::lastWindowPosition.toString()] = "rubbish";
    open();
    EXPECT_EQ (window->getBounds(), MainWindowGeometry::initialBounds (workArea()));
}

TEST_F (MainWindowTest, StoresItsPositionWhenDeleted)
{
    open();
    window->setVisible (true);
    FakeViewSources::pump();
    window->setBounds (70, 80, 1300, 720);
    FakeViewSources::pump();
    window = nullptr;
    EXPECT_EQ (fake.settings[SettingsKeys::lastWindowPosition.toString()].toString(), "70 80 1300 720");
}

TEST_F (MainWindowTest, AmplifierGetsItsLimitsAndNoRatio)
{
    open();
    connect (1, false);
    const auto area = workArea();
    const auto& c = window->getSizeConstrainer();
    EXPECT_EQ (c.getMinimumWidth(), juce::jmin (1250, area.getWidth()));
    EXPECT_EQ (c.getMinimumHeight(), juce::jmin (700, area.getHeight()));
    EXPECT_EQ (c.getMaximumWidth(), juce::jmin (2500, area.getWidth()));
    EXPECT_EQ (c.getMaximumHeight(), juce::jmin (1400, area.getHeight()));
    EXPECT_EQ (c.getFixedAspectRatio(), 0.0);
    EXPECT_EQ (window->getWidth(), c.getMinimumWidth());
    EXPECT_EQ (window->getHeight(), c.getMinimumHeight());
    EXPECT_TRUE (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton);

    // A disconnect changes nothing in size or limits.
    window->setSize (1260, 710);
    fake.disconnect();
    fake.connection.sendChangeMessage();
    FakeViewSources::pump();
    EXPECT_EQ (window->getWidth(), 1260);
    EXPECT_EQ (c.getMinimumWidth(), juce::jmin (1250, area.getWidth()));
}

TEST_F (MainWindowTest, CabinetSimulatorKeepsItsRatioAndLosesMaximise)
{
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    open();
    connect (144, true);

    const auto& c = window->getSizeConstrainer();
    EXPECT_EQ (c.getMinimumWidth(), 525);
    EXPECT_EQ (c.getMinimumHeight(), juce::jmin (693, workArea().getHeight()));
    EXPECT_GT (c.getFixedAspectRatio(), 0.0);
    EXPECT_EQ (window->getWidth(), 525);
    EXPECT_FALSE (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton);
    EXPECT_FALSE (window->isPatchesPanelShown());

    // An amplifier connected later keeps the window without maximise.
    connect (1, false);
    EXPECT_FALSE (window->getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton);
}

// The library shown in the last run does not come back: the top bar built
// with the window stores it hidden, so a cabinet simulator opens narrow.
TEST_F (MainWindowTest, EveryStartOpensWithoutTheLibrary)
{
    struct Row { int product; bool cabSim; int width; };
    const Row rows[] = { { 128, true, 700 }, { 144, true, 525 }, { 1, false, 1250 }, { 18, false, 1250 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;   // as the last run left it
        open();
        EXPECT_EQ (fake.settings[SettingsKeys::showPatchesPanel.toString()], juce::var (false));
        connect (row.product, row.cabSim);
        EXPECT_EQ (window->getWidth(), juce::jmin (row.width, workArea().getWidth()));
        EXPECT_FALSE (window->isPatchesPanelShown());
        fake.disconnect();
    }
}

namespace
{
    // What the top bar does when its patches button is clicked on a
    // cabinet-simulation product: store the new state, then tell the window
    // manager's listeners.
    void togglePatchesPanel (FakeViewSources& fake, bool show)
    {
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = show;
        WindowManager::getInstance()->sendChangeMessage();
        FakeViewSources::pump();
    }

    double windowRatio (const MainWindow& w)
    {
        return (double) w.getWidth() / (double) w.getHeight();
    }
}

TEST_F (MainWindowTest, PatchesPanelWidensOnceAndNarrowsBack)
{
    open();
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;   // the library brought in
    connect (128, true);
    EXPECT_EQ (window->getWidth(), 950);        // the minimum already holds the panel
    EXPECT_TRUE (window->isPatchesPanelShown());

    window->setPatchesPanelShown (true);        // a repeated request: no drift
    EXPECT_EQ (window->getWidth(), 950);

    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    window->setPatchesPanelShown (false);
    EXPECT_EQ (window->getWidth(), 700);
    // The limits follow the panel; the ratio follows the new width.
    EXPECT_EQ (window->getSizeConstrainer().getMinimumWidth(), 700);
    EXPECT_EQ (window->getLockedRatio(), juce::Point<int> (700, window->getHeight()));
    window->setPatchesPanelShown (false);
    EXPECT_EQ (window->getWidth(), 700);

    fake.settings[SettingsKeys::showPatchesPanel.toString()] = true;
    window->setPatchesPanelShown (true);
    EXPECT_EQ (window->getWidth(), 950);
    EXPECT_EQ (window->getSizeConstrainer().getMinimumWidth(), 950);

    // Amplifiers have no panel to make room for.
    connect (1, false);
    const int width = window->getWidth();
    window->setPatchesPanelShown (false);
    EXPECT_EQ (window->getWidth(), width);
}

namespace
{
    // What the resize corner does with a drag to that size: the framework
    // hands the size, with the frame added, to the corner's constrainer.
    void dragCornerTo (MainWindow& w, int width, int height)
    {
        auto& constrainer = const_cast<juce::ComponentBoundsConstrainer&> (w.getSizeConstrainer());
        constrainer.setBoundsForComponent (&w, w.getBounds().withSize (width, height), false, false, true, true);
    }
}

// The library shown, the device pulled and plugged in again (identified with
// the library's minimum), the library hidden: the window is the product's
// narrow size and stays inside its limits, so the next drag of the corner
// gives a size 20 px larger at the ratio, where it is, not the library's
// minimum.
TEST_F (MainWindowTest, TheLibraryGestureAfterAReplugLeavesTheWindowInsideItsLimits)
{
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    open();
    window->setVisible (true);
    connect (128, true);
    const int height = window->getHeight();
    ASSERT_EQ (window->getWidth(), 700);

    togglePatchesPanel (fake, true);
    fake.disconnect();
    fake.connection.sendChangeMessage();
    FakeViewSources::pump();
    connect (128, true);                          // identified with the library shown
    ASSERT_EQ (window->getWidth(), 950);
    togglePatchesPanel (fake, false);

    EXPECT_EQ (window->getWidth(), 700);
    EXPECT_EQ (window->getHeight(), height);
    EXPECT_EQ (window->getSizeConstrainer().getMinimumWidth(), 700);
    const auto place = window->getPosition();

    dragCornerTo (*window, 720, height);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (place.x, place.y, 720, juce::roundToInt (720.0 * height / 700.0)));
}

TEST_F (MainWindowTest, LeavesFullScreenWhenAModelIsIdentified)
{
    open();
    window->setVisible (true);
    window->setFullScreen (true);
    FakeViewSources::pump();
    connect (1, false);
    EXPECT_FALSE (window->isFullScreen());
}

TEST_F (MainWindowTest, FollowsThePatchesToggleThroughTheWindowManager)
{
    struct Row { int product; int narrow; };
    const Row rows[] = { { 128, 700 }, { 144, 525 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;   // as the top bar leaves it at start
        open();
        connect (row.product, true);
        ASSERT_EQ (window->getWidth(), row.narrow);
        const int height = window->getHeight();

        togglePatchesPanel (fake, true);
        EXPECT_EQ (window->getWidth(), row.narrow + MainWindowGeometry::patchesPanelWidth);
        EXPECT_EQ (window->getHeight(), height);
        EXPECT_TRUE (window->isPatchesPanelShown());
        // The new width keeps its proportions at the user's next resize.
        const auto& c = window->getSizeConstrainer();
        EXPECT_NEAR (c.getFixedAspectRatio(), windowRatio (*window), 0.01);

        togglePatchesPanel (fake, false);
        EXPECT_EQ (window->getWidth(), row.narrow);
        EXPECT_EQ (window->getHeight(), height);
        EXPECT_FALSE (window->isPatchesPanelShown());
        EXPECT_NEAR (c.getFixedAspectRatio(), windowRatio (*window), 0.01);
    }
}

// The board is of the cabinet-simulation family, but no library ever shows
// beside it: the library gesture there (the top bar stores the flipped
// setting, then tells the window manager) leaves the window as it is, in
// either direction and whatever the setting held when the board came.
TEST_F (MainWindowTest, TheBoardsWindowKeepsItsSizeThroughTheLibraryGesture)
{
    for (const bool settingAtConnect : { false, true })
    {
        SCOPED_TRACE (settingAtConnect);
        open();
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = settingAtConnect;
        connect (90, true);
        ASSERT_EQ (window->getWidth(), juce::jmin (900, workArea().getWidth()));
        const auto size = window->getBounds().getBottomRight() - window->getPosition();
        EXPECT_FALSE (window->isPatchesPanelShown());

        for (const bool show : { ! settingAtConnect, settingAtConnect, true, false })
        {
            togglePatchesPanel (fake, show);
            EXPECT_EQ (window->getBounds().getBottomRight() - window->getPosition(), size) << show;
            EXPECT_FALSE (window->isPatchesPanelShown());
            EXPECT_EQ (window->getSizeConstrainer().getMinimumWidth(), size.x);
        }

        // A cabinet simulator connected next makes room for the library
        // again, as the setting then says.
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
        connect (128, true);
        togglePatchesPanel (fake, true);
        EXPECT_EQ (window->getWidth(), 700 + MainWindowGeometry::patchesPanelWidth);
        fake.disconnect();
    }
}

TEST_F (MainWindowTest, WindowManagerMessageChangesNothingWithoutACabinetSimulatorOrWhenFullScreen)
{
    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    open();
    const int unidentified = window->getWidth();
    togglePatchesPanel (fake, true);
    EXPECT_EQ (window->getWidth(), unidentified);

    connect (1, false);
    const int amplifier = window->getWidth();
    togglePatchesPanel (fake, false);
    EXPECT_EQ (window->getWidth(), amplifier);

    connect (128, true);
    window->setVisible (true);
    window->setFullScreen (true);
    FakeViewSources::pump();
    const int fullScreen = window->getWidth();
    togglePatchesPanel (fake, true);
    EXPECT_TRUE (window->isFullScreen());
    EXPECT_EQ (window->getWidth(), fullScreen);
    EXPECT_FALSE (window->isPatchesPanelShown());
}

TEST_F (MainWindowTest, DeletingTheWindowDeletesTheSelectionWindowsAndStopsListening)
{
    struct NotedWindow : juce::Component
    {
        explicit NotedWindow (std::vector<int>& log, int id) : deletions (log), number (id) {}
        ~NotedWindow() override { deletions.push_back (number); }
        std::vector<int>& deletions;
        int number;
    };

    std::vector<int> deletions;
    open();
    auto* manager = WindowManager::getInstance();
    ASSERT_NE (manager, nullptr);
    manager->micWindowChannel1 = std::make_unique<NotedWindow> (deletions, 3);
    manager->cabWindowChannel2 = std::make_unique<NotedWindow> (deletions, 2);
    manager->cabWindowChannel1 = std::make_unique<NotedWindow> (deletions, 1);
    manager->micWindowChannel2 = std::make_unique<NotedWindow> (deletions, 4);

    window = nullptr;
    EXPECT_EQ (deletions, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ (manager->cabWindowChannel1, nullptr);
    EXPECT_EQ (manager->micWindowChannel2, nullptr);
    EXPECT_EQ (WindowManager::getInstance(), manager);   // the manager itself stays

    // A later message reaches no deleted window.
    manager->sendChangeMessage();
    FakeViewSources::pump();
}

namespace
{
    juce::ResizableCornerComponent* cornerOf (const MainWindow& w)
    {
        for (auto* child : w.getChildren())
            if (auto* corner = dynamic_cast<juce::ResizableCornerComponent*> (child))
                return corner;
        return nullptr;
    }

    bool keepsItsRatio (const MainWindow& w)
    {
        const auto ratio = w.getLockedRatio();
        return std::abs (w.getWidth() * ratio.y - w.getHeight() * ratio.x) <= juce::jmax (ratio.x, ratio.y);
    }
}

// The native title bar leaves resizing to a window manager's frame, which
// the framework then expects to be there: the corner shows all the same, at
// the bottom right above the views, for every product, and goes in full
// screen.
TEST_F (MainWindowTest, HasAResizeCornerAtTheBottomRight)
{
    open();
    window->setVisible (true);
    for (const auto& [product, cabSim] : { std::pair { 0, false }, std::pair { 1, false }, std::pair { 90, true } })
    {
        SCOPED_TRACE (product);
        if (product != 0)
            connect (product, cabSim);
        auto* corner = cornerOf (*window);
        ASSERT_NE (corner, nullptr);
        EXPECT_TRUE (corner->isVisible());
        EXPECT_EQ (corner->getBounds().getBottomRight(), window->getLocalBounds().getBottomRight());
        EXPECT_GE (corner->getWidth(), 16);
        EXPECT_EQ (window->getComponentAt (window->getWidth() - 3, window->getHeight() - 3), corner);
    }

    window->setVisible (true);
    window->setFullScreen (true);
    FakeViewSources::pump();
    ASSERT_NE (cornerOf (*window), nullptr);
    EXPECT_FALSE (cornerOf (*window)->isVisible());
}

// A size set from outside (the window manager maximising, tiling, a frame
// drag under a manager that ignores the ratio) is taken as it is: the views
// are laid out at the locked ratio, centred; the log says so once, not at
// every step. Without a locked ratio the views fill the window.
TEST_F (MainWindowTest, ASizeFromOutsideIsTakenAndTheViewsKeepTheRatioInside)
{

    struct Row { int product; bool cabSim; int width, height; juce::Rectangle<int> content; };
    const Row rows[] = { { 90, true, 1500, 1000, { 107, 0, 1286, 1000 } },
                         { 90, true, 900, 1000, { 0, 150, 900, 700 } },
                         { 128, true, 1200, 800, { 196, 0, 808, 800 } } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.product) + ": " + juce::String (row.width) + " x " + juce::String (row.height));
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
        open();
        connect (row.product, row.cabSim);
        ScopedLogCapture logged;

        window->setSize (row.width, row.height);
        window->setSize (row.width + 10, row.height);     // the next step of a drag
        window->setSize (row.width, row.height);
        EXPECT_EQ (window->getWidth(), row.width);
        EXPECT_EQ (window->getHeight(), row.height);
        auto& main = window->getMainComponent();
        EXPECT_EQ (main.getBounds(), window->getLocalBounds());
        EXPECT_EQ (main.getContentArea(), row.content);
        EXPECT_EQ (main.topBar.getBounds().getX(), row.content.getX());
        EXPECT_EQ (logged.linesOf ("Window").size(), 1) << logged.getLines().joinIntoString ("\n");
        fake.disconnect();
    }

    // An amplifier has no ratio to keep.
    open();
    connect (1, false);
    ScopedLogCapture logged;
    window->setSize (1300, 1000);
    EXPECT_EQ (window->getBounds().getBottomRight() - window->getPosition(), juce::Point<int> (1300, 1000));
    EXPECT_EQ (window->getMainComponent().getContentArea(), window->getLocalBounds());
    EXPECT_EQ (logged.linesOf ("Window").size(), 0) << logged.getLines().joinIntoString ("\n");
}

// The window manager hears the limits and the ratio in the client's pixels
// and may make the window as large as the display (the whole of it) when it
// maximises it or puts it full screen. The hints are read from the display,
// as the manager reads them, not from the window's record of what it wrote;
// each step waits until the display holds what it checks, since the
// program's requests reach the display in their own time.
TEST_F (MainWindowTest, TellsTheWindowManagerItsLimitsRatioAndPlace)
{
    using Hints = DisplaySizeHints::Hints;
    Hints hints;
    const auto waitForHints = [&] (const char* what, const std::function<bool (const Hints&)>& holds)
    {
        return UiTestHelpers::waitFor (what, [&]
        {
            // A window may be made anew for a product: its present one.
            auto* peer = window->getPeer();
            return peer != nullptr
                   && DisplaySizeHints::read ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle(), hints)
                   && holds (hints);
        });
    };

    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    fake.settings[SettingsKeys::lastWindowPosition.toString()] = "40 60 1000 650";
    open();
    const juce::Rectangle<int> stored (40, 60, 1000, 650);
    EXPECT_TRUE (waitForHints ("the stored place", [&] (const Hints& h) { return juce::Rectangle<int> (h.x, h.y, h.width, h.height) == stored; }));
    EXPECT_EQ (juce::Rectangle<int> (hints.x, hints.y, hints.width, hints.height), stored);
    EXPECT_EQ (hints.ratioWidth, 0);

    connect (128, true);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    const auto minHeight = juce::jmin (693, workArea().getHeight());
    EXPECT_TRUE (waitForHints ("the cabinet simulator's limits", [&] (const Hints& h) { return h.ratioWidth != 0 && h.width == 700; }));
    EXPECT_EQ (hints.minWidth, 700);
    EXPECT_EQ (hints.minHeight, minHeight);
    EXPECT_EQ (hints.maxWidth, screen.getWidth());
    EXPECT_EQ (hints.maxHeight, screen.getHeight());
    EXPECT_EQ (juce::Point<int> (hints.ratioWidth, hints.ratioHeight), juce::Point<int> (700, minHeight));
    EXPECT_EQ (juce::Point<int> (hints.width, hints.height), juce::Point<int> (700, minHeight));

    connect (1, false);
    EXPECT_TRUE (waitForHints ("the amplifier's limits", [&] (const Hints& h) { return h.ratioWidth == 0 && h.minWidth != 700; }));
    EXPECT_EQ (hints.ratioWidth, 0);
    EXPECT_EQ (hints.minWidth, juce::jmin (1250, workArea().getWidth()));
    EXPECT_EQ (hints.maxWidth, screen.getWidth());
}

// A place stored on a display that is gone opens centred.
TEST_F (MainWindowTest, APlaceOffEveryDisplayOpensCentred)
{
    fake.settings[SettingsKeys::lastWindowPosition.toString()] = "9000 9000 1250 700";
    open();
    EXPECT_EQ (window->getBounds(), MainWindowGeometry::initialBounds (workArea()));
}

// A position stored at any size: the board's identification gives the
// window its own size, at its ratio; the library gesture on a cabinet
// simulator keeps the ratio it sets for the new width.
TEST_F (MainWindowTest, AStoredSizeAndTheLibraryGestureKeepTheRatio)
{
    fake.settings[SettingsKeys::lastWindowPosition.toString()] = "40 60 1500 1000";
    open();
    EXPECT_EQ (window->getWidth(), 1500);
    connect (90, true);
    EXPECT_EQ (window->getWidth(), juce::jmin (900, workArea().getWidth()));
    EXPECT_TRUE (keepsItsRatio (*window));

    fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
    connect (128, true);
    togglePatchesPanel (fake, true);
    EXPECT_EQ (window->getWidth(), 950);
    EXPECT_TRUE (keepsItsRatio (*window));
    togglePatchesPanel (fake, false);
    EXPECT_EQ (window->getWidth(), 700);
    EXPECT_TRUE (keepsItsRatio (*window));
}

// A size given from outside at another shape (a tiling manager's tile): the
// library gesture there changes what is shown, and the ratio the window
// keeps for later sizes stays the product's, with or without the library.
TEST_F (MainWindowTest, TheLibraryGestureInATileKeepsTheProductsRatio)
{
    struct Row { int product; int narrow; };
    const Row rows[] = { { 128, 700 }, { 144, 525 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        fake.settings[SettingsKeys::showPatchesPanel.toString()] = false;
        open();
        window->setVisible (true);
        connect (row.product, true);
        const int height = window->getHeight();
        window->setBounds (window->getBounds().withSize (row.narrow + 255, height + 50));   // the tile
        FakeViewSources::pump();

        for (const bool show : { true, false, true })
        {
            togglePatchesPanel (fake, show);
            const int wide = row.narrow + (show ? MainWindowGeometry::patchesPanelWidth : 0);
            EXPECT_EQ (window->getLockedRatio(), juce::Point<int> (wide, height)) << show;
            EXPECT_NEAR (window->getSizeConstrainer().getFixedAspectRatio(), (double) wide / height, 1e-9) << show;
        }
        fake.disconnect();
    }
}
