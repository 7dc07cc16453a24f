#include "rigs/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace
{
    using Response = LoopbackHttpServer::Response;

    struct Fetched
    {
        int status = 0;
        juce::String body;
    };

    Fetched fetch (const juce::URL& url)
    {
        Fetched f;
        auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                           .withConnectionTimeoutMs (60000)   // a sanitizer build reads slowly
                           .withNumRedirectsToFollow (0)
                           .withStatusCode (&f.status);
        if (auto stream = url.createInputStream (options))
            f.body = stream->readEntireStreamAsString();
        return f;
    }
}

// A set answer wins over the handler, the handler over the fallback 404.
TEST (LoopbackHttpServer, AnswersBySetPathThenHandlerThenNotFound)
{
    LoopbackHttpServer withHandler ([] (const LoopbackHttpServer::Request& r) { return Response::text (200, "handled " + r.path); });
    LoopbackHttpServer routesOnly;

    for (auto* server : { &withHandler, &routesOnly })
        server->setText ("/set?x=1", "set", 201);

    const struct { LoopbackHttpServer* server; const char* path; int status; juce::String body; } cases[] = {
        { &withHandler, "/set?x=1", 201, "set" },
        { &withHandler, "/set",     200, "handled /set" },      // the query is part of the path
        { &withHandler, "/other",   200, "handled /other" },
        { &routesOnly,  "/set?x=1", 201, "set" },
        { &routesOnly,  "/other",   404, "Not Found" },
    };

    for (const auto& c : cases)
    {
        const auto f = fetch (juce::URL (c.server->url (c.path)));
        EXPECT_EQ (f.status, c.status) << c.path;
        EXPECT_EQ (f.body, c.body) << c.path;
    }
    EXPECT_EQ (withHandler.paths(), juce::StringArray ({ "/set?x=1", "/set", "/other" }));
    EXPECT_EQ (routesOnly.countRequests ("/other"), 1);
}

TEST (LoopbackHttpServer, RecordsMethodHeadersAndBodyOfAPost)
{
    LoopbackHttpServer server;
    server.setText ("/in", "{}", 201);

    // Large enough that the client may ask to continue before sending it.
    const auto body = juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 ")), 1000);
    const auto f = fetch (juce::URL (server.url ("/in")).withPOSTData (body));
    EXPECT_EQ (f.status, 201);

    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].path, "/in");
    EXPECT_EQ (requests[0].header ("Content-Length"), juce::String (body.getNumBytesAsUTF8()));
    EXPECT_EQ (requests[0].bodyText(), body);
}

// Far more than a socket buffer holds, so the sending side has to wait for
// the reader rather than give up half way.
TEST (LoopbackHttpServer, ALargeAnswerArrivesWhole)
{
    LoopbackHttpServer server;
    juce::MemoryBlock big (4 * 1024 * 1024);
    for (size_t i = 0; i < big.getSize(); ++i)
        big[i] = (char) ('a' + i % 26);
    server.setData ("/big", big);

    const auto f = fetch (juce::URL (server.url ("/big")));
    EXPECT_EQ (f.status, 200);
    EXPECT_EQ ((size_t) f.body.getNumBytesAsUTF8(), big.getSize());
    EXPECT_TRUE (f.body == big.toString());
}
