#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// A call from a worker thread onto the message thread that waits for the
// call to finish, but never longer than the worker may wait: it gives up as
// soon as the calling thread is asked to exit or the message loop stops, so
// a thread being stopped never hangs on a window the user has left open.
class MessageThreadCall
{
public:
    // Runs job on the message thread and returns true once it has finished.
    // Called on the message thread, it runs job at once. Called from another
    // thread, it waits; when it gives up it returns false at once, a job
    // that has not started yet never starts, and abandon runs on the message
    // thread while the job is still running (to close what the job shows).
    // Once it has given up, the job and abandon must not use anything of the
    // caller's stack. Must not be called while holding the message-manager
    // lock.
    static bool runAndWait (std::function<void()> job, std::function<void()> abandon = {});

    // The interval at which a waiting thread looks whether it should give up.
    static constexpr int pollIntervalMs = 20;
};
