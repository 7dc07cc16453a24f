#pragma once

// What a top-level window tells the X window manager about itself, written on
// the connection that made the window (so that the requests reach the
// display in the order they were made). The caller holds whatever lock that
// connection needs. Sizes and positions are the display's own pixels (what
// the manager reads, whatever the desktop's scale), without the manager's
// frame, but for the window's place.
namespace WindowHints
{
    struct SizeHints
    {
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
        // A locked width-to-height ratio as a width and a height; zero: none.
        // The manager is given a pixel's play in the width either side.
        int ratioWidth = 0, ratioHeight = 0;
        // Where the window goes (its frame's top-left corner) and the
        // client's size: the user's own choice, which a manager keeps rather
        // than placing the window itself.
        int x = 0, y = 0, width = 0, height = 0;
    };

    // Replaces the window's size hints (WM_NORMAL_HINTS) with these.
    void writeSizeHints (void* display, unsigned long window, const SizeHints& hints);

    // The state the window manager keeps the window in (_NET_WM_STATE).
    struct State
    {
        bool maximised = false;   // both ways
        // Maximised one way or both (_NET_WM_STATE_MAXIMIZED_VERT / _HORZ).
        bool tall = false, wide = false;
        bool fullScreen = false;

        // Neither maximised in any direction nor full screen: the size and
        // place are the user's own.
        bool normal() const noexcept { return ! tall && ! wide && ! fullScreen; }
        // Maximised one way only: the other way keeps the user's size.
        bool oneWay() const noexcept { return tall != wide && ! fullScreen; }
    };

    // Reads the window's state from the display (a round trip); nothing set
    // when the window has none or is gone.
    State readState (void* display, unsigned long window);

    // Asks the manager not to give the window the keyboard focus when it is
    // mapped, nor later: it takes no input (the window's WM_HINTS, and a user
    // time of 0, which tells a manager that no user action showed it). Call
    // before the window is mapped.
    void declineFocus (void* display, unsigned long window);

    // Takes out of the connection's queue the manager's requests to close a
    // window (WM_DELETE_WINDOW) that were sent to it before it was
    // destroyed, waiting first for the display to have sent them all (a
    // round trip); whether there was one. Whoever reads the queue next would
    // drop them unseen, as no window of the program has that id any more.
    bool takeCloseRequests (void* display, unsigned long goneWindow);
}
