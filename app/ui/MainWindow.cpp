#include "app/ui/MainWindow.h"

#include "base/UiStrings.h"
#include "app/ui/MainComponent.h"
#include "cabsim/WindowManager.h"
#include "base/WriteLog.h"
#include "widgets/NativeWindowHints.h"

#include <cstdlib>

namespace
{
    // The whole window stays on screen whatever the user drags.
    constexpr int wholeWindow = 0xffffff;

    // The framework lets go of a window's picture after three seconds
    // without a paint.
    constexpr juce::uint32 pictureKeptMs = 2500;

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
    // The corner keeps the limits and the ratio through a constrainer of its
    // own. Given to the window instead (as the framework's document window
    // gives its default one), the framework would hand it to the native
    // window, which then rewrites the window manager's size hints (limits
    // with the frame taken off, no ratio, no place) at every reconfiguration.
    setConstrainer (nullptr);
    setResizable (true, true);
    resizableCorner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    Component::addChildComponent (resizableCorner.get());
    resizableCorner->setAlwaysOnTop (true);
    addToDesktop (getDesktopWindowStyleFlags());
    pictureKeeper.startTimer (pictureKeptMs / 3);

    setBounds (MainWindowGeometry::initialBounds (
        juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea));

    // After a self-update the window opens centred again, as it does when
    // the stored place is on no display's work area any more (a display
    // since unplugged).
    const auto stored = sources.setting (SettingsKeys::lastWindowPosition, juce::String()).toString();
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto place = MainWindowGeometry::openingBounds (displays.getPrimaryDisplay()->userArea, stored);
    bool onADisplay = false;
    for (const auto& display : displays.displays)
        onADisplay = onADisplay || display.userArea.intersects (place);
    if (onADisplay && ! (bool) sources.setting (SettingsKeys::justUpdated, false))
        restoreWindowStateFromString (stored);

    writeSizeHints();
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
    stopTimer();

    if (sources.connection != nullptr)
        sources.connection->removeChangeListener (this);
    if (windowManager != nullptr)
        windowManager->removeChangeListener (this);

    setConstrainer (nullptr);
    clearContentComponent();
}

void MainWindow::storePosition()
{
    sources.storeSetting (SettingsKeys::lastWindowPosition, positionToStore());
}

juce::String MainWindow::positionToStore()
{
    // Maximised or full screen, the place to come back to is the normal
    // one, written as the framework writes it (the client's place and size,
    // then the frame the manager gave it). The window opens there, not full
    // screen: the identification of a device leaves full screen at once,
    // and the framework's way back from it misses the place by the frame.
    // Without a window manager's frame the framework's own text says all.
    followState (true);
    if (normalBounds.isEmpty())
        return getWindowStateAsString();

    juce::String text = normalBounds.toString();
    if (! knownFrame.isEmpty())
        text << " frame " << knownFrame.getTop() << ' ' << knownFrame.getLeft() << ' '
             << knownFrame.getBottom() << ' ' << knownFrame.getRight();
    return text;
}

WindowHints::State MainWindow::windowState()
{
    auto state = NativeWindowHints::readState (*this);
    state.fullScreen = state.fullScreen || isFullScreen();
    return state;
}

void MainWindow::timerCallback()
{
    stopTimer();
    followState (true);
}

void MainWindow::followState (bool confirmed)
{
    auto* peer = getPeer();
    if (peer == nullptr || ! isShowing() || isMinimised())
        return;

    // Until the manager has framed a native window, its place is the
    // frame's: nothing is taken from it.
    const auto frame = peer->getFrameSizeIfPresent();
    if (! frame || frame->isEmpty())
        return;
    knownFrame = *frame;

    // A native window made anew goes back to the place it had before, once
    // the manager has framed it: the manager puts the new frame where the
    // client was (a title bar lower), or the framework takes the frame off
    // twice, and near the screen's edge the manager then pushes the frame
    // back onto the screen, so the shift itself tells nothing. A manager
    // that answers late then applies the requests it still held, made
    // before the frame came: it puts the window back where it had put it,
    // or takes the client's place asked for then as its frame's (a title bar
    // lower). There (in the normal state) the place is asked for again once
    // the manager is done moving it. The place is first asked for only a
    // short while after the frame came, and a move anywhere else is someone
    // else's.
    bool justFramed = false;
    if (auto* watched = rebuiltWindowWatched (&justFramed); watched != nullptr && watched->place
                                                             && *watched->place != getPosition())
    {
        const auto place = *watched->place;
        const auto here = getPosition();
        const auto frame = frameBorders();
        const bool first = ! watched->strayPlace && justFramed;
        const bool heldAskApplied = watched->strayPlace
                                    && (here == *watched->strayPlace
                                        || (here.y == place.y + frame.getTop() && std::abs (here.x - place.x) <= frame.getLeft()));
        if (first || (heldAskApplied && watched->placeAsksLeft > 0 && windowState().normal()))
        {
            if (! first && ! confirmed)
            {
                startTimer (stateConfirmMs);
                return;
            }
            if (first)
                watched->strayPlace = here;
            else
                --watched->placeAsksLeft;
            const auto size = echoesGoneNativeWindow() ? askedSize : juce::Point<int> (getWidth(), getHeight());
            setClientBoundsOnScreen ({ place.x, place.y, size.x, size.y });
            return;
        }
    }

    // The state is read again a moment later: the manager may yet change it.
    if (! confirmed)
        startTimer (stateConfirmMs);

    const auto state = windowState();
    const bool hintsChange = state.oneWay() != shownAs.oneWay();
    shownAs = state;
    if (hintsChange)
        writeSizeHints();

    if (! state.normal())
    {
        if (state.oneWay())
            keepOneWayMaximiseOnScreen (*frame);
        return;
    }
    if (! confirmed)
        return;

    normalBounds = getBounds();
    const auto size = std::exchange (sizeWhenNormal, {});
    if (! size.isOrigin() && size != juce::Point<int> (getWidth(), getHeight()))
        setClientBoundsOnScreen (getBounds().withSize (size.x, size.y));
}

void MainWindow::keepOneWayMaximiseOnScreen (juce::BorderSize<int> frame)
{
    // A manager that holds the locked ratio while it maximises the window
    // one way stretches the other way along the ratio, past the screen
    // (sideways across a wide display, the window grows taller than it).
    // The ratio hint is dropped meanwhile (writeSizeHints), and the other
    // way goes back to the normal size and place; the view is laid out at
    // the ratio inside.
    if (normalBounds.isEmpty() || workArea().contains (frame.addedTo (getBounds())))
        return;

    auto wanted = getBounds();
    if (shownAs.wide)
        wanted = wanted.withY (normalBounds.getY()).withHeight (normalBounds.getHeight());
    else
        wanted = wanted.withX (normalBounds.getX()).withWidth (normalBounds.getWidth());

    if (wanted != getBounds())
    {
        askedSize = { wanted.getWidth(), wanted.getHeight() };
        setBounds (wanted);
    }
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

    if (echoesGoneNativeWindow() && rebuilt->sizeAsksLeft > 0)
    {
        // Asked again, at the place held for the new window (not where the
        // framework read the unframed window back, nor where a late manager
        // moved it with the replaced window's size): the resize this makes
        // comes back through here.
        --rebuilt->sizeAsksLeft;
        const auto place = rebuilt->place ? *rebuilt->place : getPosition();
        setClientBoundsOnScreen ({ place.x, place.y, askedSize.x, askedSize.y });
        return;
    }
    noteSizeTaken();
    writeSizeHints();
    followState();
}

void MainWindow::PictureKeeper::timerCallback()
{
    // One pixel painted again, the same, now and then keeps it.
    if (window.isShowing() && ! window.isMinimised())
        window.repaint (0, 0, 1, 1);
}

void MainWindow::paintOverChildren (juce::Graphics& g)
{
    DocumentWindow::paintOverChildren (g);

    // The framework's own hints (a place and a size, no limits, no ratio)
    // went out just before this picture when it is the first one, or the
    // first after a pause in which the framework let its picture go: ours
    // go out again over them.
    const auto now = juce::Time::getApproximateMillisecondCounter();
    const bool pictureMadeAnew = paintedPeer != getPeer() || now - lastPaintMs >= pictureKeptMs;
    lastPaintMs = now;
    paintedPeer = getPeer();
    if (pictureMadeAnew)
        writeSizeHints();
}

bool MainWindow::keyPressed (const juce::KeyPress& key)
{
    auto* content = getContentComponent();
    if (key.getKeyCode() != juce::KeyPress::tabKey || content == nullptr || ! hasKeyboardFocus (false))
        return DocumentWindow::keyPressed (key);

    const auto traverser = content->createKeyboardFocusTraverser();
    const auto controls = traverser != nullptr ? traverser->getAllComponents (content) : std::vector<juce::Component*>();
    if (controls.empty())
        return DocumentWindow::keyPressed (key);

    (key.getModifiers().isShiftDown() ? controls.back() : controls.front())->grabKeyboardFocus();
    return true;
}

void MainWindow::moved()
{
    DocumentWindow::moved();
    writeSizeHints();
    followState();
}

void MainWindow::lookAndFeelChanged()
{
    // May rebuild the native window (a new title bar's buttons).
    DocumentWindow::lookAndFeelChanged();
    writeSizeHints();
}

void MainWindow::addToDesktop (int windowStyleFlags, void* nativeWindowToAttachTo)
{
    DocumentWindow::addToDesktop (windowStyleFlags, nativeWindowToAttachTo);
    writeSizeHints();
}

void MainWindow::keepPlaceOfNewNativeWindow (juce::BorderSize<int> frameBefore)
{
    // A native window made anew has no frame yet: the framework places it
    // where the client was, and the manager puts the new frame there, the
    // client one title bar lower at every start (and pushed back onto the
    // screen near its edge). When the manager has framed it, the client goes
    // back to its place (followState).
    auto* peer = getPeer();
    if (peer == nullptr || ! rebuilt || frameBefore.isEmpty())
        return;
    if (const auto frame = peer->getFrameSizeIfPresent(); frame && ! frame->isEmpty())
        return;

    // The place is the normal one (what would be stored), also when the
    // window is maximised meanwhile.
    rebuilt->place = shownAs.normal() || normalBounds.isEmpty() ? getPosition() : normalBounds.getPosition();
}

MainWindow::RebuiltWindow* MainWindow::rebuiltWindowWatched (bool* justFramed)
{
    if (! rebuilt)
        return nullptr;
    const auto now = juce::Time::getMillisecondCounter();
    if (rebuilt->framedAt == 0)
    {
        auto* peer = getPeer();
        if (peer == nullptr || peer->getNativeHandle() != rebuilt->nativeWindow || frameBorders().isEmpty())
        {
            if (now - rebuilt->madeAt > rebuiltUnframedMs)
            {
                rebuilt.reset();
                return nullptr;
            }
            if (justFramed != nullptr)
                *justFramed = true;
            return &*rebuilt;
        }
        rebuilt->framedAt = juce::jmax ((juce::uint32) 1, now);
    }
    if (justFramed != nullptr)
        *justFramed = now - rebuilt->framedAt <= rebuiltHeldMs;
    if (now - rebuilt->framedAt > heldRequestsMs)
    {
        rebuilt.reset();
        return nullptr;
    }
    return &*rebuilt;
}

bool MainWindow::echoesGoneNativeWindow()
{
    // The native window made anew starts at the size of the one it
    // replaced, and the product's size asked for next reaches a manager
    // that answers late after its map: the framework may read the old size
    // back from the display, or the manager frame it with one side kept and
    // the other stretched along the ratio. Nobody chose such a size, so
    // until a short while after the manager has framed the new window it is
    // not taken. (A program slower than its manager may not yet know that
    // the window it replaced was framed: this holds all the same.) The
    // state is read afresh: the one last read may be a size behind.
    bool justFramed = false;
    const auto* watched = rebuiltWindowWatched (&justFramed);
    if (watched == nullptr || ! justFramed || askedSize.isOrigin())
        return false;
    const juce::Point<int> size (getWidth(), getHeight());
    const auto gone = watched->goneSize;
    return size != askedSize && (size.x == gone.x || size.y == gone.y) && windowState().normal();
}

void MainWindow::keepCloseOfGoneNativeWindow (void* before)
{
    // A close the manager sent to the native window just destroyed would
    // be dropped unread (no window of ours has that id any more), and the
    // program would run on until a second one. It is acted on once the new
    // window stands, outside the identification that rebuilt it.
    auto* peer = getPeer();
    if (peer == nullptr || before == nullptr || peer->getNativeHandle() == before
        || ! NativeWindowHints::closeRequestedOfGone (before))
        return;

    writeLog ("Window", "Closed while it was made anew");
    juce::MessageManager::callAsync ([window = juce::Component::SafePointer<MainWindow> (this)]
                                     {
                                         if (window != nullptr)
                                             window->closeButtonPressed();
                                     });
}

void MainWindow::noteSizeTaken()
{
    // A size from outside that breaks the locked ratio is taken as it is;
    // the log says so once when it comes, not at every step of a drag, nor
    // for a size the window asked for itself.
    if (mainComponent == nullptr)
        return;

    const auto content = mainComponent->getContentArea();
    const bool breaks = content != mainComponent->getLocalBounds();
    const juce::Point<int> size (getWidth(), getHeight());
    if (breaks && ! ratioBroken && size != askedSize && size != loggedSize)
    {
        loggedSize = size;
        writeLog ("Window", "Size taken: " + juce::String (getWidth()) + " x " + juce::String (getHeight())
                                + ", the view laid out at the locked ratio: " + juce::String (content.getWidth())
                                + " x " + juce::String (content.getHeight()) + " at " + juce::String (content.getX())
                                + ", " + juce::String (content.getY()));
    }
    ratioBroken = breaks;
}

void MainWindow::writeSizeHints()
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return;

    // The manager reads the display's own pixels: at a display scale of 2
    // each of the window's pixels is four of the display's.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (getScreenBounds());
    const double scale = display != nullptr ? display->scale : 1.0;
    const auto physical = [scale] (int length) { return juce::roundToInt (length * scale); };

    WindowHints::SizeHints hints;
    const bool limited = constrainer.getMinimumWidth() > 0 && constrainer.getMinimumHeight() > 0;
    hints.minWidth = limited ? physical (constrainer.getMinimumWidth()) : 1;
    hints.minHeight = limited ? physical (constrainer.getMinimumHeight()) : 1;
    hints.maxWidth = limited ? juce::jmax (hints.minWidth, physical (hintMaximum.x)) : 0;
    hints.maxHeight = limited ? juce::jmax (hints.minHeight, physical (hintMaximum.y)) : 0;
    // Maximised one way only, the window has no ratio for the manager to
    // hold (keepOneWayMaximiseOnScreen).
    if (! shownAs.oneWay())
    {
        hints.ratioWidth = physical (lockedRatio.x);
        hints.ratioHeight = physical (lockedRatio.y);
    }

    // Until the window manager has framed the window, the framework places
    // the frame where the client should be (the stored window state carries
    // the frame's size, which the framework adds when it restores the
    // place); afterwards it places the frame around the client, and so do
    // the hints.
    const auto frame = peer->getFrameSizeIfPresent();
    const bool framed = frame && ! frame->isEmpty();
    const auto bounds = getBounds();
    const juce::Point<float> place ((float) (framed ? bounds.getX() - frame->getLeft() : bounds.getX()),
                                    (float) (framed ? bounds.getY() - frame->getTop() : bounds.getY()));
    const auto onDisplay = displays.logicalToPhysical (place * juce::Desktop::getInstance().getGlobalScaleFactor(),
                                                       display).roundToInt();
    hints.x = onDisplay.x;
    hints.y = onDisplay.y;
    hints.width = physical (bounds.getWidth());
    hints.height = physical (bounds.getHeight());

    hintsWritten = NativeWindowHints::writeSizeHints (*this, hints);
    if (hintsWritten)
        lastHints = hints;
}

bool MainWindow::getLastSizeHints (WindowHints::SizeHints& out) const
{
    if (hintsWritten)
        out = lastHints;
    return hintsWritten;
}

void MainWindow::ClientConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                                 const juce::Rectangle<int>& limits, bool top, bool left,
                                                 bool bottom, bool right)
{
    const auto frame = window.frameBorders();
    MainWindowGeometry::SizeLimits sizes;
    sizes.minWidth = getMinimumWidth();
    sizes.minHeight = getMinimumHeight();
    sizes.maxWidth = getMaximumWidth();
    sizes.maxHeight = getMaximumHeight();
    bounds = frame.addedTo (MainWindowGeometry::fitClient (frame.subtractedFrom (bounds), frame.subtractedFrom (previous),
                                                           sizes, window.lockedRatio, frame, limits,
                                                           { top, left, bottom, right }));
}

juce::Rectangle<int> MainWindow::workArea() const
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds());
    return display != nullptr ? display->userArea : sizeLimits.workArea;
}

void MainWindow::setClientBoundsOnScreen (juce::Rectangle<int> client)
{
    const auto kept = MainWindowGeometry::keptInside (client, frameBorders(), workArea());
    askedSize = { kept.getWidth(), kept.getHeight() };
    setBounds (kept);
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

    if (state.cabSimFamily)
    {
        const int buttons = DocumentWindow::minimiseButton | DocumentWindow::closeButton;
        // The window rebuilds its title bar (a native one from its style).
        if (getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton)
        {
            const auto frame = frameBorders();
            auto* const before = getPeer() != nullptr ? getPeer()->getNativeHandle() : nullptr;
            rebuilt = RebuiltWindow {};
            rebuilt->goneSize = { getWidth(), getHeight() };
            rebuilt->madeAt = juce::Time::getMillisecondCounter();
            setTitleBarButtonsRequired (buttons, false);
            rebuilt->nativeWindow = getPeer() != nullptr ? getPeer()->getNativeHandle() : nullptr;
            keepPlaceOfNewNativeWindow (frame);
            keepCloseOfGoneNativeWindow (before);
        }
    }

    setFullScreen (false);

    const auto limits = getWindowSizeLimits();
    setConstrainerLimits (limits);

    // The ratio of the client's smallest size: the window manager's ratio
    // hint is in the client's pixels, without the frame.
    lockRatio (state.cabSimFamily ? juce::Point<int> (limits.minWidth, limits.minHeight) : juce::Point<int>());

    // The minimum size of a cabinet-simulation product already holds its
    // patches panel when the setting shows it (the board's never does).
    if (state.cabSimFamily)
        patchesPanelShown = makesRoomForLibrary (state)
                            && (bool) sources.setting (SettingsKeys::showPatchesPanel, true);

    setClientBoundsOnScreen (getBounds().withSize (limits.minWidth, limits.minHeight));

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

    // Maximised or full screen the window fills what the window manager
    // gives it, up to the whole display: beyond the work area and the
    // product's maximum, which keep the corner's drags.
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds());
    const auto screen = display != nullptr ? display->totalArea : limits.workArea;
    hintMaximum = { juce::jmax (minWidth, screen.getWidth()), juce::jmax (minHeight, screen.getHeight()) };
}

void MainWindow::lockRatio (juce::Point<int> ratio)
{
    lockedRatio = ratio;
    constrainer.setFixedAspectRatio (ratio.x > 0 && ratio.y > 0 ? (double) ratio.x / (double) ratio.y : 0.0);
    // The views follow before the window takes a size for the new ratio,
    // so that its own resize never meets them laid out for the old one.
    if (mainComponent != nullptr)
        mainComponent->setLockedRatio (ratio);
}

void MainWindow::applyConstrainer()
{
    constrainer.setMinimumOnscreenAmounts (wholeWindow, wholeWindow, wholeWindow, wholeWindow);
    if (mainComponent != nullptr)
    {
        mainComponent->setLockedRatio (lockedRatio);
        mainComponent->resized();
    }
    noteSizeTaken();
    writeSizeHints();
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
    const auto state = sources.connectionState();
    if (! makesRoomForLibrary (state))
        return;

    // Maximised (either way or both) or full screen the window keeps the
    // size it was given; the gesture works on its normal size, which it
    // takes when it is back.
    const bool normal = windowState().normal();
    const auto base = normal || normalBounds.isEmpty() ? getBounds() : normalBounds;
    const bool shownBefore = patchesPanelShown;
    patchesPanelShown = show;

    // The limits follow the panel (with it the product's minimum is the
    // panel's width larger): left as the identification set them, a window
    // narrowed below them would jump at the next resize of any kind.
    const auto limits = MainWindowGeometry::sizeLimitsFor (state.productId, show, workArea(), sizeLimits);
    sizeLimits = limits;
    setConstrainerLimits (limits);

    // The ratio is the product's, with or without the panel: a size the
    // window was given from outside (a tile) never becomes its ratio. At the
    // product's smallest height the width changes by the panel's width.
    const juce::Point<int> ratio (limits.minWidth, limits.minHeight);
    const int newHeight = juce::jlimit (constrainer.getMinimumHeight(), constrainer.getMaximumHeight(), base.getHeight());
    const int newWidth = juce::jlimit (constrainer.getMinimumWidth(), constrainer.getMaximumWidth(),
                                       MainWindowGeometry::widthForPatchesPanel (base.getWidth(), newHeight, ratio,
                                                                                 shownBefore, show));
    lockRatio (ratio);
    if (normal)
    {
        setClientBoundsOnScreen (getBounds().withSize (newWidth, newHeight));
    }
    else
    {
        normalBounds.setSize (newWidth, newHeight);
        sizeWhenNormal = { newWidth, newHeight };
    }
    applyConstrainer();
}
