#include "platform/GraphicalDisplay.h"

#include <X11/Xlib.h>

namespace GraphicalDisplay
{
bool isReachable()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    XCloseDisplay (display);
    return true;
}
}
