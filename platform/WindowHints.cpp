/*
 * Writes and reads the X11 window-manager properties of one top-level window through Xlib: size
 * hints, the _NET_WM_STATE flags, a refusal of focus, and the draining of stale close requests.
 * Every function takes the display as an untyped pointer and the window as a plain id. A null
 * display or a zero window makes each one do nothing and return its default result. The functions
 * share no state.
 */
#include "platform/WindowHints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WindowHints
{
void writeSizeHints (void* display, unsigned long window, const SizeHints& h)
{
    auto* d = static_cast<Display*> (display);
    if (d == nullptr || window == 0)
        return;

    XSizeHints hints {};
    hints.flags = PMinSize | PMaxSize | PBaseSize | USPosition | USSize | PWinGravity;
    hints.min_width = h.minWidth;
    hints.min_height = h.minHeight;
    // A maximum of 0 means unbounded, which is written as 32767 in each direction.
    hints.max_width = h.maxWidth > 0 ? h.maxWidth : 32767;
    hints.max_height = h.maxHeight > 0 ? h.maxHeight : 32767;
    // A base of nothing: the ratio is of the whole client, not of what it
    // has beyond its minimum.
    hints.base_width = 0;
    hints.base_height = 0;
    hints.x = h.x;
    hints.y = h.y;
    hints.width = h.width;
    hints.height = h.height;
    // The stored x and y are those of the frame's top-left corner, as the header's SizeHints
    // describes.
    hints.win_gravity = NorthWestGravity;

    // The ratio with a pixel's play either side: a size rounded to whole
    // pixels rarely meets it exactly, and a manager that holds to the exact
    // ratio turns such a size down.
    if (h.ratioWidth > 1 && h.ratioHeight > 0)
    {
        hints.flags |= PAspect;
        hints.min_aspect.x = h.ratioWidth - 1;
        hints.max_aspect.x = h.ratioWidth + 1;
        hints.min_aspect.y = hints.max_aspect.y = h.ratioHeight;
    }

    XSetWMNormalHints (d, (Window) window, &hints);
}

State readState (void* display, unsigned long window)
{
    State state;
    auto* d = static_cast<Display*> (display);
    if (d == nullptr || window == 0)
        return state;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // This reads at most 64 atoms from the start of the property without deleting it. Any state
    // atoms beyond the first 64 are not seen. If the call itself fails, every field stays false.
    if (XGetWindowProperty (d, (Window) window, XInternAtom (d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                            &type, &format, &count, &after, &data) != Success)
        return state;

    if (data != nullptr && type == XA_ATOM && format == 32)
    {
        const auto vertical = XInternAtom (d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        const auto horizontal = XInternAtom (d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        const auto fullScreen = XInternAtom (d, "_NET_WM_STATE_FULLSCREEN", False);
        const auto* atoms = reinterpret_cast<const Atom*> (data);
        for (unsigned long i = 0; i < count; ++i)
        {
            // Each flag is ORed across all the atoms, so the order of the atoms and any duplicates
            // make no difference.
            state.tall = state.tall || atoms[i] == vertical;
            state.wide = state.wide || atoms[i] == horizontal;
            state.fullScreen = state.fullScreen || atoms[i] == fullScreen;
        }
        state.maximised = state.tall && state.wide;
    }
    // Xlib allocated the buffer, so it is freed even when its type or format was rejected.
    if (data != nullptr)
        XFree (data);
    return state;
}

void declineFocus (void* display, unsigned long window)
{
    auto* d = static_cast<Display*> (display);
    if (d == nullptr || window == 0)
        return;

    // Existing hints are read and amended, so their other fields, such as the icon and the initial
    // state, survive. A null result means the window has no WM_HINTS yet.
    if (auto* wm = XGetWMHints (d, (Window) window))
    {
        wm->flags |= InputHint;
        wm->input = False;
        XSetWMHints (d, (Window) window, wm);
        XFree (wm);
    }
    else
    {
        XWMHints fresh {};
        fresh.flags = InputHint;
        fresh.input = False;
        XSetWMHints (d, (Window) window, &fresh);
    }

    const long userTime = 0;
    // A single 32-bit CARDINAL with the value 0, replacing any earlier user time.
    XChangeProperty (d, (Window) window, XInternAtom (d, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                     PropModeReplace, reinterpret_cast<const unsigned char*> (&userTime), 1);
}

bool takeCloseRequests (void* display, unsigned long goneWindow)
{
    auto* d = static_cast<Display*> (display);
    if (d == nullptr || goneWindow == 0)
        return false;

    // Waits until the server has processed every request, so that any close messages it sent are
    // already in the local queue before the scan.
    XSync (d, False);
    struct Wanted { Window window; Atom protocols, deleteWindow; };
    Wanted wanted { (Window) goneWindow, XInternAtom (d, "WM_PROTOCOLS", False),
                    XInternAtom (d, "WM_DELETE_WINDOW", False) };
    // This lambda has no captures, so it converts to the plain function pointer that XCheckIfEvent
    // needs. The window and the atoms reach it through the XPointer argument instead.
    const auto isCloseRequest = [] (Display*, XEvent* event, XPointer arg) -> Bool
    {
        const auto& w = *reinterpret_cast<const Wanted*> (arg);
        return event->type == ClientMessage && event->xclient.window == w.window
               && event->xclient.message_type == w.protocols && event->xclient.format == 32
               && (Atom) event->xclient.data.l[0] == w.deleteWindow;
    };

    bool found = false;
    XEvent event;
    // XCheckIfEvent never blocks and removes one matching event per call. The loop runs until none
    // is left, so repeated requests are all taken out.
    while (XCheckIfEvent (d, &event, isCloseRequest, reinterpret_cast<XPointer> (&wanted)) == True)
        found = true;
    return found;
}
}
