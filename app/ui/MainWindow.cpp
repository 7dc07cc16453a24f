#include "app/ui/MainWindow.h"

#include "base/UiStrings.h"
#include "app/ui/MainComponent.h"
#include "cabsim/WindowManager.h"
#include "base/WriteLog.h"

namespace
{
    // The whole window stays on screen whatever the user drags.
    constexpr int wholeWindow = 0xffffff;

    juce::Colour windowBackground()
    {
        return juce::LookAndFeel::getDefaultLookAndFeel()
                   .findColour (juce::ResizableWindow::backgroundColourId);
    }
}

MainWindow::MainWindow (const juce::String& title, MainViewSources viewSources)
    // Built off the desktop: on X11, switching to the native title bar or
    // making a window resizable while it is on the desktop brings it to the
    // front, which maps it, and the hidden window would show at once.
    : DocumentWindow (title, windowBackground(), DocumentWindow::allButtons, false),
      sources (std::move (viewSources))
{
    if (sources.connection != nullptr)
        sources.connection->addChangeListener (this);

    windowManager = WindowManager::getInstance();
    if (windowManager != nullptr)
        windowManager->addChangeListener (this);

    setUsingNativeTitleBar (true);

    mainComponent = new MainComponent (sources);
    setContentOwned (mainComponent, true);
    setResizable (true, true);
    addToDesktop (getDesktopWindowStyleFlags());

    setBounds (MainWindowGeometry::initialBounds (
        juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea));

    // After a self-update the window opens centred again.
    if (! (bool) sources.setting (SettingsKeys::justUpdated, false))
        restoreWindowStateFromString (sources.setting (SettingsKeys::lastWindowPosition, juce::String()).toString());

    bringToFrontIfShown();
}

void MainWindow::bringToFrontIfShown()
{
    // On X11 bringing a window to the front also maps it: a hidden window
    // would appear before the application shows it.
    if (isVisible())
        toFront (true);
}

MainWindow::~MainWindow()
{
    // The selection windows' buttons use styles that the views own; they go
    // before the views do.
    if (windowManager != nullptr)
        windowManager->deleteWindows();

    storePosition();

    if (sources.connection != nullptr)
        sources.connection->removeChangeListener (this);
    if (windowManager != nullptr)
        windowManager->removeChangeListener (this);

    setConstrainer (nullptr);
    clearContentComponent();
}

void MainWindow::storePosition()
{
    sources.storeSetting (SettingsKeys::lastWindowPosition, getWindowStateAsString());
}

void MainWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}

void MainWindow::resized()
{
    DocumentWindow::resized();

    // The framework hides its resize corner on a window with a native title
    // bar, leaving the resizing to the window manager's frame; the corner
    // shows here all the same (there may be no frame to take hold of), except
    // where a resize means nothing.
    if (resizableCorner != nullptr)
        resizableCorner->setVisible (! isFullScreen() && ! isMinimised());

    keepFixedRatio();
}

void MainWindow::keepFixedRatio()
{
    // On Linux the framework tells the window manager the size limits only,
    // not the ratio, and asks the constrainer nothing when the window is
    // resized from outside (the window manager's frame, another program): a
    // size that breaks the locked ratio is fitted here, as the corner fits
    // its own. Sizes the window sets itself keep the ratio they lock.
    const double ratio = constrainer.getFixedAspectRatio();
    if (fittingRatio || ratio <= 0.0 || getConstrainer() != &constrainer || isFullScreen() || isMinimised())
        return;

    const auto frame = frameBorders();
    if (! MainWindowGeometry::keepsRatio (getWidth(), getHeight(), frame.getLeftAndRight(), frame.getTopAndBottom(), ratio))
    {
        auto bounds = frame.addedTo (getBounds());
        const auto before = ratioKeptBounds.isEmpty() ? bounds : frame.addedTo (ratioKeptBounds);
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds());
        const auto area = display != nullptr ? display->userArea : juce::Rectangle<int>();

        constrainer.checkBounds (bounds, before, area, false, false, false, false);
        writeLog ("Window", "Resized from outside to " + juce::String (getWidth()) + " x " + juce::String (getHeight())
                                + ", fitted to the locked ratio: " + juce::String (bounds.getWidth() - frame.getLeftAndRight())
                                + " x " + juce::String (bounds.getHeight() - frame.getTopAndBottom()));

        const juce::ScopedValueSetter<bool> fitting (fittingRatio, true);
        setBounds (frame.subtractedFrom (bounds));
    }

    ratioKeptBounds = getBounds();
}

juce::BorderSize<int> MainWindow::frameBorders() const
{
    if (auto* peer = getPeer())
        if (auto frame = peer->getFrameSizeIfPresent())
            return *frame;

    return {};
}

void MainWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A disconnect (or a device still being identified) keeps the size.
    if (! sources.connectionState().identified)
        return;

    if (source != nullptr && source == sources.connection)
        fitToProduct();
    else if (source != nullptr && source == windowManager && ! isFullScreen())
        setPatchesPanelShown ((bool) sources.setting (SettingsKeys::showPatchesPanel, true));

    applyConstrainer();
}

void MainWindow::fitToProduct()
{
    const auto state = sources.connectionState();
    const auto frame = frameBorders();

    if (state.cabSimFamily)
    {
        const int buttons = DocumentWindow::minimiseButton | DocumentWindow::closeButton;
        // The window rebuilds its title bar (a native one from its style).
        if (getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton)
            setTitleBarButtonsRequired (buttons, false);
    }

    setFullScreen (false);

    const auto limits = getWindowSizeLimits();
    setConstrainerLimits (limits);

    constrainer.setFixedAspectRatio (state.cabSimFamily
        ? MainWindowGeometry::aspectRatio (limits.minWidth, limits.minHeight,
                                           frame.getLeftAndRight(), frame.getTopAndBottom())
        : 0.0);

    // The minimum size of a cabinet-simulation product already holds its
    // patches panel when the setting shows it (the board's never does).
    if (state.cabSimFamily)
        patchesPanelShown = makesRoomForLibrary (state)
                            && (bool) sources.setting (SettingsKeys::showPatchesPanel, true);

    setSize (limits.minWidth, limits.minHeight);

    if (getPeer() == nullptr || ! isMinimised())
        bringToFrontIfShown();
}

bool MainWindow::makesRoomForLibrary (const ViewSelection::Inputs& state)
{
    // The board belongs to the cabinet-simulation family, but no library
    // ever shows beside it: the library gesture there leaves the window (and
    // so the board's layout) as it is.
    return state.identified && state.cabSimFamily && ViewSelection::productShowsLibrary (state.traits);
}

void MainWindow::setConstrainerLimits (const MainWindowGeometry::SizeLimits& limits)
{
    const int minWidth = juce::jmax (0, limits.minWidth);
    const int minHeight = juce::jmax (0, limits.minHeight);
    constrainer.setSizeLimits (minWidth, minHeight,
                               juce::jmax (minWidth, limits.maxWidth),
                               juce::jmax (minHeight, limits.maxHeight));
}

void MainWindow::applyConstrainer()
{
    constrainer.setMinimumOnscreenAmounts (wholeWindow, wholeWindow, wholeWindow, wholeWindow);
    setConstrainer (&constrainer);
    if (mainComponent != nullptr)
        mainComponent->resized();
}

MainWindowGeometry::SizeLimits MainWindow::getWindowSizeLimits()
{
    const auto state = sources.connectionState();
    if (! state.identified)
        return sizeLimits;

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds());
    const auto workArea = display != nullptr ? display->userArea : sizeLimits.workArea;
    const bool showPanel = (bool) sources.setting (SettingsKeys::showPatchesPanel, true);

    sizeLimits = MainWindowGeometry::sizeLimitsFor (state.productId, showPanel, workArea, sizeLimits);
    return sizeLimits;
}

void MainWindow::setPatchesPanelShown (bool show)
{
    const auto frame = frameBorders();
    const int width = getWidth();
    const int height = getHeight();

    setConstrainer (nullptr);

    const auto state = sources.connectionState();
    if (! makesRoomForLibrary (state))
        return;

    const int newWidth = MainWindowGeometry::widthForPatchesPanel (width, patchesPanelShown, show);
    patchesPanelShown = show;

    // The limits stay as the product's identification set them; only the
    // ratio follows the new width.
    constrainer.setFixedAspectRatio (MainWindowGeometry::aspectRatio (newWidth, height,
                                                                      frame.getLeftAndRight(),
                                                                      frame.getTopAndBottom()));
    setSize (newWidth, height);
    applyConstrainer();
}
