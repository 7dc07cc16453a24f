#include "support/FeedbackPost.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <future>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace feedbackPostTests
{

namespace
{
    const juce::String token { "ghp_0123456789abcdefghijABCDEFGHIJ012345" };
    const juce::String path { "/repos/TarnowickDigitalTeam/WendlebryReleases/issues" };
}

// The tracker gets one POST to the issues path with the token header and the
// JSON body byte for byte; only a 2xx answer counts as filed.
TEST (FeedbackPost, PostsTheIssueWithItsTokenAndTellsFiledOnlyFor2xx)
{
    using Outcome = FeedbackIssue::Outcome;
    struct Case { int status; Outcome expected; };
    const Case cases[] { { 201, Outcome::filed }, { 200, Outcome::filed }, { 400, Outcome::refused },
                         { 401, Outcome::refused }, { 404, Outcome::refused }, { 500, Outcome::refused } };

    const auto body = FeedbackIssue::requestBody ("[Pellmarch v1.1.4] - \"Loud\" hum",
                                                  juce::String (juce::CharPointer_UTF8 ("line 1\nline 2 caf\xc3\xa9")));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.status);
        LoopbackHttpServer server;
        server.setText (path, c.status < 300 ? "{\"number\": 7}" : "{\"message\": \"no\"}", c.status);

        const auto answer = FeedbackPost::send (server.url (path), token, body);
        EXPECT_EQ (answer.outcome, c.expected);
        EXPECT_EQ (answer.statusCode, c.status);

        const auto requests = server.requests();
        ASSERT_EQ (requests.size(), 1u);
        const auto& r = requests[0];
        EXPECT_EQ (r.method, "POST");
        EXPECT_EQ (r.path, path);
        EXPECT_EQ (r.header ("Authorization"), "token " + token);
        EXPECT_TRUE (r.header ("Content-Type").startsWith ("application/json"));
        EXPECT_EQ (r.bodyText(), body);
    }
}

TEST (FeedbackPost, ARefusedConnectionIsNoAnswer)
{
    const auto answer = FeedbackPost::send (LoopbackHttpServer::refusingUrl (path), token, "{}");
    EXPECT_EQ (answer.outcome, FeedbackIssue::Outcome::noAnswer);
}

// A tracker that takes the request and never answers gives up after the
// time-out rather than holding the worker for ever.
TEST (FeedbackPost, ASilentTrackerIsNoAnswerOnceTheTimeOutPasses)
{
    LoopbackHttpServer server;
    server.setAnswer (path, LoopbackHttpServer::Response::silence());
    const auto answer = FeedbackPost::send (server.url (path), token, "{}", 1000);
    EXPECT_EQ (answer.outcome, FeedbackIssue::Outcome::noAnswer);
    EXPECT_EQ (server.requests().size(), 1u);
}

TEST (FeedbackPost, LogsTheRequestAndTheAnswerButNeverTheToken)
{
    ScopedLogCapture log;
    LoopbackHttpServer server;
    server.setText (path, "{\"number\": 7}", 201);

    const auto body = FeedbackIssue::requestBody ("[Pellmarch v1.1.4] - Hum", "Hums");
    FeedbackPost::send (server.url (path), token, body);
    FeedbackPost::send (LoopbackHttpServer::refusingUrl (path), token, body);

    EXPECT_EQ (log.countContaining (token), 0);
    EXPECT_EQ (log.countContaining (token.substring (4)), 0);
    EXPECT_EQ (log.messagesOf ("Bug Reporter").joinIntoString ("\n").contains (body), true);
    EXPECT_GE (log.countContaining ("\"number\": 7"), 1);
}

// The tracker's answer is logged whatever its status: a refusal says why.
TEST (FeedbackPost, TheAnswerIsLoggedWhateverItsStatus)
{
    for (int status : { 201, 401, 422, 500 })
    {
        SCOPED_TRACE (status);
        ScopedLogCapture log;
        LoopbackHttpServer server;
        server.setText (path, "{\"message\": \"said by the tracker\"}", status);

        FeedbackPost::send (server.url (path), token, "{}");
        EXPECT_EQ (log.countContaining ("\"message\": \"said by the tracker\""), 1);
        EXPECT_EQ (log.countContaining ("Response Body"), 1);
    }
}

// The tracker's answer is only logged: one nested past any stack, or larger
// than an answer can be, leaves the filed issue filed and the program going.
TEST (FeedbackPost, ADeepOrHugeAnswerIsNotParsedAndTheIssueStaysFiled)
{
    const struct { const char* why; size_t size; const char* logged; } cases[] {
        { "deep",  200 * 1024,  "nested too deeply" },
        { "huge", 1024 * 1024,  "answer too large" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        ScopedLogCapture log;
        LoopbackHttpServer server;
        server.setText (path, juce::String::repeatedString ("[", (int) c.size), 201);

        const auto answer = FeedbackPost::send (server.url (path), token, "{}");
        EXPECT_EQ (answer.outcome, FeedbackIssue::Outcome::filed);
        EXPECT_EQ (log.countContaining (c.logged), 1);
    }
}

// Cancel ends a send whose answer trickles in, whatever the pace: the
// server sees the connection closed.
TEST (FeedbackPost, CancelEndsATricklingAnswer)
{
    LoopbackHttpServer server;
    auto slow = LoopbackHttpServer::Response::text (201, juce::String::repeatedString (" ", 100000) + "{}");
    slow.trickleBytes = 8;
    slow.trickleIntervalMs = 100;
    server.setAnswer (path, slow);

    ServerConversation conversation;
    auto sending = std::async (std::launch::async, [&] { return FeedbackPost::send (server.url (path), token, "{}", 5000, &conversation); });
    ASSERT_TRUE (server.waitForTrickleStarted (1));
    conversation.cancel();

    ASSERT_EQ (sending.wait_for (std::chrono::milliseconds (TestTime::limitMs())), std::future_status::ready);
    EXPECT_EQ (sending.get().outcome, FeedbackIssue::Outcome::cancelled);
    EXPECT_TRUE (server.waitForClientGone (1));
}

TEST (FeedbackPost, ASlowAnswerEndsAtTheOverallLimit)
{
    LoopbackHttpServer server;
    auto slow = LoopbackHttpServer::Response::text (201, juce::String::repeatedString (" ", 100000) + "{}");
    slow.trickleBytes = 1000;
    slow.trickleIntervalMs = 100;
    server.setAnswer (path, slow);

    const auto answer = FeedbackPost::send (server.url (path), token, "{}", 5000, nullptr, 1000);
    EXPECT_EQ (answer.outcome, FeedbackIssue::Outcome::noAnswer);
    EXPECT_TRUE (server.waitForClientGone (1));
}
} // namespace feedbackPostTests
