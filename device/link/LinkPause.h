#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The waits of the thread that talks to the device (the pause the device
// expects after the handshake and before an upgrade). A wait ends early when
// the link is lost (interrupt), when its owner goes away (close, after which
// no wait starts), or when the waiting thread is asked to stop.
//
// pause on the waiting thread; interrupt and close on any thread.
class LinkPause
{
public:
    // Waits up to ms on the calling thread.
    void pause (int ms);

    // Ends the waits under way; later waits run as usual.
    void interrupt();

    // Ends the waits under way and every later one at once.
    void close();

private:
    std::mutex lock;
    std::condition_variable wake;
    std::uint64_t epoch = 0;   // bumped by every interrupt
    bool closed = false;
};
