#include "base/ServerConversation.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace serverConversationTests
{

namespace
{
    using Outcome = ServerConversation::Outcome;
    using Response = LoopbackHttpServer::Response;

    Response trickled (int bytes, int perPiece, int intervalMs)
    {
        auto r = Response::data (juce::MemoryBlock ((size_t) bytes, true));
        r.trickleBytes = perPiece;
        r.trickleIntervalMs = intervalMs;
        return r;
    }

    // The service the server plays, by path.
    LoopbackHttpServer::Handler service()
    {
        return [] (const LoopbackHttpServer::Request& r)
        {
            if (r.path == "/record")     return Response::text (200, "{\"tag_name\":\"1.2.0\"}");
            if (r.path == "/created")    return Response::text (201, "{\"number\":7}");
            if (r.path == "/broken")     return Response::text (500, "{\"message\":\"down\"}");
            if (r.path == "/moved")      return Response::redirect (302, "/record");
            if (r.path == "/away")       return Response::redirect (302, "http://api.example.org/record");
            if (r.path == "/loop")       return Response::redirect (302, "/loop");
            if (r.path == "/big")        return Response::data (juce::MemoryBlock (64 * 1024, true));
            if (r.path == "/slow")       return trickled (100000, 1000, 100);
            if (r.path == "/stall")      return Response::silence();
            return Response::text (404, "not here");
        };
    }
}

// Each way an exchange can end is one word, with the status and address that
// go with it; the body is kept only for a success.
TEST (ServerConversation, EachWayAnExchangeEndsIsOneOutcome)
{
    LoopbackHttpServer server (service());

    struct Case
    {
        const char* why;
        juce::String url;
        Outcome outcome;
        int status;                    // -1: not looked at
        bool anySuccessStatus = false;
        juce::int64 maxBytes = 1 << 20;
        int overallTimeoutMs = 0;
    };
    const Case cases[] {
        { "200 with its body",                  server.url ("/record"),  Outcome::ok,               200 },
        { "a redirect within the rule",         server.url ("/moved"),   Outcome::ok,               200 },
        { "201 where only 200 answers",         server.url ("/created"), Outcome::serverError,      201 },
        { "201 where any 2xx answers",          server.url ("/created"), Outcome::ok,               201, true },
        { "a server error",                     server.url ("/broken"),  Outcome::serverError,      500, true },
        { "no such path",                       server.url ("/nothing"), Outcome::serverError,      404 },
        { "plain http to another host",         "http://api.example.org/record", Outcome::refused,   0 },
        { "a redirect to plain http elsewhere", server.url ("/away"),    Outcome::redirectRefused,  0 },
        { "redirects without end",              server.url ("/loop"),    Outcome::tooManyRedirects, 302 },
        { "a body over the cap",                server.url ("/big"),     Outcome::tooLarge,         200, false, 1000 },
        { "nobody listens",                     LoopbackHttpServer::refusingUrl ("/record"), Outcome::cannotConnect, 0 },
        { "slower than the overall limit",      server.url ("/slow"),    Outcome::timedOut,         -1, false, 1 << 20, 500 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        ServerConversation conversation;
        ServerConversation::Request request;
        request.url = c.url;
        request.anySuccessStatus = c.anySuccessStatus;
        request.maxBytes = c.maxBytes;
        request.overallTimeoutMs = c.overallTimeoutMs;

        const auto answer = conversation.exchange (request);
        EXPECT_EQ (answer.outcome, c.outcome) << ServerConversation::describe (answer.outcome);
        if (c.status >= 0)
        {
            EXPECT_EQ (answer.status, c.status);
        }
        EXPECT_EQ (answer.isOk(), ! answer.body.isEmpty());
        EXPECT_EQ (answer.wasRefused(), c.outcome == Outcome::refused || c.outcome == Outcome::redirectRefused);
        if (answer.wasRefused())
        {
            EXPECT_EQ (answer.url, "http://api.example.org/record");
        }
    }
}

// A cancel from another thread ends an answer that trickles in, at once and
// whatever the pace (the server sees the connection closed), and every later
// exchange of the same conversation.
TEST (ServerConversation, ACancelEndsTheRunningExchangeAndEveryLaterOne)
{
    LoopbackHttpServer server (service());
    ServerConversation conversation;
    ServerConversation::Request request;
    request.url = server.url ("/slow");

    auto running = std::async (std::launch::async, [&] { return conversation.exchange (request); });
    ASSERT_TRUE (server.waitForTrickleStarted (1));
    conversation.cancel();

    ASSERT_EQ (running.wait_for (std::chrono::milliseconds (TestTime::limitMs())), std::future_status::ready);
    const auto answer = running.get();
    EXPECT_EQ (answer.outcome, Outcome::cancelled);
    EXPECT_TRUE (answer.body.isEmpty());
    EXPECT_TRUE (server.waitForClientGone (1));
    EXPECT_TRUE (conversation.isCancelled());

    request.url = server.url ("/record");
    EXPECT_EQ (conversation.exchange (request).outcome, Outcome::cancelled);
    EXPECT_EQ (server.countRequests ("/record"), 0);
}

// start() holds the exchange on a worker and hands the answer to the message
// thread once; while it runs a second start is refused; the next one after
// delivery runs again, also when started from inside the delivery.
TEST (ServerConversation, StartHandsTheAnswerToTheMessageThreadOnce)
{
    LoopbackHttpServer server (service());
    ServerConversation conversation ("Test conversation");

    std::vector<ServerConversation::Answer> answers;
    std::vector<bool> onMessageThread;
    ServerConversation::Request record;
    record.url = server.url ("/record");
    ServerConversation::Request broken;
    broken.url = server.url ("/broken");

    auto note = [&] (ServerConversation::Answer answer)
    {
        onMessageThread.push_back (juce::MessageManager::getInstance()->isThisTheMessageThread());
        answers.push_back (std::move (answer));
    };

    ASSERT_TRUE (conversation.start (record, [&] (ServerConversation::Answer answer)
    {
        note (std::move (answer));
        EXPECT_FALSE (conversation.isBusy());
        EXPECT_TRUE (conversation.start (broken, note));
    }));
    EXPECT_TRUE (conversation.isBusy());
    EXPECT_FALSE (conversation.start (broken, note));

    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return answers.size() == 2 && ! conversation.isBusy(); }));
    EXPECT_EQ (answers[0].outcome, Outcome::ok);
    EXPECT_EQ (answers[0].body.toString(), "{\"tag_name\":\"1.2.0\"}");
    EXPECT_EQ (answers[1].outcome, Outcome::serverError);
    EXPECT_EQ (answers[1].status, 500);
    EXPECT_EQ (onMessageThread, std::vector<bool> ({ true, true }));
    EXPECT_EQ (server.paths(), juce::StringArray ({ "/record", "/broken" }));
}

// Destroying a conversation whose exchange waits on a silent server ends it
// at once and never delivers its answer: quitting never waits on a server.
TEST (ServerConversation, DestroyingItEndsAStalledExchangeAndDropsItsAnswer)
{
    LoopbackHttpServer server (service());
    bool delivered = false;
    {
        ServerConversation conversation;
        ServerConversation::Request request;
        request.url = server.url ("/stall");
        // Longer than any test may run: only the cancel can end it.
        request.connectionTimeoutMs = 600000;
        ASSERT_TRUE (conversation.start (request, [&] (ServerConversation::Answer) { delivered = true; }));
        ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return server.countRequests ("/stall") == 1; }));
    }
    // Messages arrive in order: anything it posted comes before this marker.
    bool marker = false;
    juce::MessageManager::callAsync ([&] { marker = true; });
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return marker; }));
    EXPECT_FALSE (delivered);
}
} // namespace serverConversationTests
