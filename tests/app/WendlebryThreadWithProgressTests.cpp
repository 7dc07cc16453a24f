/*
 * Tests for a progress job that runs work on its own thread while a modal alert window shows its
 * status, a progress bar and an optional cancel button. Each test drives ScriptedJob, whose run()
 * loop the test ends by setting released or by a stop request, then pumps the message loop with
 * pumpUntil until a condition holds. The job thread writes atomics (started, returned,
 * sawStopRequest) that the test reads. threadComplete counts completions, which the tests expect
 * once per launch. The tests check window modality, desktop presence, progress bar visibility,
 * cancelling with Escape, a slow stop that is waited for, destruction and the global hooks.
 */
#include "app/base/UiStrings.h"
#include "app/base/WendlebryThreadWithProgress.h"
#include "support/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using UiTestHelpers::pumpUntil;

// A job whose steps the test drives: it runs until released, or until asked
// to stop; with ignoreStopUntilReleased it goes on after a stop request until
// released (a slow clean-up).
class ScriptedJob : public WendlebryThreadWithProgress
{
public:
    // With ignoreStopUntilReleased set, run() ignores threadShouldExit, so only released ends it.
    // This is the slow clean-up case.
    explicit ScriptedJob (bool hasCancel, bool ignoreStopUntilReleased = false)
        : WendlebryThreadWithProgress ("Working", hasCancel, {}),
          slowToStop (ignoreStopUntilReleased)
    {
    }

    // stopJob runs here while this subclass's atomics still exist, so run() never touches
    // destroyed members; DestroyingARunningJobWaitsUntilItHasReturned expects this call to block
    // until run() has returned.
    ~ScriptedJob() override
    {
        stopJob();
    }

    void run() override
    {
        // Tests pump until started before they look at the window, so the job thread is known to
        // be inside run().
        started = true;
        setStatusMessage ("Step 1");
        setProgress (0.25);

        // Polls every 2 ms through the thread's own wait. A normal job leaves on release or on a
        // stop request; a slow one leaves only on release.
        while (! released.load() && (slowToStop || ! threadShouldExit()))
            wait (2);

        // Records whether a stop was requested at the moment run() ended. A job that is only
        // released and never cancelled leaves this false.
        sawStopRequest = threadShouldExit();
        returned = true;

        // Lets a test see that run() returned even after the job object, and its own returned
        // flag, are gone.
        if (returnedOutside != nullptr)
            *returnedOutside = true;
    }

    // Counted rather than flagged, so the tests can check that an ending is reported exactly once.
    void threadComplete (bool userPressedCancel) override
    {
        ++completions;
        completedByCancel = userPressedCancel;
    }

    const bool slowToStop;
    std::atomic<bool> started { false }, released { false }, returned { false }, sawStopRequest { false };
    std::atomic<bool>* returnedOutside = nullptr;   // outlives the job
    int completions = 0;
    bool completedByCancel = false;
};

// Finds the window's progress bar by type among its children. Returns the first one, or nullptr if
// there is none.
juce::ProgressBar* progressBarOf (juce::AlertWindow& window)
{
    for (auto* child : window.getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            return bar;
    return nullptr;
}

// Returns whether the window consumed the key: true when a cancel button takes Escape, false
// without one.
bool pressEscape (juce::AlertWindow& window)
{
    // Through the public base, as the key press arrives.
    return static_cast<juce::Component&> (window).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}
} // namespace

TEST (WendlebryThreadWithProgress, JobEndingBeforeTheFirstTickClosesTheWindowAtTheTick)
{
    // released is set before launch, so run() returns almost at once. The test checks that the
    // window still opens and closes only at a later tick.
    ScriptedJob job (false);
    job.released = true;
    job.launchThread (juce::Thread::Priority::normal);

    // The window is already modal straight after launchThread, even if the job has finished.
    ASSERT_TRUE (job.getAlertWindow()->isCurrentlyModal (false));
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));

    EXPECT_EQ (job.completions, 1);
    EXPECT_FALSE (job.completedByCancel);
    EXPECT_FALSE (job.wasCancelled());
    EXPECT_FALSE (job.getAlertWindow()->isVisible());
    EXPECT_FALSE (job.getAlertWindow()->isCurrentlyModal (false));
    EXPECT_FALSE (job.isActive());
}

// The framework's bar polls 33 times a second while it is itself visible,
// whether or not its window is on screen: only a running job may keep it so,
// however the job ends.
TEST (WendlebryThreadWithProgress, TheProgressBarIsShownOnlyWhileTheJobRuns)
{
    // The same checks run for both endings: a job released normally and one cancelled with Escape.
    for (const bool cancelled : { false, true })
    {
        SCOPED_TRACE (cancelled ? "cancelled" : "ended");
        ScriptedJob job (true);
        auto* bar = progressBarOf (*job.getAlertWindow());
        ASSERT_NE (bar, nullptr);
        EXPECT_FALSE (bar->isVisible());

        job.launchThread (juce::Thread::Priority::normal);
        ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));
        EXPECT_TRUE (bar->isVisible());

        if (cancelled)
            ASSERT_TRUE (pressEscape (*job.getAlertWindow()));
        else
            job.released = true;

        ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
        EXPECT_EQ (job.completedByCancel, cancelled);
        EXPECT_FALSE (bar->isVisible());
    }
}

// A hidden window still on the desktop keeps its native window and the
// framework's frame timer: the window is on the desktop only while a job
// runs, and a job launched again shows it again.
TEST (WendlebryThreadWithProgress, TheWindowIsOnTheDesktopOnlyWhileAJobRuns)
{
    ScriptedJob job (false);
    auto* window = job.getAlertWindow();

    // Launching the same object twice shows that the window comes back to the desktop after it was
    // taken off.
    for (int launch = 1; launch <= 2; ++launch)
    {
        SCOPED_TRACE ("launch " + std::to_string (launch));
        // Both flags are reset between launches, so the second launch's pump waits for the new
        // run() and not the old one.
        job.released = false;
        job.launchThread (juce::Thread::Priority::normal);
        ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));
        EXPECT_TRUE (window->isOnDesktop());
        EXPECT_TRUE (window->isVisible());
        EXPECT_TRUE (window->isCurrentlyModal (false));

        job.released = true;
        ASSERT_TRUE (pumpUntil ([&] { return job.completions == launch; }));
        EXPECT_FALSE (window->isOnDesktop());
        EXPECT_EQ (window->getPeer(), nullptr);
        job.started = false;
    }
}

TEST (WendlebryThreadWithProgress, StatusAndProgressSetOnTheJobThreadReachTheWindow)
{
    ScriptedJob job (false);
    job.launchThread (juce::Thread::Priority::normal);

    // The message set on the job thread reaches the window asynchronously, so the test pumps until
    // it is shown.
    ASSERT_TRUE (pumpUntil ([&] { return job.getShownMessage() == "Step 1"; }));
    EXPECT_DOUBLE_EQ (job.getProgress(), 0.25);

    // Sets the message from the test's thread, not the job thread; it must reach the window as
    // well.
    job.setStatusMessage ("Step 2");   // from this thread too
    EXPECT_TRUE (pumpUntil ([&] { return job.getShownMessage() == "Step 2"; }));

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    EXPECT_FALSE (job.wasCancelled());
}

TEST (WendlebryThreadWithProgress, EscapeCancelsThroughTheCancelButtonAndTheJobIsAskedToStop)
{
    ScriptedJob job (true);
    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));

    EXPECT_TRUE (pressEscape (*job.getAlertWindow()));
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));

    EXPECT_TRUE (job.returned);
    EXPECT_TRUE (job.sawStopRequest);
    EXPECT_TRUE (job.completedByCancel);
    EXPECT_TRUE (job.wasCancelled());
    EXPECT_FALSE (job.getAlertWindow()->isVisible());
}

TEST (WendlebryThreadWithProgress, WithoutACancelButtonEscapeDoesNothing)
{
    ScriptedJob job (false);
    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));

    EXPECT_FALSE (pressEscape (*job.getAlertWindow()));
    // A short pump that should run out without any completion, because Escape did not stop the
    // job.
    EXPECT_FALSE (pumpUntil ([&] { return job.completions > 0; }, 300));
    EXPECT_TRUE (job.getAlertWindow()->isCurrentlyModal (false));
    EXPECT_FALSE (job.sawStopRequest);

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    EXPECT_FALSE (job.wasCancelled());
}

TEST (WendlebryThreadWithProgress, ACancelledJobThatTakesTimeToStopIsWaitedForNotKilled)
{
    // A slow job with a cancel button: Escape requests a stop, but run() keeps going until
    // released.
    ScriptedJob job (true, true);
    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));

    pressEscape (*job.getAlertWindow());

    // The window says the job is stopping and stays up while it does.
    ASSERT_TRUE (pumpUntil ([&] { return job.getShownMessage() == TRANS (UiStrings::stopping); }));
    EXPECT_FALSE (pumpUntil ([&] { return job.completions > 0; }, 300));
    EXPECT_TRUE (job.getAlertWindow()->isVisible());
    EXPECT_TRUE (job.getAlertWindow()->isCurrentlyModal (false));
    // The thread is still running after the cancel, which shows it was not ended by force.
    EXPECT_TRUE (job.isThreadRunning());

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    EXPECT_EQ (job.completions, 1);
    EXPECT_TRUE (job.returned);
    EXPECT_TRUE (job.sawStopRequest);
    EXPECT_TRUE (job.wasCancelled());
    EXPECT_FALSE (job.getAlertWindow()->isVisible());
}

TEST (WendlebryThreadWithProgress, DestroyingARunningJobWaitsUntilItHasReturned)
{
    std::atomic<bool> returned { false };
    // Slow to stop, so the stop request made during destruction does not end run(); only the
    // releaser thread does.
    auto job = std::make_unique<ScriptedJob> (false, true);
    job->returnedOutside = &returned;
    job->launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job->started.load(); }));

    // The job goes on for a while after the stop request; destruction must
    // wait for it rather than end it by force.
    std::thread releaser ([released = &job->released] { juce::Thread::sleep (200); *released = true; });
    // reset() must block through the releaser's sleep until run() returns, so returned is true on
    // the next line.
    job.reset();
    EXPECT_TRUE (returned);
    releaser.join();
}

TEST (WendlebryThreadWithProgress, EveryLaunchTellsTheHookOnce)
{
    int launches = 0;
    // The hooks are global, with a layout hook first and a launch hook second; only the launch
    // hook is set here. They are cleared below so later tests are not affected.
    WendlebryThreadWithProgress::setHooks ({ {}, [&launches] { ++launches; } });

    {
        ScriptedJob job (false);
        job.released = true;
        job.launchThread (juce::Thread::Priority::low);
        // The launch hook is called during launchThread itself, before any pumping.
        EXPECT_EQ (launches, 1);
        ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    }

    WendlebryThreadWithProgress::setHooks ({});
    // Clearing the hooks and finishing the job add no further count.
    EXPECT_EQ (launches, 1);
}

TEST (WendlebryThreadWithProgress, WaitUnlessStoppingEndsEarlyOnAStopRequest)
{
    // result starts true, so a false result shows that waitUnlessStopping returned early instead
    // of waiting out its full timeout.
    struct Waiter : WendlebryThreadWithProgress
    {
        Waiter() : WendlebryThreadWithProgress ("Waiting", false, {}) {}
        ~Waiter() override { stopJob(); }
        void run() override { entered = true; result = waitUnlessStopping (60000); }
        std::atomic<bool> entered { false }, result { true };
    };

    Waiter waiter;
    waiter.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return waiter.entered.load(); }));

    // Requests a stop and wakes the thread's wait, then expects the wait to report false.
    waiter.signalThreadShouldExit();
    waiter.notify();
    ASSERT_TRUE (pumpUntil ([&] { return ! waiter.isThreadRunning(); }));
    EXPECT_FALSE (waiter.result);
}

TEST (WendlebryThreadWithProgress, TheApplicationsButtonLayoutOutlivesEveryNewText)
{
    // The hook puts the button at a place the framework's own layout never
    // uses; a new text lays the window out again, so the hook must follow.
    struct HooksReset { ~HooksReset() { WendlebryThreadWithProgress::setHooks ({}); } } resetAtEnd;
    const juce::Point<int> hookPlace { 3, 4 };
    WendlebryThreadWithProgress::setHooks ({ [hookPlace] (juce::AlertWindow& window, bool)
    {
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                button->setTopLeftPosition (hookPlace);
    }, {} });

    // Returns the first text button's position, or (-1, -1) when there is none, which can never
    // equal hookPlace.
    auto buttonPlace = [] (ScriptedJob& job)
    {
        for (auto* child : job.getAlertWindow()->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                return button->getPosition();
        return juce::Point<int> (-1, -1);
    };

    {
        // Slow to stop, so after Escape the window stays in its stopping state long enough to
        // check the button.
        ScriptedJob job (true, true);
        job.launchThread (juce::Thread::Priority::normal);

        ASSERT_TRUE (pumpUntil ([&] { return job.getShownMessage() == "Step 1"; }));
        EXPECT_EQ (buttonPlace (job), hookPlace);

        // A longer text makes the window lay itself out again, which would move the button unless
        // the hook runs afterwards.
        job.setStatusMessage ("Step 2 with a longer text that makes the window lay itself out again");
        ASSERT_TRUE (pumpUntil ([&] { return job.getShownMessage().startsWith ("Step 2"); }));
        EXPECT_EQ (buttonPlace (job), hookPlace);

        // Cancelled: the window shows that the job is stopping, button and all.
        ASSERT_TRUE (pressEscape (*job.getAlertWindow()));
        ASSERT_TRUE (pumpUntil ([&] { return job.getShownMessage() == TRANS (UiStrings::stopping); }));
        EXPECT_EQ (buttonPlace (job), hookPlace);

        job.released = true;
        ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    }
}
