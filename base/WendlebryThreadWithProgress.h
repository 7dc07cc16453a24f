#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

// Shared base of the long jobs the user waits for: run() is the work, on a
// thread of its own, and it sets a status text and how much is done; the base starts the thread, notices when it has returned, and asks it
// to stop when the user cancels. It owns no window: whatever shows the job
// (the modal progress window of the floor above) is a Display, made for each
// job by the maker the application installs at start-up. Without a maker the
// job runs unseen and the user cannot cancel it.
//
// The job is never killed. It must check threadShouldExit() between its
// steps and wait only with wait() (or other waits that end when it is asked
// to stop). A cancel asks it to stop, the display shows that it is stopping
// until it has returned; destruction waits for it the same way. The job must
// therefore never block on the message thread.
//
// A subclass's destructor must call stopJob() first, so that run() has
// returned before the subclass's own members go.
class WendlebryThreadWithProgress : public juce::Thread,
                    private juce::Timer
{
public:
    // What shows a job to the user. Called on the message thread only, at the
    // job's ticks; owned by the job and deleted with it.
    class Display
    {
    public:
        virtual ~Display() = default;

        // The job was launched: show it, with its status text, modally.
        virtual void jobStarted (const juce::String& status) = 0;

        // At each tick: the fraction done, then (while the job runs and the
        // user has not closed the display) the status text.
        virtual void showProgress (double fraction) = 0;
        virtual void showStatus (const juce::String& status) = 0;

        // True once the user has closed the display while the job ran.
        virtual bool closedByUser() const = 0;

        // The user closed it and the job was asked to stop: show that it is
        // stopping, without a way to close it, until it has.
        virtual void showStopping() = 0;

        // The job has returned: take the display off the screen.
        virtual void jobEnded() = 0;
    };

    // Makes the display of a job, from its title and button (getTitle ...);
    // called in the job's constructor, so it may read only those.
    using DisplayMaker = std::function<std::unique_ptr<Display> (WendlebryThreadWithProgress&)>;
    static void setDisplayMaker (DisplayMaker maker);

    // Called on the message thread each time a job is launched.
    static void setLaunchHook (std::function<void()> hook);

    static constexpr int timerIntervalMs = 100;

    // Message thread. The job is shown under title; with hasCancelButton the
    // user may cancel it with one button captioned cancelButtonText (the
    // translated "Cancel" when that is empty).
    WendlebryThreadWithProgress (const juce::String& title, bool hasCancelButton, const juce::String& cancelButtonText);
    ~WendlebryThreadWithProgress() override;

    // Message thread: starts the job and shows it; returns at once.
    void launchThread (juce::Thread::Priority priority);

    // Any thread; the display shows the text at its next tick.
    void setStatusMessage (const juce::String& newStatusMessage);
    juce::String getStatusMessage() const;

    // Any thread; 0..1, or -1 for a wait whose length nobody can tell (a
    // server's answer): the display then shows moving stripes, not a share.
    void setProgress (double newProgress) noexcept  { progress.store (newProgress); }
    double getProgress() const noexcept              { return progress.load(); }

    // Called on the message thread once the job has returned and its display
    // has closed; userPressedCancel tells whether the user closed the display
    // while the job still ran. The object may be deleted inside it.
    virtual void threadComplete (bool userPressedCancel);

    // Called when the job is asked to stop (on the message thread for a
    // cancel, on the stopping thread otherwise), after threadShouldExit()
    // has turned true: a job blocked in a wait that threadShouldExit() cannot
    // end (a network read) ends it here. Must not block.
    virtual void stopRequested() {}

    // True once the display has closed while the job still ran.
    bool wasCancelled() const noexcept       { return wasCancelledByUser.load(); }

    // True from launch until the job has returned and its display has closed.
    bool isActive() const noexcept           { return isTimerRunning(); }

    const juce::String& getTitle() const noexcept           { return title; }
    bool hasCancelButton() const noexcept                   { return cancellable; }
    const juce::String& getCancelButtonText() const noexcept { return cancelButtonText; }

    // What shows the job, or null without a maker.
    Display* getDisplay() const noexcept     { return display.get(); }

protected:
    // Asks the job to stop and waits, without limit, until run() has returned.
    // Any thread but the job's own.
    void stopJob();

    // Waits up to ms on the job's thread; false when the job was asked to stop
    // before or during the wait.
    bool waitUnlessStopping (int ms);

    // The fraction done (or -1, unknown), written by the job.
    std::atomic<double> progress { 0.0 };

private:
    void timerCallback() override;
    void finish (bool cancelled);

    const juce::String title;
    const bool cancellable;
    const juce::String cancelButtonText;
    std::unique_ptr<Display> display;
    juce::String statusMessage;
    juce::CriticalSection messageLock;
    std::atomic<bool> wasCancelledByUser { false };
    bool stopping = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WendlebryThreadWithProgress)
};
