/*
 * Runs a job on a worker thread while a message-thread timer feeds an optional display its
 * progress and status. The job ends when the thread returns or, once the user closes the display,
 * after the thread is asked to stop and has returned. The display maker and launch hook are
 * process-wide settings read by every job built or launched afterwards. finish() stops the timer,
 * joins the thread, tells the display and calls threadComplete.
 */
#include "base/ProgressJob.h"

namespace
{
    ProgressJob::DisplayMaker& displayMaker()
    {
        // Function-local statics are built on first use, so no static-initialisation order between
        // translation units matters.
        static ProgressJob::DisplayMaker installed;
        return installed;
    }

    std::function<void()>& launchHook()
    {
        static std::function<void()> installed;
        return installed;
    }
}

void ProgressJob::setDisplayMaker (DisplayMaker maker)
{
    displayMaker() = std::move (maker);
}

void ProgressJob::setLaunchHook (std::function<void()> hook)
{
    launchHook() = std::move (hook);
}

ProgressJob::ProgressJob (const juce::String& jobTitle, bool hasCancel, const juce::String& cancelText)
    : juce::Thread ("ProgressJob"),
      title (jobTitle),
      cancellable (hasCancel),
      cancelButtonText (cancelText)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto& maker = displayMaker())
        display = maker (*this);
}

ProgressJob::~ProgressJob()
{
    stopTimer();
    stopJob();
}

void ProgressJob::launchThread (juce::Thread::Priority priority)
{
    JUCE_ASSERT_MESSAGE_THREAD

    startThread (priority);
    // The timer's callback is what notices that the thread has returned.
    startTimer (timerIntervalMs);

    if (display != nullptr)
        display->jobStarted (getStatusMessage());

    if (auto& hook = launchHook())
        hook();
}

void ProgressJob::setStatusMessage (const juce::String& newStatusMessage)
{
    const juce::ScopedLock sl (messageLock);
    statusMessage = newStatusMessage;
}

juce::String ProgressJob::getStatusMessage() const
{
    const juce::ScopedLock sl (messageLock);
    return statusMessage;
}

void ProgressJob::threadComplete (bool) {}

void ProgressJob::stopJob()
{
    // Sets the exit flag, lets the subclass react through stopRequested, wakes a wait() in
    // waitUnlessStopping, then waits without limit.
    signalThreadShouldExit();
    stopRequested();
    notify();
    waitForThreadToExit (-1);
}

bool ProgressJob::waitUnlessStopping (int ms)
{
    if (threadShouldExit())
        return false;

    wait (ms);
    return ! threadShouldExit();
}

void ProgressJob::timerCallback()
{
    const bool threadStillRunning = isThreadRunning();

    if (display != nullptr)
        display->showProgress (progress.load());

    if (stopping)
    {
        // The user cancelled; the display shows that the job is stopping until it has.
        if (! threadStillRunning)
            finish (true);
        return;
    }

    // closedByUser is only asked while not stopping, so a close by the user starts the stop once.
    const bool closed = display != nullptr && display->closedByUser();

    if (threadStillRunning && ! closed)
    {
        if (display != nullptr)
            display->showStatus (getStatusMessage());
        return;
    }

    if (! threadStillRunning)
    {
        finish (false);
        return;
    }

    // Closed by the user while the job runs: ask it to stop, and keep it
    // shown, without a way to close it, until it has.
    stopping = true;
    signalThreadShouldExit();
    stopRequested();
    notify();
    display->showStopping();
}

void ProgressJob::finish (bool cancelled)
{
    stopTimer();
    stopJob();   // returns at once: the job has already returned

    if (display != nullptr)
        display->jobEnded();

    // Set before threadComplete, because nothing of this object may be touched once it returns.
    wasCancelledByUser = cancelled;
    threadComplete (cancelled);   // may delete this
}
