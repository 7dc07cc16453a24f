/*
 * Reads a window's WM_NORMAL_HINTS over an X connection opened just for this read, and copies into
 * Hints only the fields whose flag bits are set.
 */
#include "rigs/DisplaySizeHints.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace DisplaySizeHints
{
bool read (unsigned long window, Hints& out)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    XSizeHints x {};
    long supplied = 0;
    const bool found = XGetWMNormalHints (display, (Window) window, &x, &supplied) != 0;
    // The hints were copied into x, so the connection can be closed before they are read.
    XCloseDisplay (display);
    if (! found)
        return false;

    // Clearing first leaves 0 in every field whose flag is unset.
    out = {};
    if (x.flags & PMinSize)
    {
        out.minWidth = x.min_width;
        out.minHeight = x.min_height;
    }
    if (x.flags & PMaxSize)
    {
        out.maxWidth = x.max_width;
        out.maxHeight = x.max_height;
    }
    if (x.flags & PAspect)
    {
        // The width is the mean of the two aspect widths, so 4 and 6 give 5; the height is kept
        // only when both ends agree, and is otherwise -1.
        out.ratioWidth = (x.min_aspect.x + x.max_aspect.x) / 2;
        out.ratioHeight = x.min_aspect.y == x.max_aspect.y ? x.min_aspect.y : -1;
    }
    out.x = x.x;
    out.y = x.y;
    out.width = x.width;
    out.height = x.height;
    return true;
}
}
