/*
 * Runs a loopback HTTP server on its own thread and passes each request target to the test's
 * handler. It writes back the Response the handler returns. run accepts one connection at a time.
 * serve reads only the head, records the target under the lock, then either stalls or sends the
 * status line, headers and body and closes. Stalled sockets are kept open in a list until the
 * server is destroyed.
 */
#include "support/ScriptedHttpServer.h"

#include <sys/socket.h>

namespace
{
    // Without SIGPIPE: a reader that stops early closes its end, and the
    // server must only see its writes fail.
    bool sendAll (juce::StreamingSocket& client, const char* data, size_t size)
    {
        while (size > 0)
        {
            // Sends at most 64 KiB per call. A partial send advances the pointer and loops, and an
            // error or a zero send returns false.
            const auto sent = ::send (client.getRawSocketHandle(), data, juce::jmin (size, (size_t) 65536), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            data += sent;
            size -= (size_t) sent;
        }
        return true;
    }
}

ScriptedHttpServer::Response ScriptedHttpServer::Response::text (int status, const juce::String& body)
{
    Response r;
    r.status = status;
    // The body holds the string's UTF-8 bytes, without a terminating zero.
    r.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    return r;
}

ScriptedHttpServer::Response ScriptedHttpServer::Response::redirect (int status, const juce::String& location)
{
    Response r;
    r.status = status;
    r.headers.set ("Location", location);
    return r;
}

ScriptedHttpServer::ScriptedHttpServer (Handler h)
    : juce::Thread ("Loopback HTTP"), handler (std::move (h))
{
    listener.createListener (0, "127.0.0.1");
    startThread();
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    signalThreadShouldExit();
    listener.close();
    // Waits without limit. Closing the listener makes waitForNextConnection return null, and each
    // read in serve gives up after five seconds.
    waitForThreadToExit (-1);
}

juce::String ScriptedHttpServer::address (const juce::String& pathAndQuery) const
{
    return "http://127.0.0.1:" + juce::String (port()) + pathAndQuery;
}

juce::StringArray ScriptedHttpServer::requests() const
{
    const juce::ScopedLock sl (lock);
    return seen;
}

void ScriptedHttpServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
        if (client == nullptr)
            return;
        serve (*client);
        // serve closes the socket after any answer, so only a stalled connection is still
        // connected here.
        if (client->isConnected())
        {
            // A stalled answer keeps its connection open until the server goes.
            const juce::ScopedLock sl (lock);
            stalled.push_back (std::move (client));
        }
    }
}

void ScriptedHttpServer::serve (juce::StreamingSocket& client)
{
    // The request line and headers; a GET has no body.
    juce::MemoryBlock request;
    char c = 0;
    // Reads one byte at a time, so nothing past the blank line is consumed. It stops at
    // "\r\n\r\n", beyond 64 KiB, after five seconds of silence, or when the peer closes.
    while (client.waitUntilReady (true, 5000) == 1 && client.read (&c, 1, true) == 1)
    {
        request.append (&c, 1);
        const auto size = request.getSize();
        if (size >= 4 && std::memcmp (static_cast<const char*> (request.getData()) + size - 4, "\r\n\r\n", 4) == 0)
            break;
        if (size > 65536)
            break;
    }

    const auto firstLine = request.toString().upToFirstOccurrenceOf ("\r\n", false, false);
    // The target is the text between the first two spaces, so "GET /a?b=1 HTTP/1.1" gives
    // "/a?b=1".
    const auto target = firstLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    {
        const juce::ScopedLock sl (lock);
        seen.add (target);
    }

    const auto response = handler (target);
    if (response.stall)
        return;

    juce::String head;
    // Every status gets the same reason phrase, "Status".
    head << "HTTP/1.1 " << response.status << " Status\r\n";
    // Without Content-Length, the client can tell where the body ends only from the close below.
    if (response.sendLength)
        head << "Content-Length: " << (int) response.body.getSize() << "\r\n";
    for (const auto& key : response.headers.getAllKeys())
        head << key << ": " << response.headers[key] << "\r\n";
    head << "Connection: close\r\n\r\n";

    // The body is sent only if the whole head went out.
    if (sendAll (client, head.toRawUTF8(), head.getNumBytesAsUTF8()))
        sendAll (client, static_cast<const char*> (response.body.getData()), response.body.getSize());
    client.close();
}
