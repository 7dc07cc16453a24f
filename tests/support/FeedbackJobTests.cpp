#include "support/FeedbackJob.h"
#include "widgets/ProgressWindow.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/PixelProbe.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace feedbackJobTests
{

namespace
{
    const juce::String issuesPath { "/repos/TarnowickDigitalTeam/WendlebryReleases/issues" };

    juce::ProgressBar* barIn (juce::Component& window)
    {
        for (auto* child : window.getChildren())
            if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
                return bar;
        return nullptr;
    }

    // Any white inside the bar's outline: a share written on it ("0%").
    bool hasTextInside (const juce::Image& bar)
    {
        return PixelProbe::anyInArea (bar, bar.getBounds().reduced (bar.getHeight() / 2, 4),
                                      [] (juce::Colour c) { return PixelProbe::isWhitish (c); });
    }
}

// While the tracker takes its time the "Sending Feedback" window shows a bar
// whose stripes move, with no share written on it: the wait has no length
// anyone could count, and a bar standing at "0%" looks like a program that hangs.
TEST (FeedbackJob, AWaitForTheTrackerShowsMovingStripesNotAShare)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    LoopbackHttpServer server;
    server.setAnswer (issuesPath, LoopbackHttpServer::Response::silence());

    std::optional<FeedbackIssue::Outcome> told;
    auto* job = new FeedbackJob (server.url (issuesPath), "t0ken", "{}",
                                 [&told] (FeedbackIssue::Outcome o) { told = o; }, FeedbackJob::Limits {});
    EXPECT_LT (job->getProgress(), 0.0) << "a share of an unknown wait";

    job->launchThread (juce::Thread::Priority::normal);
    auto* window = ProgressWindow::of (*job)->getAlertWindow();
    ASSERT_NE (window, nullptr);
    auto* bar = barIn (*window);
    ASSERT_NE (bar, nullptr);
    EXPECT_TRUE (bar->isVisible());

    // Once the bar has read the job's value (at its own timer's tick): stripes,
    // no share written on it.
    auto snapshot = [bar] { return bar->createComponentSnapshot (bar->getLocalBounds(), true, 1.0f); };
    juce::Image shown;
    ASSERT_TRUE (UiTestHelpers::waitFor ("the bar to show a wait of unknown length", [&]
    {
        shown = snapshot();
        return PixelProbe::anyInArea (shown, shown.getBounds().reduced (4), PixelProbe::isReddish) && ! hasTextInside (shown);
    }));
    PixelProbe::keep (shown, "feedback-sending-bar-1.png");

    ASSERT_TRUE (UiTestHelpers::waitFor ("the request to reach the tracker", [&] { return server.requests().size() == 1; }));

    // While the tracker keeps silent the stripes move, and no share ever
    // appears.
    juce::Image later;
    EXPECT_TRUE (UiTestHelpers::waitFor ("the stripes to move", [&]
    {
        later = snapshot();
        EXPECT_FALSE (hasTextInside (later));
        for (int y = 0; y < later.getHeight(); ++y)
            for (int x = 0; x < later.getWidth(); ++x)
                if (later.getPixelAt (x, y) != shown.getPixelAt (x, y))
                    return true;
        return false;
    }));
    EXPECT_TRUE (PixelProbe::anyInArea (later, later.getBounds().reduced (4), PixelProbe::isReddish)) << "stripes";
    PixelProbe::keep (later, "feedback-sending-bar-2.png");

    // Cancel ends the wait at once.
    ASSERT_TRUE (UiTestHelpers::clickAlertButton (*window, "Cancel") || UiTestHelpers::clickAlertButton (*window, "CANCEL"));
    ASSERT_TRUE (UiTestHelpers::waitFor ("the cancelled job to report", [&] { return told.has_value(); }));
    EXPECT_EQ (*told, FeedbackIssue::Outcome::cancelled);
}

// What the owner is told once the sending window has closed. A Cancel that
// comes after the tracker has answered 201 reaches a finished request: the
// issue is filed, and saying "cancelled" would make the user send it again.
TEST (FeedbackJob, TellsTheRequestsOwnOutcomeUnlessCancelledBeforeItWasFiled)
{
    using Outcome = FeedbackIssue::Outcome;
    const struct { const char* why; int status; bool refusing; bool cancelPressed; Outcome told; } cases[] {
        { "filed",                             201, false, false, Outcome::filed },
        { "filed, Cancel pressed too late",    201, false, true,  Outcome::filed },
        { "refused",                           422, false, false, Outcome::refused },
        { "refused, Cancel pressed",           422, false, true,  Outcome::cancelled },
        { "no answer",                         0,   true,  false, Outcome::noAnswer },
        { "no answer, Cancel pressed",         0,   true,  true,  Outcome::cancelled },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        LoopbackHttpServer server;
        server.setText (issuesPath, "{\"number\": 7}", c.status == 0 ? 201 : c.status);
        const auto url = c.refusing ? LoopbackHttpServer::refusingUrl (issuesPath) : server.url (issuesPath);

        std::optional<Outcome> told;
        auto* job = new FeedbackJob (url, "t0ken", "{}", [&told] (Outcome o) { told = o; }, FeedbackJob::Limits {});

        // The request runs to its end; then the window reports how it closed.
        job->startThread();
        ASSERT_TRUE (job->waitForThreadToExit (TestTime::limitMs()));
        job->threadComplete (c.cancelPressed);   // deletes the job

        ASSERT_TRUE (told.has_value());
        EXPECT_EQ (*told, c.told);
    }
}
} // namespace feedbackJobTests
