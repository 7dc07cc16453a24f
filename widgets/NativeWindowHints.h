#pragma once

#include "platform/WindowHints.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The window hints of a component on the desktop, written through the
// framework's own display connection and lock. Each does nothing (and says
// so) when the component has no native window or there is no X display.
// Message thread.
namespace NativeWindowHints
{
    bool writeSizeHints (juce::Component& window, const WindowHints::SizeHints& hints);
    bool declineFocus (juce::Component& window);
    // The manager's state of the window; none without a native window.
    WindowHints::State readState (juce::Component& window);
    // Whether the manager asked to close a native window that has since been
    // destroyed (the window made anew): the requests are taken out of the
    // queue, where the framework would drop them unseen.
    bool closeRequestedOfGone (void* nativeHandle);
}
