#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

// A call from a worker thread onto the message thread that waits for the
// call to finish, but never longer than the worker may wait: it gives up as
// soon as the calling thread is asked to exit or the message loop stops, so
// a thread being stopped never hangs on a window the user has left open.
class MessageThreadCall
{
public:
    // Tells a running job that its caller has given up: from then on the job
    // must not use anything the caller may delete once it has returned.
    using Job = std::function<void (const std::atomic<bool>& givenUp)>;

    // Runs job on the message thread and returns true once it has finished.
    // Called on the message thread, it runs job at once. Called from another
    // thread, it waits, calling whileWaiting on the waiting thread every
    // pollIntervalMs; when it gives up it returns false at once, a job that
    // has not started yet never starts, and abandon runs on the message
    // thread while the job is still running (to close what the job shows).
    // Must not be called while holding the message-manager lock.
    static bool runAndWait (Job job, std::function<void()> abandon = {}, std::function<void()> whileWaiting = {});

    static constexpr int pollIntervalMs = 20;
};
