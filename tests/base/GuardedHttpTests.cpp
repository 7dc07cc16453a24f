#include "base/GuardedHttp.h"
#include "rigs/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <future>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace guardedHttpTests
{

namespace
{
    using Outcome = GuardedHttp::Outcome;
    using Response = LoopbackHttpServer::Response;

    GuardedHttp::Request get (const juce::String& url)
    {
        GuardedHttp::Request r;
        r.url = url;
        r.connectionTimeoutMs = 5000;
        return r;
    }

    GuardedHttp::Request post (const juce::String& url)
    {
        auto r = get (url);
        r.postBody = "{\"title\":\"t\"}";
        r.extraHeaders = "Authorization: token secret\r\nContent-Type: application/json";
        return r;
    }

    Response trickled (int bytes, int perPiece, int intervalMs)
    {
        auto r = Response::data (juce::MemoryBlock ((size_t) bytes, true));
        r.trickleBytes = perPiece;
        r.trickleIntervalMs = intervalMs;
        return r;
    }
}

TEST (GuardedHttp, TheAddressRule)
{
    const struct { const char* url; bool allowed; } cases[] {
        { "https://api.example.org/x",       true },
        { "HTTPS://api.example.org:8443/x",  true },
        { "http://127.0.0.1:8080/x",         true },
        { "http://127.12.0.1/x",             true },
        { "http://localhost:1/x",            true },
        { "http://[::1]:80/x",               true },
        { "http://api.example.org/x",        false },
        { "http://10.200.0.1/x",             false },
        { "http://127.0.0.1.example.org/x",  false },
        { "http://127.0.0.1@example.org/x",  false },
        { "https://user@api.example.org/x",  false },
        { "ftp://api.example.org/x",         false },
        { "https:///x",                      false },
        { "https://api.example.org:port/x",  false },
        { "api.example.org/x",               false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (GuardedHttp::isAllowedAddress (c.url), c.allowed) << c.url;
}

// A redirect's Location is taken against the address that answered. The
// first group is the standard's own table of relative references; a wrong
// "?x" or "../a" sends the next hop to a path the server never named.
TEST (GuardedHttp, RedirectTargetsAreResolvedAgainstTheAnsweringAddress)
{
    const struct { const char* from; const char* location; const char* target; } cases[] {
        { "http://a/b/c/d;p?q", "g:h",           "g:h" },
        { "http://a/b/c/d;p?q", "g",             "http://a/b/c/g" },
        { "http://a/b/c/d;p?q", "./g",           "http://a/b/c/g" },
        { "http://a/b/c/d;p?q", "g/",            "http://a/b/c/g/" },
        { "http://a/b/c/d;p?q", "/g",            "http://a/g" },
        { "http://a/b/c/d;p?q", "//g",           "http://g" },
        { "http://a/b/c/d;p?q", "?y",            "http://a/b/c/d;p?y" },
        { "http://a/b/c/d;p?q", "g?y",           "http://a/b/c/g?y" },
        { "http://a/b/c/d;p?q", "#s",            "http://a/b/c/d;p?q#s" },
        { "http://a/b/c/d;p?q", "g#s",           "http://a/b/c/g#s" },
        { "http://a/b/c/d;p?q", "g?y#s",         "http://a/b/c/g?y#s" },
        { "http://a/b/c/d;p?q", ";x",            "http://a/b/c/;x" },
        { "http://a/b/c/d;p?q", "",              "http://a/b/c/d;p?q" },
        { "http://a/b/c/d;p?q", ".",             "http://a/b/c/" },
        { "http://a/b/c/d;p?q", "./",            "http://a/b/c/" },
        { "http://a/b/c/d;p?q", "..",            "http://a/b/" },
        { "http://a/b/c/d;p?q", "../",           "http://a/b/" },
        { "http://a/b/c/d;p?q", "../g",          "http://a/b/g" },
        { "http://a/b/c/d;p?q", "../..",         "http://a/" },
        { "http://a/b/c/d;p?q", "../../g",       "http://a/g" },
        { "http://a/b/c/d;p?q", "../../../g",    "http://a/g" },
        { "http://a/b/c/d;p?q", "/./g",          "http://a/g" },
        { "http://a/b/c/d;p?q", "/../g",         "http://a/g" },
        { "http://a/b/c/d;p?q", "g.",            "http://a/b/c/g." },
        { "http://a/b/c/d;p?q", "..g",           "http://a/b/c/..g" },
        { "http://a/b/c/d;p?q", "./../g",        "http://a/b/g" },
        { "http://a/b/c/d;p?q", "g/./h",         "http://a/b/c/g/h" },
        { "http://a/b/c/d;p?q", "g/../h",        "http://a/b/c/h" },
        { "http://a/b/c/d;p?q", "g?y/../x",      "http://a/b/c/g?y/../x" },
        // Redirects as servers send them.
        { "http://127.0.0.1:8123/files/getfile.php?name=x", "https://cdn.example.org/p.tarnw", "https://cdn.example.org/p.tarnw" },
        { "http://127.0.0.1:8123/files/getfile.php?name=x", "//cdn.example.org/p.tarnw", "http://cdn.example.org/p.tarnw" },
        { "http://127.0.0.1:8123/files/getfile.php?name=x", "/other/getfile.php?name=y", "http://127.0.0.1:8123/other/getfile.php?name=y" },
        { "http://127.0.0.1:8123/files/getfile.php?name=x", "next.php?name=y", "http://127.0.0.1:8123/files/next.php?name=y" },
        { "http://127.0.0.1:8123/files/getfile.php?name=x", "  /padded  ", "http://127.0.0.1:8123/padded" },
        { "https://h/getfile.php", "/p", "https://h/p" },
        { "https://h", "p", "https://h/p" },
        { "https://h/a?x=1#f", "#", "https://h/a?x=1#" },
        { "https://h/a/b", "../../../../etc", "https://h/etc" },
        { "https://h/a/b", "http://evil.example.org/x", "http://evil.example.org/x" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (GuardedHttp::resolveRedirect (c.from, c.location), c.target) << c.from << " + " << c.location;
}

// Redirects are followed one hop at a time, each hop checked before it is asked.
TEST (GuardedHttp, FollowsAllowedRedirectsAndRefusesTheRestBeforeAsking)
{
    LoopbackHttpServer a, b;
    a.setRedirect ("/one", "/two");
    a.setRedirect ("/two", b.url ("/three"), 307);
    b.setText ("/three", "arrived");
    a.setRedirect ("/away", "http://api.example.org/record");
    a.setRedirect ("/scheme-relative", "//api.example.org/record");
    a.setRedirect ("/loop", "/loop");

    auto followed = GuardedHttp::fetch (get (a.url ("/one")));
    EXPECT_EQ (followed.outcome, Outcome::answered);
    EXPECT_EQ (followed.status, 200);
    EXPECT_EQ (followed.body.toString(), "arrived");

    for (const auto* path : { "/away", "/scheme-relative" })
    {
        const auto refused = GuardedHttp::fetch (get (a.url (path)));
        EXPECT_EQ (refused.outcome, Outcome::redirectRefused) << path;
        EXPECT_EQ (refused.url, "http://api.example.org/record") << path;
    }

    auto looping = get (a.url ("/loop"));
    looping.maxRedirects = 3;
    EXPECT_EQ (GuardedHttp::fetch (looping).outcome, Outcome::tooManyRedirects);
    EXPECT_EQ (a.countRequests ("/loop"), 4);

    EXPECT_EQ (GuardedHttp::fetch (get ("http://api.example.org/record")).outcome, Outcome::refused);
}

// A request body and an Authorization header stay with their origin: a
// redirect to another port of the same host is refused before it is asked;
// a 307 within the origin repeats the request, body and token included.
TEST (GuardedHttp, ABodyOrATokenNeverGoesToAnotherOrigin)
{
    LoopbackHttpServer tracker, elsewhere;
    tracker.setRedirect ("/moved", elsewhere.url ("/issues"), 307);
    tracker.setRedirect ("/renamed", "/issues", 307);
    tracker.setText ("/issues", "{}", 201);
    elsewhere.setText ("/issues", "{}", 201);

    const auto refused = GuardedHttp::fetch (post (tracker.url ("/moved")));
    EXPECT_EQ (refused.outcome, Outcome::redirectRefused);
    EXPECT_TRUE (elsewhere.requests().empty());

    auto tokenOnly = get (tracker.url ("/moved"));
    tokenOnly.extraHeaders = "Authorization: token secret";
    EXPECT_EQ (GuardedHttp::fetch (tokenOnly).outcome, Outcome::redirectRefused);
    EXPECT_TRUE (elsewhere.requests().empty());

    const auto kept = GuardedHttp::fetch (post (tracker.url ("/renamed")));
    EXPECT_EQ (kept.outcome, Outcome::answered);
    EXPECT_EQ (kept.status, 201);
    const auto requests = tracker.requests();
    ASSERT_EQ (requests.size(), 4u);
    const auto& repeated = requests.back();
    EXPECT_EQ (repeated.path, "/issues");
    EXPECT_EQ (repeated.method, "POST");
    EXPECT_EQ (repeated.header ("Authorization"), "token secret");
    EXPECT_EQ (repeated.bodyText(), "{\"title\":\"t\"}");
}

TEST (GuardedHttp, ABodyPastItsCapIsRefused)
{
    LoopbackHttpServer server;
    server.setData ("/big", juce::MemoryBlock (10000, true));
    auto unstated = Response::data (juce::MemoryBlock (10000, true));
    unstated.sendLength = false;
    server.setAnswer ("/unstated", unstated);

    for (const auto* path : { "/big", "/unstated" })
    {
        auto request = get (server.url (path));
        request.maxBytes = 9999;
        EXPECT_EQ (GuardedHttp::fetch (request).outcome, Outcome::tooLarge) << path;
        request.maxBytes = 10000;
        EXPECT_EQ (GuardedHttp::fetch (request).body.getSize(), 10000u) << path;
    }
}

// A server that sends a few bytes at a time never holds a cancelled request:
// the cancel closes the connection while a read waits for its piece.
TEST (GuardedHttp, CancelEndsATrickledAnswerAndClosesTheConnection)
{
    LoopbackHttpServer server;
    server.setAnswer ("/slow", trickled (100000, 16, 100));

    GuardedHttp::Cancel cancel;
    auto request = get (server.url ("/slow"));
    request.cancel = &cancel;
    auto running = std::async (std::launch::async, [request] { return GuardedHttp::fetch (request); });

    ASSERT_TRUE (server.waitForTrickleStarted (1));
    cancel.cancel();

    ASSERT_EQ (running.wait_for (std::chrono::milliseconds (TestTime::limitMs())), std::future_status::ready);
    EXPECT_EQ (running.get().outcome, Outcome::cancelled);
    EXPECT_TRUE (server.waitForClientGone (1)) << "the server saw the connection closed";
}

TEST (GuardedHttp, TheOverallTimeLimitEndsASlowAnswer)
{
    LoopbackHttpServer server;
    server.setAnswer ("/slow", trickled (100000, 16, 100));

    auto request = get (server.url ("/slow"));
    request.overallTimeoutMs = 500;
    EXPECT_EQ (GuardedHttp::fetch (request).outcome, Outcome::timedOut);
    EXPECT_TRUE (server.waitForClientGone (1));
}

// An answer that began and then broke off, or came slower than the network
// layer's least pace, is told as what happened, with the status it began
// with: never as no connection.
TEST (GuardedHttp, AnAnswerThatBreaksOffIsToldAsCutShortOrTooSlow)
{
    LoopbackHttpServer server;
    auto cut = Response::data (juce::MemoryBlock (10000, true));
    cut.cutAfterBytes = 4000;
    server.setAnswer ("/cut", cut);
    // 16 bytes a second, far below the least pace of 100.
    server.setAnswer ("/slow", trickled (100000, 16, 1000));
    server.setData ("/whole", juce::MemoryBlock (10000, true));

    const struct { const char* path; Outcome outcome; const char* described; } cases[] = {
        { "/cut",   Outcome::cutShort, "the answer was cut short" },
        { "/slow",  Outcome::tooSlow,  "the answer came too slowly" },
        { "/whole", Outcome::answered, "answered" },
    };
    for (const auto& c : cases)
    {
        auto request = get (server.url (c.path));
        request.connectionTimeoutMs = 1000;
        const auto response = GuardedHttp::fetch (request);
        EXPECT_EQ (response.outcome, c.outcome) << c.path;
        EXPECT_EQ (response.status, 200) << c.path;
        EXPECT_EQ (GuardedHttp::describe (response.outcome), juce::String (c.described)) << c.path;
        if (c.outcome != Outcome::answered)
            EXPECT_TRUE (response.body.isEmpty()) << c.path;
    }
}

// Inside a private network namespace (see tests/CMakeLists.txt) 10.200.0.1
// is a second address of this machine's own loopback device: a host that is
// not loopback by address, reached without leaving the machine. A redirect
// there over plain http is refused before any request reaches it, while the
// host itself answers a request made without the rule.
TEST (GuardedHttpPrivateNetwork, ARedirectToPlainHttpOnAnotherHostIsNeverAsked)
{
    if (juce::SystemStats::getEnvironmentVariable ("PELLMARCH_PRIVATE_NETWORK", {}) != "1")
        GTEST_SKIP() << "runs only inside its private network namespace";

    LoopbackHttpServer elsewhere ({}, "10.200.0.1");
    elsewhere.setText ("/record", "{\"tag_name\":\"v9\",\"assets\":[]}");
    ASSERT_GT (elsewhere.port(), 0);

    LoopbackHttpServer releases;
    releases.setRedirect ("/latest", elsewhere.url ("/record"));
    releases.setRedirect ("/asset", elsewhere.url ("/record"), 301);

    for (const auto* path : { "/latest", "/asset" })
    {
        const auto refused = GuardedHttp::fetch (get (releases.url (path)));
        EXPECT_EQ (refused.outcome, Outcome::redirectRefused) << path;
        EXPECT_EQ (refused.url, elsewhere.url ("/record")) << path;
    }
    EXPECT_TRUE (elsewhere.requests().empty()) << "nothing reached the other host";

    // The host is there: the framework, asked directly, reaches it.
    auto direct = juce::URL (elsewhere.url ("/record")).createInputStream (
        juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress).withConnectionTimeoutMs (5000));
    ASSERT_NE (direct, nullptr);
    EXPECT_TRUE (direct->readEntireStreamAsString().contains ("tag_name"));
    EXPECT_EQ (elsewhere.requests().size(), 1u);
}
} // namespace guardedHttpTests
