// The framework's own display connection and its X declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "widgets/WaitingEventDispatcher.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
    ::Display* frameworkDisplay()
    {
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
        return system != nullptr ? system->getDisplay() : nullptr;
    }
} // namespace

WaitingEventDispatcher::WaitingEventDispatcher (juce::Component& window)
    : frames (&window, [this] { if (eventsWaiting()) triggerAsyncUpdate(); })
{
}

WaitingEventDispatcher::~WaitingEventDispatcher()
{
    cancelPendingUpdate();
}

bool WaitingEventDispatcher::eventsWaiting()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) > 0;
}

void WaitingEventDispatcher::dispatchWaiting()
{
    auto* display = frameworkDisplay();
    if (display == nullptr)
        return;

    // The handler dispatches the queue until it is empty, reading the
    // connection only once nothing is queued.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (
        juce::X11Symbols::getInstance()->xConnectionNumber (display));
}

void WaitingEventDispatcher::handleAsyncUpdate()
{
    if (eventsWaiting())
        dispatchWaiting();
}
