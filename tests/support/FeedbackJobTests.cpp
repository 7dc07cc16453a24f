#include "support/FeedbackJob.h"
#include "rigs/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <optional>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace feedbackJobTests
{

namespace
{
    const juce::String issuesPath { "/repos/TarnowickDigitalTeam/WendlebryReleases/issues" };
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
        ASSERT_TRUE (job->waitForThreadToExit (20000));
        job->threadComplete (c.cancelPressed);   // deletes the job

        ASSERT_TRUE (told.has_value());
        EXPECT_EQ (*told, c.told);
    }
}
} // namespace feedbackJobTests
