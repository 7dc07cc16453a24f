#include "base/MessageThreadCall.h"
#include "platform/EventLoopPass.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace messageThreadCallTests
{

namespace
{
    void pumpUntil (const std::function<bool()>& done)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) TestTime::limitMs();
        while (! done() && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    // A worker thread that makes one call and records how it ended.
    struct Caller : juce::Thread
    {
        Caller (std::function<void()> j, std::function<void()> a, std::function<void()> w = {})
            : juce::Thread ("caller"), job (std::move (j)), abandon (std::move (a)), whileWaiting (std::move (w)) {}
        ~Caller() override { stopThread (TestTime::limitMs()); }

        void run() override
        {
            result = MessageThreadCall::runAndWait ([this] (const std::atomic<bool>& givenUp)
                                                    {
                                                        job();
                                                        jobSawGivenUp = givenUp.load();
                                                    },
                                                    abandon, whileWaiting) ? 1 : 0;
        }

        std::function<void()> job, abandon, whileWaiting;
        std::atomic<int> result { -1 };
        std::atomic<bool> jobSawGivenUp { false };
    };
}

TEST (MessageThreadCall, RunsAtOnceOnTheMessageThread)
{
    int runs = 0;
    EXPECT_TRUE (MessageThreadCall::runAndWait ([&] (const std::atomic<bool>& givenUp) { runs += givenUp ? 10 : 1; }));
    EXPECT_EQ (runs, 1);
}

TEST (MessageThreadCall, WorkerWaitsForTheJob)
{
    // The job runs once the waiting thread has polled a few times.
    std::atomic<bool> ranOnMessageThread { false };
    std::atomic<int> polls { 0 };
    Caller caller ([&] { ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread(); }, {},
                   [&] { ++polls; });
    caller.startThread();
    while (polls.load() < 3)   // the loop does not run meanwhile: the job waits
        std::this_thread::yield();
    pumpUntil ([&] { return caller.result.load() >= 0; });
    EXPECT_EQ (caller.result.load(), 1);
    EXPECT_TRUE (ranOnMessageThread.load());
    EXPECT_FALSE (caller.jobSawGivenUp.load());
}

TEST (MessageThreadCall, WorkerAskedToExitGivesUpAndTheRunningJobIsAbandoned)
{
    // The job runs a nested loop until it is abandoned, as a modal window would.
    auto state = std::make_shared<std::atomic<int>> (0);   // 1 running, 2 abandoned, 3 finished
    std::atomic<int> polls { 0 };
    Caller caller ([state]
                   {
                       *state = 1;
                       while (*state == 1)
                           EventLoopPass::dispatchReady (5);
                       *state = 3;
                   },
                   [state] { *state = 2; }, [&polls] { ++polls; });
    caller.startThread();

    // Once the job runs, the worker is still waiting; then it is asked to
    // exit (from a third thread, as the job holds the message thread).
    std::atomic<int> resultWhileRunning { -2 };
    std::thread stopper ([&]
    {
        while (*state != 1)
            std::this_thread::yield();
        const int pollsWhenRunning = polls.load();
        while (polls.load() < pollsWhenRunning + 3)   // the worker keeps waiting meanwhile
            std::this_thread::yield();
        resultWhileRunning = caller.result.load();
        caller.signalThreadShouldExit();
    });

    pumpUntil ([&] { return *state == 3; });
    stopper.join();

    EXPECT_EQ (resultWhileRunning.load(), -1);
    EXPECT_TRUE (caller.jobSawGivenUp.load());      // the job learns it may no longer use the caller's things
    EXPECT_EQ (state->load(), 3);
    EXPECT_TRUE (caller.waitForThreadToExit (TestTime::limitMs()));
    EXPECT_EQ (caller.result.load(), 0);
}

TEST (MessageThreadCall, AJobNotYetStartedNeverStartsOnceGivenUp)
{
    auto runs = std::make_shared<std::atomic<int>> (0);
    Caller caller ([runs] { ++*runs; }, {});
    caller.startThread();
    caller.signalThreadShouldExit();      // asked to exit while nothing runs the queued job
    EXPECT_TRUE (caller.waitForThreadToExit (TestTime::limitMs()));   // no message loop pumped meanwhile
    EXPECT_EQ (caller.result.load(), 0);

    UiTestHelpers::deliverPending();   // the queued job's message comes first
    EXPECT_EQ (runs->load(), 0);
}
} // namespace messageThreadCallTests
