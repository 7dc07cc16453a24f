/*
 * Runs a job on the message thread from any thread. On the message thread it runs directly;
 * otherwise it goes through a shared Call record that keeps the job and flags alive for whichever
 * side finishes last.
 */
#include "base/MessageThreadCall.h"

bool MessageThreadCall::runAndWait (Job job, std::function<void()> abandon, std::function<void()> whileWaiting)
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr)
        return false;

    if (mm->isThisTheMessageThread())
    {
        const std::atomic<bool> never { false };
        job (never);
        return true;
    }

    struct Call
    {
        Job job;
        std::function<void()> abandon;
        juce::WaitableEvent finished;
        std::atomic<bool> givenUp { false };
        bool running = false;                  // message thread only
    };

    auto call = std::make_shared<Call>();
    call->job = std::move (job);
    call->abandon = std::move (abandon);

    const auto posted = juce::MessageManager::callAsync ([call]
    {
        // If the caller has already given up, the job is skipped, but finished is signalled either
        // way.
        if (! call->givenUp.load())
        {
            call->running = true;
            call->job (call->givenUp);
            call->running = false;
        }
        call->finished.signal();
    });

    if (! posted)
        return false;

    while (! call->finished.wait (pollIntervalMs))
    {
        if (! (juce::Thread::currentThreadShouldExit() || mm->hasStopMessageBeenSent()))
        {
            if (whileWaiting)
                whileWaiting();
            continue;
        }

        // Setting givenUp first stops a job not yet begun. Abandon fires only if the job is still
        // running when this second call arrives, which on the one message thread means the job is
        // itself dispatching messages.
        call->givenUp = true;
        juce::MessageManager::callAsync ([call]
        {
            if (call->running && call->abandon)
                call->abandon();
        });
        return false;
    }

    return true;
}
