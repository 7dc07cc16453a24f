#include "platform/GraphicalDisplay.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace GraphicalDisplay
{
bool isReachable()
{
    // A busy display server can turn a connection away for a moment (its
    // queue of new connections full); one that is not there fails every
    // time. A few tries over two seconds tell the two apart.
    constexpr int tries = 8;
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        if (auto* display = XOpenDisplay (nullptr))
        {
            XCloseDisplay (display);
            return true;
        }

        if (attempt + 1 < tries)
            std::this_thread::sleep_for (std::chrono::milliseconds (250));
    }
    return false;
}
}
