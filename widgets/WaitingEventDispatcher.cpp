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

WaitingEventDispatcher::WaitingEventDispatcher (juce::Component& watched)
    : window (&watched)
{
    watched.addComponentListener (this);
    follow (watched.getPeer());
}

WaitingEventDispatcher::~WaitingEventDispatcher()
{
    cancelPendingUpdate();
    follow (nullptr);

    if (window != nullptr)
        window->removeComponentListener (this);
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

void WaitingEventDispatcher::onVBlank()
{
    // Not dispatched here: an event may close the window whose frame this is.
    if (eventsWaiting())
        triggerAsyncUpdate();
}

void WaitingEventDispatcher::handleAsyncUpdate()
{
    if (eventsWaiting())
        dispatchWaiting();
}

void WaitingEventDispatcher::componentParentHierarchyChanged (juce::Component& component)
{
    // Put on the desktop anew, the window is told twice: with no native
    // window while the old one still exists, then with the new one.
    follow (component.getPeer());
}

void WaitingEventDispatcher::componentBeingDeleted (juce::Component& component)
{
    follow (nullptr);
    component.removeComponentListener (this);
    window = nullptr;
}

void WaitingEventDispatcher::follow (juce::ComponentPeer* newPeer)
{
    if (newPeer == peer)
        return;

    // A window taken off the desktop deletes its native window without a
    // word; that one has dropped its listeners with it.
    if (peer != nullptr && juce::ComponentPeer::isValidPeer (peer))
        peer->removeVBlankListener (this);

    peer = newPeer;

    if (peer != nullptr)
        peer->addVBlankListener (this);
}
