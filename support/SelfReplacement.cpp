/*
 * Starts the detached replace-and-restart helper: scriptText turns the embedded script bytes into
 * text, and start runs that text through /bin/sh, passing the process id and both paths as
 * separate arguments.
 */
#include "support/SelfReplacement.h"

#include "platform/DetachedProcess.h"

#include "BinaryData.h"

namespace SelfReplacement
{
juce::String scriptText()
{
    return juce::String::fromUTF8 (BinaryData::replaceandrestart_sh, BinaryData::replaceandrestart_shSize);
}

int start (int processToWaitFor, const juce::File& newExecutable, const juce::File& executable)
{
    // A process id of zero or less starts nothing and returns 0, the failure value.
    if (processToWaitFor <= 0)
        return 0;

    // "sh -c TEXT NAME ARGS...": NAME becomes $0 and ARGS $1, $2, $3.
    return DetachedProcess::start ({ "/bin/sh", "-c", scriptText(), "replace-and-restart",
                                     juce::String (processToWaitFor),
                                     newExecutable.getFullPathName(), executable.getFullPathName() });
}
} // namespace SelfReplacement
