#include "base/WendlebryThreadWithProgress.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/ProgressWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

// The job's own rules, with a display that records what it is asked to show
// (or none): when it is shown, when it is told the job is stopping and when
// it is taken away, whatever the window above makes of it.
namespace
{
using UiTestHelpers::pumpUntil;

struct Seen
{
    std::vector<std::string> events;   // started, stopping, ended
    std::vector<juce::String> statuses;
    juce::String title, cancelText;
    bool hasCancel = false;
    double lastProgress = -1.0;
    bool closed = false;   // the user closed the display
    int statusesAfterStopping = 0;
};

class RecordingDisplay : public WendlebryThreadWithProgress::Display
{
public:
    RecordingDisplay (Seen& seenToUse, const WendlebryThreadWithProgress& job) : seen (seenToUse)
    {
        seen.title = job.getTitle();
        seen.hasCancel = job.hasCancelButton();
        seen.cancelText = job.getCancelButtonText();
    }

    void jobStarted (const juce::String& status) override   { seen.events.push_back ("started"); seen.statuses.push_back (status); }
    void showProgress (double fraction) override             { seen.lastProgress = fraction; }
    void showStatus (const juce::String& status) override
    {
        if (! seen.events.empty() && seen.events.back() == "stopping")
            ++seen.statusesAfterStopping;
        if (seen.statuses.empty() || seen.statuses.back() != status)
            seen.statuses.push_back (status);
    }
    bool closedByUser() const override                        { return seen.closed; }
    void showStopping() override                              { seen.events.push_back ("stopping"); }
    void jobEnded() override                                  { seen.events.push_back ("ended"); }

private:
    Seen& seen;
};

// Runs until released or asked to stop.
class HeldJob : public WendlebryThreadWithProgress
{
public:
    HeldJob (const juce::String& title, bool hasCancel, const juce::String& cancelText)
        : WendlebryThreadWithProgress (title, hasCancel, cancelText)
    {
    }

    ~HeldJob() override { stopJob(); }

    void run() override
    {
        setStatusMessage ("Step 1");
        setProgress (0.5);

        while (! released.load() && ! threadShouldExit())
            wait (2);

        askedToStop = threadShouldExit();
    }

    void threadComplete (bool cancelled) override { completions.push_back (cancelled); }

    std::atomic<bool> released { false }, askedToStop { false };
    std::vector<bool> completions;
};

class WendlebryThreadWithProgressTest : public ::testing::Test
{
protected:
    // The test run shows jobs in the application's window; these tests put
    // their own display in its place for a while.
    void TearDown() override { WendlebryThreadWithProgress::setDisplayMaker (ProgressWindow::forJob); }
};
} // namespace

TEST_F (WendlebryThreadWithProgressTest, TheDisplayIsShownTheJobAndTakenAwayWhenItEndsOrIsCancelled)
{
    struct Row
    {
        const char* title;
        bool hasCancel;
        const char* cancelText;
        bool userCloses;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        { "Reading", false, "", false, { "started", "ended" } },
        { "Loading", true, "Stop", false, { "started", "ended" } },
        { "Loading", true, "", true, { "started", "stopping", "ended" } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.title) + (row.userCloses ? " closed by the user" : " ending by itself"));
        Seen seen;
        WendlebryThreadWithProgress::setDisplayMaker ([&seen] (WendlebryThreadWithProgress& job) { return std::make_unique<RecordingDisplay> (seen, job); });

        HeldJob job (row.title, row.hasCancel, row.cancelText);
        EXPECT_EQ (seen.title, row.title);
        EXPECT_EQ (seen.hasCancel, row.hasCancel);
        EXPECT_EQ (seen.cancelText, row.cancelText);
        ASSERT_NE (job.getDisplay(), nullptr);

        job.launchThread (juce::Thread::Priority::normal);
        EXPECT_TRUE (job.isActive());
        ASSERT_TRUE (pumpUntil ([&] { return std::find (seen.statuses.begin(), seen.statuses.end(), "Step 1") != seen.statuses.end()
                                             && seen.lastProgress == 0.5; }));

        if (row.userCloses)
            seen.closed = true;
        else
            job.released = true;

        ASSERT_TRUE (pumpUntil ([&] { return ! job.isActive(); }));
        EXPECT_EQ (seen.events, row.events);
        EXPECT_EQ (seen.statusesAfterStopping, 0);
        EXPECT_EQ (job.completions, std::vector<bool> ({ row.userCloses }));
        EXPECT_EQ (job.wasCancelled(), row.userCloses);
        EXPECT_EQ (job.askedToStop.load(), row.userCloses);
    }
}

// No window: the job runs unseen, ends by itself and is told once; nothing
// can cancel it but its owner.
TEST_F (WendlebryThreadWithProgressTest, WithoutADisplayTheJobStillEndsAndIsToldOnce)
{
    WendlebryThreadWithProgress::setDisplayMaker ({});

    HeldJob job ("Reading", true, {});
    EXPECT_EQ (job.getDisplay(), nullptr);
    EXPECT_EQ (ProgressWindow::of (job), nullptr);

    job.launchThread (juce::Thread::Priority::normal);
    ASSERT_TRUE (pumpUntil ([&] { return job.getProgress() == 0.5; }));
    UiTestHelpers::waitForTicksBehind (WendlebryThreadWithProgress::timerIntervalMs, 2);   // the job's ticks ran
    EXPECT_TRUE (job.isActive());   // still running: nothing closed it

    job.released = true;
    ASSERT_TRUE (pumpUntil ([&] { return ! job.isActive(); }));
    EXPECT_EQ (job.completions, std::vector<bool> ({ false }));
    EXPECT_FALSE (job.wasCancelled());
}
