#pragma once

#include "app/base/ExposedAreaRepainter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

// Shared base of the long jobs: the work runs on a worker thread behind a
// modal progress window. A subclass implements run(); the
// base owns the window, shows the status text and progress the job sets,
// closes the window when the job ends and asks the job to stop when the user
// cancels.
//
// The job is never killed. It must check threadShouldExit() between its
// steps and wait only with wait() (or other waits that end when it is asked
// to stop). A cancel asks it to stop, shows that it is stopping, and the
// window stays until it has returned; destruction waits for it the same way.
// The job must therefore never block on the message thread.
//
// A subclass's destructor must call stopJob() first, so that run() has
// returned before the subclass's own members go.
class WendlebryThreadWithProgress : public juce::Thread,
                                    private juce::Timer
{
public:
    // What the window needs from the floors above this one. The application
    // fills them at start-up; with nothing set, the buttons keep the
    // framework's layout and launching tells nobody.
    struct Hooks
    {
        // Lays out the window's own buttons in the application's style.
        std::function<void (juce::AlertWindow&, bool clearShortcuts)> layoutButtons;

        // Called on the message thread each time a job is launched.
        std::function<void()> jobLaunched;
    };

    static void setHooks (Hooks newHooks);

    static constexpr int timerIntervalMs = 100;

    // Message thread. The window has a progress bar, an information icon and,
    // with hasCancelButton, one button captioned cancelButtonText (the
    // translated "Cancel" when that is empty); without it the user cannot
    // close the window.
    WendlebryThreadWithProgress (const juce::String& title, bool hasCancelButton,
                                 const juce::String& cancelButtonText);
    ~WendlebryThreadWithProgress() override;

    // Message thread: starts the job and shows the window modally; returns at once.
    void launchThread (juce::Thread::Priority priority);

    // Any thread; the window shows the text at its next tick.
    void setStatusMessage (const juce::String& newStatusMessage);
    juce::String getStatusMessage() const;

    // Any thread; 0..1.
    void setProgress (double newProgress) noexcept  { progress.store (newProgress); }
    double getProgress() const noexcept              { return progress.load(); }

    // Called on the message thread once the job has returned and the window
    // has closed; userPressedCancel tells whether the user closed the window
    // while the job still ran. The object may be deleted inside it.
    virtual void threadComplete (bool userPressedCancel);

    // Called when the job is asked to stop (on the message thread for a
    // cancel, on the stopping thread otherwise), after threadShouldExit()
    // has turned true: a job blocked in a wait that threadShouldExit() cannot
    // end (a network read) ends it here. Must not block.
    virtual void stopRequested() {}

    // True once the window has closed while the job still ran.
    bool wasCancelled() const noexcept       { return wasCancelledByUser.load(); }

    // True from launch until the window has closed.
    bool isActive() const noexcept           { return isTimerRunning(); }

    juce::AlertWindow* getAlertWindow() const noexcept  { return alertWindow.get(); }

    // The text the window shows now (message thread).
    juce::String getShownMessage() const             { return shownMessage; }

protected:
    // Asks the job to stop and waits, without limit, until run() has returned.
    // Any thread but the job's own.
    void stopJob();

    // Waits up to ms on the job's thread; false when the job was asked to stop
    // before or during the wait.
    bool waitUnlessStopping (int ms);

    // The fraction done, written by the job.
    std::atomic<double> progress { 0.0 };

private:
    void timerCallback() override;
    void finish (bool cancelled);
    void layoutButtons();
    void setProgressBarShown (bool shown);
    void showMessage (const juce::String& text);

    static Hooks& hooks();

    std::unique_ptr<juce::AlertWindow> alertWindow;
    // The main window is redrawn where this window stood once it closes.
    std::unique_ptr<ExposedAreaRepainter> uncoveredArea;
    juce::String statusMessage;
    juce::String shownMessage;
    juce::CriticalSection messageLock;
    std::atomic<bool> wasCancelledByUser { false };

    // What the progress bar reads: a copy of progress taken on the message
    // thread at each tick, so the bar never reads a value the job is writing.
    double shownProgress = 0.0;
    bool stopping = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendlebryThreadWithProgress)
};
