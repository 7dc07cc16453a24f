/*
 * Runs a job on the message thread and blocks the caller until the job ends or the caller must
 * give up. The shared call record outlives the caller for messages still queued.
 */
#include "app/base/MessageThreadCall.h"

#include <atomic>

bool MessageThreadCall::runAndWait (std::function<void()> job, std::function<void()> abandon)
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr)
        return false;

    if (mm->isThisTheMessageThread())
    {
        job();
        return true;
    }

    struct Call
    {
        std::function<void()> job, abandon;
        juce::WaitableEvent finished;
        std::atomic<bool> givenUp { false };
        bool running = false;                  // message thread only
    };

    auto call = std::make_shared<Call>();
    call->job = std::move (job);
    call->abandon = std::move (abandon);

    const auto posted = juce::MessageManager::callAsync ([call]
    {
        // Once the caller has given up, a job that has not started is skipped, but finished is
        // still signalled.
        if (! call->givenUp.load())
        {
            call->running = true;
            call->job();
            call->running = false;
        }
        call->finished.signal();
    });

    if (! posted)
        return false;

    while (! call->finished.wait (pollIntervalMs))
    {
        if (! (juce::Thread::currentThreadShouldExit() || mm->hasStopMessageBeenSent()))
            continue;

        call->givenUp = true;
        juce::MessageManager::callAsync ([call]
        {
            // running is true here only while the job itself dispatches messages, as a nested
            // modal loop does.
            if (call->running && call->abandon)
                call->abandon();
        });
        return false;
    }

    return true;
}
