#include "base/WendlebryThreadWithProgress.h"

namespace
{
    WendlebryThreadWithProgress::DisplayMaker& displayMaker()
    {
        static WendlebryThreadWithProgress::DisplayMaker installed;
        return installed;
    }

    std::function<void()>& launchHook()
    {
        static std::function<void()> installed;
        return installed;
    }
}

void WendlebryThreadWithProgress::setDisplayMaker (DisplayMaker maker)
{
    displayMaker() = std::move (maker);
}

void WendlebryThreadWithProgress::setLaunchHook (std::function<void()> hook)
{
    launchHook() = std::move (hook);
}

WendlebryThreadWithProgress::WendlebryThreadWithProgress (const juce::String& jobTitle, bool hasCancel, const juce::String& cancelText)
    : juce::Thread ("WendlebryThreadWithProgress"),
      title (jobTitle),
      cancellable (hasCancel),
      cancelButtonText (cancelText)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto& maker = displayMaker())
        display = maker (*this);
}

WendlebryThreadWithProgress::~WendlebryThreadWithProgress()
{
    stopTimer();
    stopJob();
}

void WendlebryThreadWithProgress::launchThread (juce::Thread::Priority priority)
{
    JUCE_ASSERT_MESSAGE_THREAD

    startThread (priority);
    startTimer (timerIntervalMs);

    // Shown from the start, not only from the first tick on.
    if (display != nullptr)
    {
        display->showProgress (progress.load());
        display->jobStarted (getStatusMessage());
    }

    if (auto& hook = launchHook())
        hook();
}

void WendlebryThreadWithProgress::setStatusMessage (const juce::String& newStatusMessage)
{
    const juce::ScopedLock sl (messageLock);
    statusMessage = newStatusMessage;
}

juce::String WendlebryThreadWithProgress::getStatusMessage() const
{
    const juce::ScopedLock sl (messageLock);
    return statusMessage;
}

void WendlebryThreadWithProgress::threadComplete (bool) {}

void WendlebryThreadWithProgress::stopJob()
{
    signalThreadShouldExit();
    stopRequested();
    notify();
    waitForThreadToExit (-1);
}

bool WendlebryThreadWithProgress::waitUnlessStopping (int ms)
{
    if (threadShouldExit())
        return false;

    wait (ms);
    return ! threadShouldExit();
}

void WendlebryThreadWithProgress::timerCallback()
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

void WendlebryThreadWithProgress::finish (bool cancelled)
{
    stopTimer();
    stopJob();   // returns at once: the job has already returned

    if (display != nullptr)
        display->jobEnded();

    wasCancelledByUser = cancelled;
    threadComplete (cancelled);   // may delete this
}
