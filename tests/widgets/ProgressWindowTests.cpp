#include "base/UiStrings.h"
#include "widgets/ProgressWindow.h"
#include "rigs/UiTestHelpers.h"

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
    explicit ScriptedJob (bool hasCancel, bool ignoreStopUntilReleased = false)
        : WendlebryThreadWithProgress ("Working", hasCancel, {}),
          slowToStop (ignoreStopUntilReleased)
    {
    }

    ~ScriptedJob() override
    {
        stopJob();
    }

    void run() override
    {
        started = true;
        setStatusMessage ("Step 1");
        setProgress (0.25);

        while (! released.load() && (slowToStop || ! threadShouldExit()))
            wait (2);

        sawStopRequest = threadShouldExit();
        returned = true;

        if (returnedOutside != nullptr)
            *returnedOutside = true;
    }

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

// The window the application shows each job in (the test run installs the
// same display maker as the application).
juce::AlertWindow* windowOf (const WendlebryThreadWithProgress& job)
{
    auto* window = ProgressWindow::of (job);
    return window != nullptr ? window->getAlertWindow() : nullptr;
}

juce::String shownTextOf (const WendlebryThreadWithProgress& job)
{
    auto* window = ProgressWindow::of (job);
    return window != nullptr ? window->getShownMessage() : juce::String();
}

juce::ProgressBar* progressBarOf (juce::AlertWindow& window)
{
    for (auto* child : window.getChildren())
        if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
            return bar;
    return nullptr;
}

bool pressEscape (juce::AlertWindow& window)
{
    // Through the public base, as the key press arrives.
    return static_cast<juce::Component&> (window).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
}
} // namespace

TEST (ProgressWindow, JobEndingBeforeTheFirstTickClosesTheWindowAtTheTick)
{
    ScriptedJob job (false);
    job.released = true;
    job.launchThread (juce::Thread::Priority::normal);

    ASSERT_TRUE (windowOf (job)->isCurrentlyModal (false));
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));

    EXPECT_EQ (job.completions, 1);
    EXPECT_FALSE (job.completedByCancel);
    EXPECT_FALSE (job.wasCancelled());
    EXPECT_FALSE (windowOf (job)->isVisible());
    EXPECT_FALSE (windowOf (job)->isCurrentlyModal (false));
    EXPECT_FALSE (job.isActive());
}

// The framework's bar polls 33 times a second while it is itself visible,
// whether or not its window is on screen: only a running job may keep it so,
// however the job ends.
TEST (ProgressWindow, TheProgressBarIsShownOnlyWhileTheJobRuns)
{
    for (const bool cancelled : { false, true })
    {
        SCOPED_TRACE (cancelled ? "cancelled" : "ended");
        ScriptedJob job (true);
        auto* bar = progressBarOf (*windowOf (job));
        ASSERT_NE (bar, nullptr);
        EXPECT_FALSE (bar->isVisible());

        job.launchThread (juce::Thread::Priority::normal);
        ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));
        EXPECT_TRUE (bar->isVisible());

        if (cancelled)
            ASSERT_TRUE (pressEscape (*windowOf (job)));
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
TEST (ProgressWindow, TheWindowIsOnTheDesktopOnlyWhileAJobRuns)
{
    ScriptedJob job (false);
    auto* window = windowOf (job);

    for (int launch = 1; launch <= 2; ++launch)
    {
        SCOPED_TRACE ("launch " + std::to_string (launch));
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

TEST (ProgressWindow, StatusAndProgressSetOnTheJobThreadReachTheWindow)
{
    ScriptedJob job (false);
    job.launchThread (juce::Thread::Priority::normal);

    ASSERT_TRUE (pumpUntil ([&] { return shownTextOf (job) == "Step 1"; }));
    EXPECT_DOUBLE_EQ (job.getProgress(), 0.25);

    job.setStatusMessage ("Step 2");   // from this thread too
    EXPECT_TRUE (pumpUntil ([&] { return shownTextOf (job) == "Step 2"; }));

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    EXPECT_FALSE (job.wasCancelled());
}

TEST (ProgressWindow, EscapeCancelsThroughTheCancelButtonAndTheJobIsAskedToStop)
{
    ScriptedJob job (true);
    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));

    EXPECT_TRUE (pressEscape (*windowOf (job)));
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));

    EXPECT_TRUE (job.returned);
    EXPECT_TRUE (job.sawStopRequest);
    EXPECT_TRUE (job.completedByCancel);
    EXPECT_TRUE (job.wasCancelled());
    EXPECT_FALSE (windowOf (job)->isVisible());
}

TEST (ProgressWindow, WithoutACancelButtonEscapeDoesNothing)
{
    ScriptedJob job (false);
    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));

    EXPECT_FALSE (pressEscape (*windowOf (job)));
    // The job looks at the window on its timer's ticks, and only a stop
    // request could end it before it is released: two ticks of a timer
    // started behind the job's own have seen any effect of the key.
    UiTestHelpers::waitForTicksBehind (WendlebryThreadWithProgress::timerIntervalMs, 2);
    EXPECT_FALSE (job.threadShouldExit());
    EXPECT_EQ (job.completions, 0);
    EXPECT_TRUE (windowOf (job)->isCurrentlyModal (false));
    EXPECT_FALSE (job.sawStopRequest);

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    EXPECT_FALSE (job.wasCancelled());
}

TEST (ProgressWindow, ACancelledJobThatTakesTimeToStopIsWaitedForNotKilled)
{
    ScriptedJob job (true, true);
    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.started.load(); }));

    pressEscape (*windowOf (job));

    // The window says the job is stopping and stays up while it does.
    ASSERT_TRUE (pumpUntil ([&] { return shownTextOf (job) == TRANS (UiStrings::stopping); }));
    // Only a tick of the job's timer could end it early: ticks of a timer
    // started behind it show none did.
    UiTestHelpers::waitForTicksBehind (WendlebryThreadWithProgress::timerIntervalMs, 2);
    EXPECT_EQ (job.completions, 0);
    EXPECT_TRUE (windowOf (job)->isVisible());
    EXPECT_TRUE (windowOf (job)->isCurrentlyModal (false));
    EXPECT_TRUE (job.isThreadRunning());

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    EXPECT_EQ (job.completions, 1);
    EXPECT_TRUE (job.returned);
    EXPECT_TRUE (job.sawStopRequest);
    EXPECT_TRUE (job.wasCancelled());
    EXPECT_FALSE (windowOf (job)->isVisible());
}

TEST (ProgressWindow, DestroyingARunningJobWaitsUntilItHasReturned)
{
    std::atomic<bool> returned { false };
    auto job = std::make_unique<ScriptedJob> (false, true);
    job->returnedOutside = &returned;
    job->launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job->started.load(); }));

    // The job goes on for a while after the stop request; destruction must
    // wait for it rather than end it by force.
    std::thread releaser ([running = job.get(), released = &job->released]
    {
        while (! running->threadShouldExit())   // the destruction has asked it to stop
            std::this_thread::yield();
        *released = true;
    });
    job.reset();
    EXPECT_TRUE (returned);
    releaser.join();
}

TEST (ProgressWindow, EveryLaunchTellsTheHookOnce)
{
    int launches = 0;
    WendlebryThreadWithProgress::setLaunchHook ([&launches] { ++launches; });

    {
        ScriptedJob job (false);
        job.released = true;
        job.launchThread (juce::Thread::Priority::low);
        EXPECT_EQ (launches, 1);
        ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    }

    WendlebryThreadWithProgress::setLaunchHook ({});
    EXPECT_EQ (launches, 1);
}

TEST (ProgressWindow, WaitUnlessStoppingEndsEarlyOnAStopRequest)
{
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

    waiter.signalThreadShouldExit();
    waiter.notify();
    ASSERT_TRUE (pumpUntil ([&] { return ! waiter.isThreadRunning(); }));
    EXPECT_FALSE (waiter.result);
}

TEST (ProgressWindow, TheApplicationsButtonLayoutOutlivesEveryNewText)
{
    // The hook puts the button at a place the framework's own layout never
    // uses; a new text lays the window out again, so the hook must follow.
    struct HooksReset { ~HooksReset() { ProgressWindow::setButtonLayout ({}); } } resetAtEnd;
    const juce::Point<int> hookPlace { 3, 4 };
    ProgressWindow::setButtonLayout ([hookPlace] (juce::AlertWindow& window, bool)
    {
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                button->setTopLeftPosition (hookPlace);
    });

    auto buttonPlace = [] (ScriptedJob& job)
    {
        for (auto* child : windowOf (job)->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                return button->getPosition();
        return juce::Point<int> (-1, -1);
    };

    {
        ScriptedJob job (true, true);
        job.launchThread (juce::Thread::Priority::normal);

        ASSERT_TRUE (pumpUntil ([&] { return shownTextOf (job) == "Step 1"; }));
        EXPECT_EQ (buttonPlace (job), hookPlace);

        job.setStatusMessage ("Step 2 with a longer text that makes the window lay itself out again");
        ASSERT_TRUE (pumpUntil ([&] { return shownTextOf (job).startsWith ("Step 2"); }));
        EXPECT_EQ (buttonPlace (job), hookPlace);

        // Cancelled: the window shows that the job is stopping, button and all.
        ASSERT_TRUE (pressEscape (*windowOf (job)));
        ASSERT_TRUE (pumpUntil ([&] { return shownTextOf (job) == TRANS (UiStrings::stopping); }));
        EXPECT_EQ (buttonPlace (job), hookPlace);

        job.released = true;
        ASSERT_TRUE (pumpUntil ([&] { return job.completions > 0; }));
    }
}
