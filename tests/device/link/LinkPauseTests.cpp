#include "device/link/LinkPause.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// A wait that did not end early would run for an hour: the test run's time
// limit catches it, nothing here measures time.
namespace
{
    constexpr int anHour = 60 * 60 * 1000;

    // Starts a long wait on another thread and returns once it is waiting
    // (as far as the waiting thread can tell).
    struct Waiter
    {
        explicit Waiter (LinkPause& p) : pause (p)
        {
            thread = std::thread ([this] {
                started = true;
                pause.pause (anHour);
                ended = true;
            });
            while (! started.load())
                std::this_thread::yield();
        }

        void join() { thread.join(); }

        LinkPause& pause;
        std::atomic<bool> started { false }, ended { false };
        std::thread thread;
    };
}

TEST (LinkPause, AnInterruptEndsTheWaitUnderWay)
{
    LinkPause pause;
    Waiter waiter (pause);

    // Interrupts until the wait has seen one: it may not have begun waiting yet.
    while (! waiter.ended.load())
    {
        pause.interrupt();
        std::this_thread::yield();
    }
    waiter.join();
}

TEST (LinkPause, ClosedItEndsEveryWaitAtOnce)
{
    LinkPause pause;
    Waiter waiter (pause);
    pause.close();
    waiter.join();
    EXPECT_TRUE (waiter.ended.load());

    pause.pause (anHour);   // returns at once
}
