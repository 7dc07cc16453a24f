// Starts the window manager's own resizing of a window by one of its edges
// or corners, as a press on the frame there does: the manager then follows
// the pointer until the button is let go. For managers whose frame has no
// side a pointer can take hold of (only a title bar).
//
//   frame_drag WINDOW EDGE X Y
// EDGE: right, bottom or bottomright; X Y: the pointer's place on the screen,
// where the drag starts (the left button held there).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main (int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf (stderr, "usage: frame_drag WINDOW right|bottom|bottomright X Y\n");
        return 2;
    }

    // The manager's directions for a resize by an edge or corner.
    long direction = -1;
    if (std::strcmp (argv[2], "right") == 0)            direction = 3;
    else if (std::strcmp (argv[2], "bottomright") == 0) direction = 4;
    else if (std::strcmp (argv[2], "bottom") == 0)      direction = 5;
    if (direction < 0)
    {
        std::fprintf (stderr, "frame_drag: no edge %s\n", argv[2]);
        return 2;
    }

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "frame_drag: no display\n");
        return 1;
    }

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window) std::strtoul (argv[1], nullptr, 0);
    event.xclient.message_type = XInternAtom (display, "_NET_WM_MOVERESIZE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = std::atol (argv[3]);
    event.xclient.data.l[1] = std::atol (argv[4]);
    event.xclient.data.l[2] = direction;
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = 1;   // asked for by an application, as a frame press is

    // The manager takes the pointer over: nothing of ours may hold it.
    XUngrabPointer (display, CurrentTime);
    XSendEvent (display, DefaultRootWindow (display), False,
                SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}
