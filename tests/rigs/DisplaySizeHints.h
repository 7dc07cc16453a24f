#pragma once

// A window's size hints (WM_NORMAL_HINTS) as the X display holds them, read
// on a connection of the caller's own, as a window manager reads them: what
// reached the display, not what the program meant to write. The X headers
// stay in the source file, whose macros would clash with the framework's
// names in the files compiled with it.
namespace DisplaySizeHints
{
    struct Hints
    {
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;   // 0: none given
        // The middle of the ratio's play in the width, and its height; 0:
        // no ratio given, -1 height: the two ends have different heights.
        int ratioWidth = 0, ratioHeight = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    // False when there is no display, or the window holds no size hints.
    bool read (unsigned long window, Hints& out);
}
