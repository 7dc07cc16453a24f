#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (a logout, a `kill`, Ctrl+C in a terminal)
// into an ordinary request to quit, so that the program closes as when its
// window is closed: settings saved, log finished. The signal handler only
// writes a byte to a pipe; a small thread reads it and calls the callback on
// that thread. One instance at a time.
class TerminationSignal
{
public:
    explicit TerminationSignal (std::function<void()> onSignal);
    // Restores the previous handlers and ends the thread at once.
    ~TerminationSignal();

private:
    class Watcher;
    std::unique_ptr<Watcher> watcher;

    JUCE_DECLARE_NON_COPYABLE (TerminationSignal)
};
