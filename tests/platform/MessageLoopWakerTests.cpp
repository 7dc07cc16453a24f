#include "platform/MessageLoopWaker.h"
#include "rigs/TestTime.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace
{
    // In a child process (the request to quit cannot be taken back): one
    // callback runs a nested loop whose last pass finds nothing, as a modal
    // box's loop does, then asks the loop to quit, and wakes it or not. The
    // child exits normally once its loop has ended, or dies by the alarm:
    // short, since the child without the waker always waits for it.
    [[noreturn]] void quitAfterANestedLoop (bool wake)
    {
        ::alarm (TestTime::limitSeconds (3));
        MessageLoopWaker waker;
        juce::MessageManager::callAsync ([&waker, wake]
        {
            auto* messages = juce::MessageManager::getInstance();
            messages->runDispatchLoopUntil (30);
            messages->stopDispatchLoop();
            if (wake)
                waker.wake();
        });
        juce::MessageManager::getInstance()->runDispatchLoop();
        std::_Exit (0);
    }
}

TEST (MessageLoopWaker, TheLoopEndsWhenQuitIsAskedAfterANestedLoop)
{
    EXPECT_EXIT (quitAfterANestedLoop (true), ::testing::ExitedWithCode (0), "");
}

// Why the waker exists: without it the loop sleeps on after the request.
TEST (MessageLoopWaker, WithoutItTheLoopMissesTheRequest)
{
    EXPECT_EXIT (quitAfterANestedLoop (false), ::testing::KilledBySignal (SIGALRM), "");
}
