#include "device/link/MessageFill.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>

namespace
{
    std::atomic<bool> loggingOn { false };
    std::mutex sourceLock;
    MessageFill::Source& installedSource()
    {
        static MessageFill::Source source;
        return source;
    }
}

void MessageFill::fill (std::uint8_t* bytes, int count, bool randomWanted)
{
    if (! randomWanted || loggingOn.load())
    {
        std::fill (bytes, bytes + count, std::uint8_t { 0 });
        return;
    }

    {
        const std::lock_guard<std::mutex> lock (sourceLock);
        if (auto& source = installedSource())
        {
            source (bytes, count);
            return;
        }
    }

    randomFill (bytes, count);
}

void MessageFill::setLoggingOn (bool shouldBeOn) { loggingOn = shouldBeOn; }
bool MessageFill::isLoggingOn() { return loggingOn.load(); }

void MessageFill::setSource (Source newSource)
{
    const std::lock_guard<std::mutex> lock (sourceLock);
    installedSource() = std::move (newSource);
}

void MessageFill::randomFill (std::uint8_t* bytes, int count)
{
    // A generator seeded from the clock alone would repeat its fill for every
    // message sent within the same millisecond; the framework's own seeding
    // mixes in a per-process counter, so each message differs.
    juce::Random random;
    random.fillBitsRandomly (bytes, static_cast<size_t> (count));
}
