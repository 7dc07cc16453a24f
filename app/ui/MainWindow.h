#pragma once

#include "app/ui/model/MainWindowGeometry.h"
#include "app/ui/MainViewSources.h"
#include "platform/WindowHints.h"
#include "widgets/WaitingEventDispatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>


class MainComponent;
class WindowManager;

// The program's single top-level window. It carries the main component, opens
// where it was last closed, and fits its size limits to each identified
// product: cabinet simulators get a locked aspect ratio and no maximise
// button, and their window grows or shrinks sideways
// when their patches panel is shown or hidden (the top bar tells it through
// the window manager's change message). Its close button quits. It is
// created hidden; the application shows it after the start-up delay, and
// deleting it deletes the cabinet editor's floating selection windows. Its
// frames dispatch the display's events that wait unread (WaitingEventDispatcher).
//
// The window manager owns the frame. The window tells it the limits, the
// locked ratio and the place in its size hints (in the display's own pixels,
// sizes without the frame), so that a manager that honours them keeps them
// while the user drags; whatever size it is given all the same (maximised,
// full screen, tiled, a manager that ignores the ratio) is taken and the
// main component lays its views out at the locked ratio inside it. The one
// size it answers: maximised one way only, under a manager that stretches
// the other way along the ratio past the screen, that other way goes back to
// its normal size and place (keepOneWayMaximiseOnScreen). The ratio is
// always the product's (with or without its library). A resize corner at the
// bottom right resizes it within its limits and ratio, the whole frame kept
// on the display's work area. What it stores at the end is its normal place
// and size, whatever state the manager holds it in.
// Message thread.
class MainWindow : public juce::DocumentWindow,
                   public juce::ChangeListener,
                   private juce::Timer
{
public:
    MainWindow (const juce::String& title, MainViewSources sources);
    ~MainWindow() override;

    // Stores the window's place and size in the settings (also done when it
    // is deleted).
    void storePosition();

    void closeButtonPressed() override;
    void resized() override;
    void moved() override;
    void lookAndFeelChanged() override;
    void paintOverChildren (juce::Graphics&) override;
    // While the window itself holds the keys (as it does when it is first
    // shown), Tab hands them to the first control of the views that takes
    // keys, Shift+Tab to the last; from there Tab goes round the controls.
    bool keyPressed (const juce::KeyPress& key) override;
    using DocumentWindow::addToDesktop;
    void addToDesktop (int windowStyleFlags, void* nativeWindowToAttachTo = nullptr) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // Recomputes the limits for the connected product on the work area of
    // the display the window is on. Without an identified model the last
    // limits stay.
    MainWindowGeometry::SizeLimits getWindowSizeLimits();

    // Makes room for (or gives back) the patches panel of a cabinet-simulation
    // product; nothing changes when the panel is already in that state, nor
    // for a product beside which the panel never shows (the board).
    void setPatchesPanelShown (bool show);

    MainComponent& getMainComponent() const noexcept { return *mainComponent; }
    // The limits and ratio the resize corner keeps (in the client's pixels).
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return constrainer; }
    // The locked ratio as a width and a height (zero: none).
    juce::Point<int> getLockedRatio() const noexcept { return lockedRatio; }
    // What the window last told the window manager; false when there was
    // no native window or display to tell.
    bool getLastSizeHints (WindowHints::SizeHints& out) const;
    bool isPatchesPanelShown() const noexcept { return patchesPanelShown; }

private:
    // The resize corner's constrainer. It works in the client's pixels: the
    // framework hands it the bounds with the frame added, which it takes off
    // before it fits the size (limits, locked ratio, the work area).
    struct ClientConstrainer : juce::ComponentBoundsConstrainer
    {
        explicit ClientConstrainer (MainWindow& w) : window (w) {}
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                          const juce::Rectangle<int>& limits, bool top, bool left,
                          bool bottom, bool right) override;
        MainWindow& window;
    };

    struct RebuiltWindow;
    void fitToProduct();
    void keepPlaceOfNewNativeWindow (juce::BorderSize<int> frameBefore);
    // Acts on a close the manager sent to the native window (before) that
    // the rebuilt title bar replaced.
    void keepCloseOfGoneNativeWindow (void* before);
    // The window's size, given while a native window made anew is not yet
    // framed or only just, is the replaced window's size come back (wholly
    // or on one side), not the size asked for.
    bool echoesGoneNativeWindow();
    // The rebuilt window's record while it is watched (none after), noting
    // when the manager first framed it; justFramed: not framed yet, or
    // framed less than rebuiltHeldMs ago.
    RebuiltWindow* rebuiltWindowWatched (bool* justFramed = nullptr);
    void bringToFrontIfShown();
    static bool makesRoomForLibrary (const ViewSelection::Inputs& state);
    void setConstrainerLimits (const MainWindowGeometry::SizeLimits& limits);
    void lockRatio (juce::Point<int> ratio);
    void applyConstrainer();
    void setClientBoundsOnScreen (juce::Rectangle<int> client);
    juce::BorderSize<int> frameBorders() const;
    juce::Rectangle<int> workArea() const;
    void writeSizeHints();
    void noteSizeTaken();
    // Maximised (either way) or full screen, by the window manager or the
    // framework.
    WindowHints::State windowState();
    void keepOneWayMaximiseOnScreen (juce::BorderSize<int> frame);
    // Keeps the place and size of the normal state, the frame the manager
    // gives, and takes a size the library gesture asked for meanwhile. A
    // manager may change the window's size before its state: a size that
    // came with no maximised state is taken as the normal one only when it
    // is confirmed a moment later (or when it is stored).
    void followState (bool confirmed = false);
    void timerCallback() override;
    static constexpr int stateConfirmMs = 100;
    juce::String positionToStore();

    MainViewSources sources;
    MainWindowGeometry::SizeLimits sizeLimits;
    bool patchesPanelShown = false;
    ClientConstrainer constrainer { *this };
    juce::Point<int> lockedRatio;
    // The largest size the window manager may give: the whole display
    // (maximised or full screen the window fills it).
    juce::Point<int> hintMaximum;
    WindowHints::SizeHints lastHints;
    bool hintsWritten = false;
    // The window holds a size that breaks the locked ratio (it was said once
    // in the log when it came), and the size last said.
    bool ratioBroken = false;
    juce::Point<int> loggedSize;
    // The size the window last asked itself for: never reported as taken.
    juce::Point<int> askedSize;
    // When the window last painted: the framework lets go of its picture
    // after three seconds without one, and the first picture after that (as
    // the first one ever) sets the window's bounds again, writing its own
    // size hints over ours.
    juce::uint32 lastPaintMs = 0;
    const juce::ComponentPeer* paintedPeer = nullptr;
    // Keeps the picture while the window shows: the bounds the framework
    // sets at a picture made anew are the ones it last read, and when that
    // picture comes while the manager is changing them (back from a
    // maximise: moved, not yet resized) the manager takes the old size as
    // asked for after its own.
    struct PictureKeeper : juce::Timer
    {
        explicit PictureKeeper (MainWindow& w) : window (w) {}
        void timerCallback() override;
        MainWindow& window;
    };
    PictureKeeper pictureKeeper { *this };
    // The frame the window manager gave the window last. A native window
    // made anew (at identification) has none until the manager frames it,
    // and is placed where its frame will go.
    juce::BorderSize<int> knownFrame;
    // The first place asked for and the size watched, after the new
    // window was first framed; a late manager's held requests applied are
    // asked against for longer (only where they put it, so a move of the
    // user's is not undone).
    static constexpr juce::uint32 rebuiltHeldMs = 3000;
    static constexpr juce::uint32 heldRequestsMs = 10000;
    static constexpr juce::uint32 rebuiltUnframedMs = 30000;
    static constexpr int maxAsksAgain = 3;
    // The native window made anew when the title bar is rebuilt (at
    // identification), watched until a short while after the manager has
    // first framed it: a manager that answers late applies requests it
    // still held, made before the frame came, and the framework may read
    // the replaced window's size back from the display meanwhile.
    struct RebuiltWindow
    {
        // Where it goes back to once framed (none: the replaced window had
        // no frame, or the new one was framed before it could be placed).
        std::optional<juce::Point<int>> place;
        // The size of the native window it replaced.
        juce::Point<int> goneSize;
        // The new native window (none while it is being made: till then the
        // frame read is the replaced one's).
        void* nativeWindow = nullptr;
        // When it was made, and first seen framed (0: not yet). Where no
        // manager frames it, the watch ends a long while after it was made.
        juce::uint32 madeAt = 0;
        juce::uint32 framedAt = 0;
        // Where the manager had put it when its place was first asked for
        // (none: not asked yet). The place is asked for again, each time
        // the manager is done moving it, only where a held request puts it:
        // back there, or a title bar below the place (anywhere else a move
        // is someone's).
        std::optional<juce::Point<int>> strayPlace;
        // How many more times the place, and the size asked for over the
        // replaced window's, are asked for again (a manager that insists is
        // left its way).
        int placeAsksLeft = maxAsksAgain;
        int sizeAsksLeft = maxAsksAgain;
    };
    std::optional<RebuiltWindow> rebuilt;
    // The state the manager held the window in when last read.
    WindowHints::State shownAs;
    // The window's place and size when it was last neither maximised nor
    // full screen (what is stored at the end), and a size to take when it
    // is back there (the library gesture made while it was not).
    juce::Rectangle<int> normalBounds;
    juce::Point<int> sizeWhenNormal;
    MainComponent* mainComponent = nullptr;   // owned as the window's content
    // The application's window manager, which outlives this window.
    WindowManager* windowManager = nullptr;
    // Input the display sent while the program waited on a reply is
    // dispatched on the window's next frame, not when the pointer next moves.
    WaitingEventDispatcher waitingEvents { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};
