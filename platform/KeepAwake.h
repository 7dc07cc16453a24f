#pragma once

#include <juce_core/juce_core.h>

// Keeps the system from sleeping while the program runs: a child
// `systemd-inhibit` holds a logind sleep/idle inhibitor for as long as it
// runs. Its command reads its standard input, which is a pipe only this
// object writes to; closing the pipe ends it, and so does the end of this
// process, so no inhibitor outlives the program.
class KeepAwake
{
public:
    // The command that holds the inhibitor until its input closes.
    static juce::StringArray defaultCommand();

    explicit KeepAwake (juce::StringArray command = defaultCommand());
    ~KeepAwake();

    // Starts the inhibitor. False when it cannot be started (no
    // systemd-inhibit on this system); the program then goes on without it.
    bool start();

    // Whether the inhibitor is still running (it ends early when there is no
    // logind to talk to).
    bool isHeld();

    // Releases the inhibitor and waits for its process. Safe to call twice.
    void stop();

    // The inhibitor's process id, 0 when none runs.
    int processId() const noexcept { return pid; }

private:
    bool reap (bool wait);

    juce::StringArray command;
    int pid = 0;
    int inputPipe = -1;

    JUCE_DECLARE_NON_COPYABLE (KeepAwake)
};
