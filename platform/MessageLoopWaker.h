#pragma once

#include <juce_core/juce_core.h>

// Makes sure the message loop sees a request to quit. The framework's Linux
// loop (7.0.5) looks at that request only after a pass that dispatched
// something, and a pass whose callback ran a nested loop (a modal box)
// reports what the nested loop's last pass found: when that was nothing and
// the request came later in the same callback, the loop goes back to waiting
// for an event, and once the program has shut its windows and timers down
// none ever comes: the process hangs after its log is finished. `wake` gives
// the loop one event of its own: a byte on a pipe it watches.
// Made, woken and deleted on the message thread, while the loop's framework
// is alive.
class MessageLoopWaker
{
public:
    MessageLoopWaker();
    ~MessageLoopWaker();

    // Gives the loop one event to dispatch; nothing happens without a pipe.
    void wake();

private:
    int fds[2] { -1, -1 };

    JUCE_DECLARE_NON_COPYABLE (MessageLoopWaker)
};
