#include "platform/EventLoopPass.h"

#include <juce_events/juce_events.h>
// The per-handle dispatch the framework offers hosts that run its loop.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <poll.h>

#include <vector>

bool EventLoopPass::dispatchReady (int timeoutMs)
{
    const auto fds = juce::LinuxEventLoopInternal::getRegisteredFds();
    if (fds.empty())
        return false;

    std::vector<pollfd> polled;
    polled.reserve (fds.size());
    for (const auto fd : fds)
        polled.push_back ({ fd, POLLIN, 0 });

    if (::poll (polled.data(), static_cast<nfds_t> (polled.size()), timeoutMs) <= 0)
        return false;

    // A callback may unregister a handle (a window closed with its own
    // display connection); the framework then finds no callback for it.
    bool dispatched = false;
    for (const auto& p : polled)
    {
        if (p.revents != 0)
        {
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (p.fd);
            dispatched = true;
        }
    }
    return dispatched;
}
