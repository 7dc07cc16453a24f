/*
 * Tests CommunityFetch against a LoopbackHttpServer whose handler, `site`, maps each request path
 * to a canned answer: the fixture patch, redirect chains, error statuses, oversized, empty or
 * non-patch bodies, and answers that stall, break off or trickle. The fixture builds the server
 * with a handler that reads `port` through `this` at request time, and sets `port` in its
 * constructor body once the server has one. `fetch` builds a CommunityFetch on the "/community"
 * page address with the given limits, runs it on one target, and the tests check the returned
 * outcome, status and body.
 */
#include "patches/CommunityFetch.h"

#include "rigs/LoopbackHttpServer.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace communityFetchTests
{

namespace
{
    using Outcome = CommunityFetch::Outcome;
    using Response = LoopbackHttpServer::Response;

    juce::MemoryBlock patchBytes()
    {
        juce::MemoryBlock bytes;
        samples::fixture ("amplifier-1.tarnw").loadFileAsData (bytes);
        return bytes;
    }

    Response bodyOf (const juce::MemoryBlock& bytes, bool sendLength = true)
    {
        auto r = Response::data (bytes);
        r.sendLength = sendLength;
        return r;
    }

    // The site the server plays: "/hop/N" redirects to "/hop/N-1" down to
    // "/hop/0", which redirects to the patch; the rest by path.
    Response site (const juce::String& target, int port)
    {
        const auto path = target.upToFirstOccurrenceOf ("?", false, false);
        // Zero-filled, and built afresh for every request, whichever path it serves.
        const juce::MemoryBlock fiveMegabytes (5 * 1024 * 1024, true);

        if (path.startsWith ("/hop/"))
        {
            // The number after the last slash counts the hops still to go: "/hop/2" answers with
            // "/hop/1", then "/hop/0", then the patch, so three redirects in all, and "/hop/5"
            // makes six.
            const auto n = path.fromLastOccurrenceOf ("/", false, false).getIntValue();
            return Response::redirect (302, n == 0 ? "/getfile.php?name=Blues" : "/hop/" + juce::String (n - 1));
        }
        if (path == "/getfile.php")           return bodyOf (patchBytes());
        if (path == "/missing/getfile.php")   return Response::text (404, "<html>Not found</html>");
        if (path == "/empty/getfile.php")     return Response::text (200, {});
        if (path == "/html/getfile.php")      return Response::text (200, "<html><body>Log in first</body></html>");
        if (path == "/bare/getfile.php")      return Response::text (200, "<Sound><Info><Name>x</Name></Info></Sound>");
        if (path == "/big/getfile.php")       return bodyOf (fiveMegabytes);
        if (path == "/big-unsized/getfile.php") return bodyOf (fiveMegabytes, false);
        // A redirect to another host and scheme, which the fetch must refuse.
        if (path == "/away/getfile.php")      return Response::redirect (302, "https://evil.example.org/p.tarnw");
        if (path == "/other-port/getfile.php")
            return Response::redirect (301, "http://127.0.0.1:" + juce::String (port + 1) + "/getfile.php");
        if (path == "/no-location/getfile.php") return Response::redirect (302, {});
        if (path == "/stall/getfile.php")     return Response::silence();
        if (path == "/cut/getfile.php")
        {
            auto cut = bodyOf (patchBytes());
            // Announces the full length but sends only half, so the fetch sees a body that began
            // and stopped.
            cut.cutAfterBytes = cut.body.getSize() / 2;
            return cut;
        }
        if (path == "/crawl/getfile.php")
        {
            // 16 bytes a second: far below the least pace the download keeps.
            auto crawl = bodyOf (patchBytes());
            crawl.trickleBytes = 16;
            crawl.trickleIntervalMs = 1000;
            return crawl;
        }
        // Any unplanned path gets a 500, so a misspelled case fails as httpError instead of
        // hanging.
        return Response::text (500, "unexpected");
    }

    struct CommunityFetchTest : public ::testing::Test
    {
        int port = 0;
        // `port` is still 0 when this handler is made; it is read only when a request arrives,
        // after the constructor body has set it.
        LoopbackHttpServer server { [this] (const LoopbackHttpServer::Request& r) { return site (r.path, port); } };

        CommunityFetchTest() { port = server.port(); }

        CommunityFetch::Result fetch (const juce::String& pathAndQuery, CommunityFetch::Limits limits = {})
        {
            CommunityFetch f (juce::URL (server.url ("/community")), limits);
            // The page address and the target share this server, so relative redirects resolve
            // back to it.
            return f.run (juce::URL (server.url (pathAndQuery)));
        }
    };
}

TEST_F (CommunityFetchTest, OutcomeOfEachKindOfAnswer)
{
    struct Case { const char* path; Outcome outcome; int status; };
    const Case cases[] = {
        { "/getfile.php?name=Blues", Outcome::patch, 200 },
        { "/hop/2", Outcome::patch, 200 },                       // a redirect chain within the limit
        { "/hop/5", Outcome::tooManyRedirects, 302 },            // six redirects, one too many
        { "/missing/getfile.php", Outcome::httpError, 404 },
        { "/empty/getfile.php", Outcome::emptyBody, 200 },
        { "/html/getfile.php", Outcome::notAPatch, 200 },
        { "/bare/getfile.php", Outcome::notAPatch, 200 },        // a Sound document without the amplifier
        { "/big/getfile.php", Outcome::tooLarge, 200 },           // 5 MB, length announced
        { "/big-unsized/getfile.php", Outcome::tooLarge, 200 },   // 5 MB until the connection closes
        { "/away/getfile.php", Outcome::redirectRefused, 0 },
        { "/other-port/getfile.php", Outcome::redirectRefused, 0 },
        { "/no-location/getfile.php", Outcome::httpError, 302 },
    };

    for (const auto& c : cases)
    {
        const auto result = fetch (c.path);
        EXPECT_EQ (result.outcome, c.outcome) << c.path << ": " << CommunityFetch::describe (result.outcome);
        // A refused redirect is checked only for its outcome; the status is left unchecked.
        if (c.outcome != Outcome::redirectRefused)
        {
            EXPECT_EQ (result.status, c.status) << c.path;
        }
        // Every outcome other than patch must hand back no bytes, even a tooLarge one that began
        // with status 200.
        if (c.outcome == Outcome::patch)
            EXPECT_EQ (result.body, patchBytes()) << c.path;
        else
            EXPECT_TRUE (result.body.isEmpty()) << c.path;
    }
}

TEST_F (CommunityFetchTest, RedirectsAreFollowedHopByHopAndNoFurtherThanAllowed)
{
    ASSERT_EQ (fetch ("/hop/2").outcome, Outcome::patch);
    // The server records each request's path with its query, in arrival order, so this proves
    // every hop was a separate request.
    EXPECT_EQ (server.paths(), juce::StringArray ({ "/hop/2", "/hop/1", "/hop/0", "/getfile.php?name=Blues" }));

    CommunityFetch::Limits none;
    // With no redirects allowed, the first 302 from "/hop/0" is already one too many.
    none.maxRedirects = 0;
    EXPECT_EQ (fetch ("/hop/0", none).outcome, Outcome::tooManyRedirects);
}

// An answer that began, then broke off or crawled, is told as what happened,
// with the status it began with, never as no connection.
TEST_F (CommunityFetchTest, AnAnswerCutShortOrTooSlowIsToldAsSuch)
{
    CommunityFetch::Limits quick;
    // Bounds how long the fetch may wait on these deliberately slow answers.
    quick.connectTimeoutMs = 1000;
    const struct { const char* path; Outcome outcome; const char* described; } cases[] = {
        { "/cut/getfile.php",   Outcome::cutShort, "the answer was cut short" },
        { "/crawl/getfile.php", Outcome::tooSlow,  "the answer came too slowly" },
    };
    for (const auto& c : cases)
    {
        const auto result = fetch (c.path, quick);
        EXPECT_EQ (result.outcome, c.outcome) << c.path << ": " << CommunityFetch::describe (result.outcome);
        EXPECT_EQ (result.status, 200) << c.path;
        EXPECT_EQ (CommunityFetch::describe (result.outcome), juce::String (c.described)) << c.path;
        EXPECT_TRUE (result.body.isEmpty()) << c.path;
    }
}

TEST_F (CommunityFetchTest, AStalledServerOrNoServerIsNoConnection)
{
    CommunityFetch::Limits quick;
    quick.connectTimeoutMs = 1000;
    // A server that accepts the request but never answers is reported as cannotConnect, not as a
    // cut or slow answer.
    EXPECT_EQ (fetch ("/stall/getfile.php", quick).outcome, Outcome::cannotConnect);

    juce::String closedAddress;
    {
        LoopbackHttpServer gone;
        // The server's destructor at the end of this scope closes its port, leaving an address
        // with nothing listening on it.
        closedAddress = gone.url ("/getfile.php");
    }
    CommunityFetch f (juce::URL (closedAddress).withNewSubPath ("community"), quick);
    EXPECT_EQ (f.run (juce::URL (closedAddress)).outcome, Outcome::cannotConnect);
}

TEST_F (CommunityFetchTest, ACancelledFetchEndsWithoutWaitingForTheServer)
{
    CommunityFetch f (juce::URL (server.url ("/community")), {});
    std::atomic<bool> done { false };
    // Written by the worker thread and read here only after `join`, which orders the two.
    CommunityFetch::Result result;

    std::thread worker ([&]
    {
        result = f.run (juce::URL (server.url ("/stall/getfile.php")));
        done = true;
    });

    // Once the request has arrived the fetch waits on the stalled answer.
    UiTestHelpers::waitFor ("the request to arrive", [&] { return ! server.paths().isEmpty(); });
    // Called from this thread while `run` blocks on the worker waiting for the stalled answer.
    f.cancel();
    // Returns only if `cancel` ended that wait; otherwise the test hangs here.
    worker.join();

    EXPECT_TRUE (done);
    EXPECT_EQ (result.outcome, Outcome::cancelled);

    // Cancelled stays cancelled.
    EXPECT_EQ (f.run (juce::URL (server.url ("/getfile.php"))).outcome, Outcome::cancelled);
}
} // namespace communityFetchTests
