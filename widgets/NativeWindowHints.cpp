// The framework's own display connection and its X declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/NativeWindowHints.h"

namespace
{
    // Runs write with the framework's display and the window's X id, under the framework's X lock.
    // It returns false without calling write when there is no window system, no display or no
    // peer, and callers pass that on as "nothing written".
    template <typename Write>
    bool withNativeWindow (juce::Component& window, Write&& write)
    {
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* peer = window.getPeer();
        if (system == nullptr || system->getDisplay() == nullptr || peer == nullptr)
            return false;

        juce::XWindowSystemUtilities::ScopedXLock lock;
        // The peer's native handle is the X window id. It goes through pointer_sized_uint to the
        // unsigned long the writers take.
        write (static_cast<void*> (system->getDisplay()), (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
        return true;
    }
}

namespace NativeWindowHints
{
bool writeSizeHints (juce::Component& window, const WindowHints::SizeHints& hints)
{
    return withNativeWindow (window, [&] (void* display, unsigned long handle)
                             { WindowHints::writeSizeHints (display, handle, hints); });
}

bool declineFocus (juce::Component& window)
{
    return withNativeWindow (window, [] (void* display, unsigned long handle)
                             { WindowHints::declineFocus (display, handle); });
}

WindowHints::State readState (juce::Component& window)
{
    WindowHints::State state;
    // When withNativeWindow returns false, the lambda never runs and state stays
    // default-constructed, which the header calls "none".
    withNativeWindow (window, [&] (void* display, unsigned long handle)
                      { state = WindowHints::readState (display, handle); });
    return state;
}

bool closeRequestedOfGone (void* nativeHandle)
{
    // Only a raw handle is given, since the component's peer is gone. The lock is still taken
    // because WindowHints reads the framework's shared connection.
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    if (system == nullptr || system->getDisplay() == nullptr || nativeHandle == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    return WindowHints::takeCloseRequests (static_cast<void*> (system->getDisplay()),
                                           (unsigned long) (juce::pointer_sized_uint) nativeHandle);
}
}
