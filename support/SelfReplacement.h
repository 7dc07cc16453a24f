#pragma once

#include <juce_core/juce_core.h>

// Starts the helper that waits for a process to end, moves the new
// executable over the old one and starts it. The helper is a fixed script
// carried in the program and run by /bin/sh with the process id and the two
// paths as its own arguments; nothing is pasted into a command line. It
// runs detached and outlives the caller. Any thread.
namespace SelfReplacement
{
    // The helper's process id, or 0 when it could not be started.
    int start (int processToWaitFor, const juce::File& newExecutable, const juce::File& executable);

    // The helper's text as carried in the program.
    juce::String scriptText();
} // namespace SelfReplacement
