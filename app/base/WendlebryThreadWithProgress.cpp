#include "app/base/WendlebryThreadWithProgress.h"

#include "app/base/UiStrings.h"

WendlebryThreadWithProgress::Hooks& WendlebryThreadWithProgress::hooks()
{
    static Hooks installed;
    return installed;
}

void WendlebryThreadWithProgress::setHooks (Hooks newHooks)
{
    hooks() = std::move (newHooks);
}

WendlebryThreadWithProgress::WendlebryThreadWithProgress (const juce::String& title, bool hasCancelButton,
                                                          const juce::String& cancelButtonText)
    : juce::Thread ("WendlebryThreadWithProgress")
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto buttonText = cancelButtonText.isEmpty() ? TRANS (UiStrings::cancel) : cancelButtonText;
    alertWindow.reset (juce::LookAndFeel::getDefaultLookAndFeel()
                           .createAlertWindow (title, {}, buttonText, {}, {},
                                               juce::MessageBoxIconType::InfoIcon,
                                               hasCancelButton ? 1 : 0, nullptr));

    // Escape acts only as the key of the window's single button: without a
    // Cancel button the user has no way to close it.
    alertWindow->setEscapeKeyCancels (false);
    alertWindow->addProgressBarComponent (shownProgress);
    // The framework's bar polls its value 33 times a second for as long as
    // it is visible itself, even inside a window that is not on screen: it
    // is shown only while the job runs.
    setProgressBarShown (false);
    layoutButtons();
    uncoveredArea = std::make_unique<ExposedAreaRepainter> (*alertWindow);
}

WendlebryThreadWithProgress::~WendlebryThreadWithProgress()
{
    stopTimer();
    stopJob();

    if (alertWindow != nullptr && alertWindow->isCurrentlyModal (false))
        alertWindow->exitModalState (0);
}

void WendlebryThreadWithProgress::launchThread (juce::Thread::Priority priority)
{
    JUCE_ASSERT_MESSAGE_THREAD

    startThread (priority);
    startTimer (timerIntervalMs);
    setProgressBarShown (true);

    // The window leaves the desktop when its job ends (below); a job that is
    // launched again puts it back.
    if (! alertWindow->isOnDesktop())
        alertWindow->addToDesktop();

    showMessage (getStatusMessage());

    if (hooks().jobLaunched)
        hooks().jobLaunched();

    alertWindow->enterModalState (true, nullptr, false);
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
    shownProgress = progress.load();

    if (stopping)
    {
        // The user cancelled; the window shows that the job is stopping until it has.
        if (! threadStillRunning)
            finish (true);
        return;
    }

    if (threadStillRunning && alertWindow->isCurrentlyModal (false))
    {
        showMessage (getStatusMessage());
        return;
    }

    if (! threadStillRunning)
    {
        finish (false);
        return;
    }

    // Closed by the user while the job runs: ask it to stop, and keep the
    // window up, without its button, until it has.
    stopping = true;
    signalThreadShouldExit();
    stopRequested();
    notify();

    for (auto* child : alertWindow->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->setEnabled (false);

    showMessage (TRANS (UiStrings::stopping));
    alertWindow->enterModalState (true, nullptr, false);
}

void WendlebryThreadWithProgress::finish (bool cancelled)
{
    stopTimer();
    stopJob();   // returns at once: the job has already returned
    alertWindow->exitModalState (1);
    alertWindow->setVisible (false);
    // A hidden window that stays on the desktop keeps its native window and
    // with it the framework's frame timer, a hundred wake-ups a second for
    // as long as the job object lives.
    alertWindow->removeFromDesktop();
    setProgressBarShown (false);
    wasCancelledByUser = cancelled;
    threadComplete (cancelled);   // may delete this
}

void WendlebryThreadWithProgress::setProgressBarShown (bool shown)
{
    for (auto* child : alertWindow->getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            bar->setVisible (shown);
}

void WendlebryThreadWithProgress::layoutButtons()
{
    if (hooks().layoutButtons)
        hooks().layoutButtons (*alertWindow, false);
}

void WendlebryThreadWithProgress::showMessage (const juce::String& text)
{
    if (text == shownMessage)
        return;

    // A new text lays the window out again with the framework's button
    // positions, so the application's layout follows each change of text
    // (and only then).
    shownMessage = text;
    alertWindow->setMessage (text);
    layoutButtons();
}
