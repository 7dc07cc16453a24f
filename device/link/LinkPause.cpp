#include "device/link/LinkPause.h"

#include <juce_core/juce_core.h>

#include <chrono>

void LinkPause::pause (int ms)
{
    if (ms <= 0)
        return;

    std::unique_lock<std::mutex> l (lock);
    const auto started = epoch;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (ms);

    // Wakes in short steps to see whether the thread is asked to stop, which
    // the framework signals without telling this object.
    while (! closed && epoch == started && ! juce::Thread::currentThreadShouldExit())
    {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            break;
        wake.wait_for (l, std::min<std::chrono::steady_clock::duration> (end - now, std::chrono::milliseconds (10)));
    }
}

void LinkPause::interrupt()
{
    {
        std::lock_guard<std::mutex> l (lock);
        ++epoch;
    }
    wake.notify_all();
}

void LinkPause::close()
{
    {
        std::lock_guard<std::mutex> l (lock);
        closed = true;
    }
    wake.notify_all();
}
