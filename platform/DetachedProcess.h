#pragma once

#include <juce_core/juce_core.h>

// Starts a program that outlives this one: in a session of its own, with its
// input and output on /dev/null and none of our other files open. The
// arguments go to it as they are, each one argument, never through a shell
// line. Any thread.
namespace DetachedProcess
{
    // The child's process id, or 0 when it could not be started. The caller
    // that stays alive may reap it with waitpid; one that quits need not.
    int start (const juce::StringArray& arguments);
} // namespace DetachedProcess
