#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Dispatches the display's events that wait unread in the X client's queue.
//
// The framework's Linux loop (7.0.5) sleeps until the display connection has
// data to read and then empties the client's queue. But any request that
// waits for a reply (a window's paint waiting for the server's word that its
// picture was shown, a pointer query, a sync) reads every event that came
// before the reply into that queue. The connection then has nothing left to
// read, so the loop sleeps on and those events wait for the next one to
// arrive: a click whose pointer does not move afterwards (a tap on a touch
// pad, a second click of a double click) is acted on only when the pointer
// moves again, or never.
//
// On each frame of one window (the framework wakes for those anyway; the
// framework's frame attachment follows the window onto each new native
// window) this looks into the queue without reading, and when events wait
// there, hands them to the framework's own handler of the connection from a
// message of its own. The window outlives this object. Message thread only.
class WaitingEventDispatcher : private juce::AsyncUpdater
{
public:
    explicit WaitingEventDispatcher (juce::Component& window);
    ~WaitingEventDispatcher() override;

    // Whether events the display sent wait undispatched in the client's
    // queue. Reads nothing from the connection.
    static bool eventsWaiting();

    // Dispatches every waiting event through the framework's handler, as
    // its loop would once the connection had data.
    static void dispatchWaiting();

private:
    void handleAsyncUpdate() override;

    // Not dispatched on the frame itself: an event may close the window
    // whose frame it is.
    juce::VBlankAttachment frames;

    JUCE_DECLARE_NON_COPYABLE (WaitingEventDispatcher)
};
