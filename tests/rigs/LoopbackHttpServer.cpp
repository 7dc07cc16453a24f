/*
 * Runs a one-thread HTTP/1.1 test server that takes one request per connection and answers it from
 * fixed answers, a handler or a 404. The server thread accepts a connection, reads the header
 * block and any body, and records the request under the lock. It then writes a status line,
 * headers and body, and closes the connection. A response can instead be held open unanswered,
 * sent in timed pieces, or cut short. Trickle starts and early client closes are counted in
 * atomics, and the waitable event wakes test threads waiting on those counts.
 */
#include "rigs/LoopbackHttpServer.h"
#include "rigs/TestTime.h"

#include <cerrno>
#include <sys/socket.h>

namespace
{
    // How long the server waits for a client's request to arrive.
    constexpr int ioBaseLimitMs = 5000;
    // A client that is gone makes a send fail at once; one that is only slow
    // (a sanitizer build on a busy machine) is waited for as long as the
    // server runs, looking at whether it should stop this often.
    constexpr int sendLookMs = 200;
    // Cap on buffered header bytes: serve drops a connection that passes it without a blank line,
    // and sends no answer.
    constexpr size_t maxHeaderBytes = 64 * 1024;

    // Only the status-line text depends on this; an unlisted code such as 503 still goes out with
    // its number and the placeholder "Status".
    juce::String reasonPhrase (int status)
    {
        switch (status)
        {
            case 100: return "Continue";
            case 200: return "OK";
            case 201: return "Created";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 400: return "Bad Request";
            case 401: return "Unauthorized";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default:  return "Status";
        }
    }

    // Waits for data up to the scaled limit, then appends at most 4096 bytes. It returns false on
    // time-out, error or end of stream (n <= 0), and serve treats that as the client having
    // nothing more.
    bool readSome (juce::StreamingSocket& socket, juce::MemoryBlock& into)
    {
        if (socket.waitUntilReady (true, TestTime::limitMs (ioBaseLimitMs)) != 1)
            return false;
        char buffer[4096];
        const auto n = socket.read (buffer, (int) sizeof (buffer), false);
        if (n <= 0)
            return false;
        into.append (buffer, (size_t) n);
        return true;
    }

    // Without SIGPIPE: a client that stops reading early closes its end, and
    // the server must only see its writes fail. The socket may be left
    // non-blocking by the reads, so a full send buffer means wait, not fail.
    bool sendAll (const juce::Thread& server, juce::StreamingSocket& socket, const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*> (data);
        while (size > 0)
        {
            // Each call sends at most 64 KiB, so a 4 MiB body takes at least 64 sends.
            // MSG_NOSIGNAL makes a closed peer show as an error return.
            const auto sent = ::send (socket.getRawSocketHandle(), bytes, juce::jmin (size, (size_t) 65536), MSG_NOSIGNAL);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                const auto ready = socket.waitUntilReady (false, sendLookMs);
                // A socket error gives up. A 200 ms time-out gives up only once the thread is
                // asked to exit; otherwise the send is tried again.
                if (ready < 0 || (ready == 0 && server.threadShouldExit()))
                    return false;
                continue;
            }
            // Any other error, or a send of zero bytes, ends the attempt.
            if (sent <= 0)
                return false;
            bytes += sent;
            size -= (size_t) sent;
        }
        return true;
    }

    bool sendText (const juce::Thread& server, juce::StreamingSocket& socket, const juce::String& text)
    {
        return sendAll (server, socket, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // The offset of the blank line that ends the header block, or -1.
    int headerEnd (const juce::MemoryBlock& data)
    {
        const auto* bytes = static_cast<const char*> (data.getData());
        // Rescans from the start on every call. The result is the offset of the first CR: for "GET
        // / HTTP/1.1\r\n\r\n" it is 14.
        for (size_t i = 0; i + 4 <= data.getSize(); ++i)
            if (std::memcmp (bytes + i, "\r\n\r\n", 4) == 0)
                return (int) i;
        return -1;
    }
}

//==============================================================================
juce::String LoopbackHttpServer::Request::bodyText() const
{
    return juce::String::fromUTF8 (static_cast<const char*> (body.getData()), (int) body.getSize());
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::text (int status, const juce::String& body)
{
    Response r;
    r.status = status;
    r.body.append (body.toRawUTF8(), body.getNumBytesAsUTF8());
    return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::data (const juce::MemoryBlock& body)
{
    Response r;
    r.body = body;
    return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::redirect (int status, const juce::String& location)
{
    Response r;
    r.status = status;
    r.headers.set ("Location", location);
    return r;
}

// Only the stall flag matters: serve parks the connection before status or body are used.
LoopbackHttpServer::Response LoopbackHttpServer::Response::silence()
{
    Response r;
    r.stall = true;
    return r;
}

//==============================================================================
LoopbackHttpServer::LoopbackHttpServer (Handler h, const juce::String& hostToUse)
    : juce::Thread ("LoopbackHttpServer"), handler (std::move (h)), host (hostToUse)
{
    // Port 0 lets the system choose a free port, which port() reads back; the thread starts only
    // after the listener exists.
    listener.createListener (0, host);
    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Closing the listener wakes the accepting thread; a connection being
    // read gives up after its own time-out and a send stops at its next
    // look, so the wait is bounded.
    signalThreadShouldExit();
    // The exit flag is set before the close, so run, woken with a null connection, returns instead
    // of accepting again.
    listener.close();
    waitForThreadToExit (-1);
}

juce::String LoopbackHttpServer::url (const juce::String& pathAndQuery) const
{
    return "http://" + host + ":" + juce::String (port()) + pathAndQuery;
}

bool LoopbackHttpServer::waitForCount (const std::atomic<int>& count, int n, int baseLimitMs) const
{
    // The deadline uses the scaled limit, and waits last at most 100 ms each, so a count raised
    // between checks is seen within a slice. For example, with a 5000 ms limit and the count
    // reached at 250 ms, it returns by about 350 ms at the latest.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) TestTime::limitMs (baseLimitMs);
    while (count.load() < n)
    {
        const auto now = juce::Time::getMillisecondCounter();
        if (now >= end)
            return false;
        countChanged.wait ((int) juce::jmin<juce::uint32> (100, end - now));
    }
    return true;
}

bool LoopbackHttpServer::waitForTrickleStarted (int n, int baseLimitMs) const
{
    return waitForCount (tricklesStarted, n, baseLimitMs);
}

bool LoopbackHttpServer::waitForClientGone (int n, int baseLimitMs) const
{
    return waitForCount (clientsGone, n, baseLimitMs);
}

// Sends the body a piece per interval; false when the client went away first.
bool LoopbackHttpServer::trickle (juce::StreamingSocket& client, const Response& response)
{
    // Counted before the first byte, so a test can wait for the trickle to begin and then close
    // its end.
    ++tricklesStarted;
    countChanged.signal();

    const auto* bytes = static_cast<const char*> (response.body.getData());
    for (size_t sent = 0; sent < response.body.getSize() && ! threadShouldExit();)
    {
        // The last piece may be shorter: a 10-byte body with trickleBytes 4 goes out as 4, 4, 2.
        const auto n = juce::jmin ((size_t) response.trickleBytes, response.body.getSize() - sent);
        if (! sendAll (*this, client, bytes + sent, n))
            return false;
        sent += n;

        // A client that closed its end shows as readable with nothing to read.
        if (client.waitUntilReady (true, response.trickleIntervalMs) == 1)
        {
            char probe[256];
            // Non-blocking probe: 0 (orderly close) or an error means the client is gone; bytes
            // the client sent are discarded and the trickle goes on.
            if (::recv (client.getRawSocketHandle(), probe, sizeof (probe), MSG_DONTWAIT) <= 0)
                return false;
        }
    }
    // Also true when the loop stopped because the server is shutting down.
    return true;
}

void LoopbackHttpServer::setAnswer (const juce::String& path, Response answer)
{
    // Shares the lock with answerFor, which reads the answers on the server thread.
    const std::lock_guard<std::mutex> guard (lock);
    answers[path] = std::move (answer);
}

void LoopbackHttpServer::setText (const juce::String& path, const juce::String& text, int status)
{
    setAnswer (path, Response::text (status, text));
}

void LoopbackHttpServer::setData (const juce::String& path, const juce::MemoryBlock& data)
{
    setAnswer (path, Response::data (data));
}

void LoopbackHttpServer::setRedirect (const juce::String& path, const juce::String& location, int status)
{
    setAnswer (path, Response::redirect (status, location));
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return received;
}

juce::StringArray LoopbackHttpServer::paths() const
{
    juce::StringArray result;
    for (const auto& r : requests())
        result.add (r.path);
    return result;
}

// Matches the whole path including its query, so "/set" does not count "/set?x=1".
int LoopbackHttpServer::countRequests (const juce::String& path) const
{
    int n = 0;
    for (const auto& p : paths())
        n += p == path ? 1 : 0;
    return n;
}

juce::String LoopbackHttpServer::refusingUrl (const juce::String& pathAndQuery)
{
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    const auto freePort = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String (freePort) + pathAndQuery;
}

//==============================================================================
void LoopbackHttpServer::run()
{
    // Connections are served one after another; a trickled or slow answer delays the next accept,
    // while stalled ones are parked and do not.
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
        if (client == nullptr || threadShouldExit())
            return;
        serve (std::move (client));
    }
}

// The request is recorded before any answer is chosen. The handler runs outside the lock, so it
// may call setAnswer or requests(), and the found answer is copied so a later replacement does not
// affect it.
LoopbackHttpServer::Response LoopbackHttpServer::answerFor (const Request& request)
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        received.push_back (request);
        if (const auto found = answers.find (request.path); found != answers.end())
            return found->second;
    }
    return handler != nullptr ? handler (request) : Response::text (404, "Not Found");
}

void LoopbackHttpServer::serve (std::unique_ptr<juce::StreamingSocket> client)
{
    juce::MemoryBlock data;
    int end = -1;
    // Reads until the blank line. Too many header bytes, or a failed read, drops the connection
    // unanswered and unrecorded.
    while ((end = headerEnd (data)) < 0)
        if (data.getSize() > maxHeaderBytes || ! readSome (*client, data))
            return;

    Request request;
    auto lines = juce::StringArray::fromLines (juce::String::fromUTF8 (static_cast<const char*> (data.getData()), end));
    lines.removeEmptyStrings();
    // "POST /in?x=1 HTTP/1.1" gives method "POST" and path "/in?x=1".
    const auto requestLine = juce::StringArray::fromTokens (lines[0], " ", {});
    request.method = requestLine[0];
    request.path = requestLine[1];

    // Names are lower-cased and values trimmed; a repeated name keeps its last value.
    for (int i = 1; i < lines.size(); ++i)
        request.headers.set (lines[i].upToFirstOccurrenceOf (":", false, false).trim().toLowerCase(),
                             lines[i].fromFirstOccurrenceOf (":", false, false).trim());

    // Sent before the body is read, so a client waiting for it goes on to send the body.
    if (request.header ("expect").equalsIgnoreCase ("100-continue"))
        sendText (*this, *client, "HTTP/1.1 100 Continue\r\n\r\n");

    // A missing or negative Content-Length counts as 0.
    const auto length = (size_t) juce::jmax ((juce::int64) 0, request.header ("content-length").getLargeIntValue());
    // The body starts after the four blank-line bytes; body bytes read along with the header
    // already count toward it.
    const auto bodyStart = (size_t) end + 4;
    while (data.getSize() < bodyStart + length)
        if (! readSome (*client, data))
            break;

    // Bytes past the stated length are not kept; a body cut short by a failed read is kept as far
    // as it arrived.
    if (data.getSize() > bodyStart)
        request.body.append (static_cast<const char*> (data.getData()) + bodyStart,
                             juce::jmin (length, data.getSize() - bodyStart));

    const auto response = answerFor (request);

    if (response.stall)
    {
        // Held open, unanswered, until the server goes.
        const std::lock_guard<std::mutex> guard (lock);
        // Kept open in the list until the server object is destroyed.
        stalled.push_back (std::move (client));
        return;
    }

    juce::String head;
    head << "HTTP/1.1 " << response.status << " " << reasonPhrase (response.status) << "\r\n";
    if (response.sendLength)
        head << "Content-Length: " << (juce::int64) response.body.getSize() << "\r\n";
    for (const auto& key : response.headers.getAllKeys())
        head << key << ": " << response.headers[key] << "\r\n";
    // Every answer closes its connection, so each connection carries one request.
    head << "Connection: close\r\n\r\n";

    if (sendText (*this, *client, head))
    {
        if (response.trickleBytes > 0)
        {
            if (! trickle (*client, response))
            {
                ++clientsGone;
                countChanged.signal();
            }
        }
        else
        {
            const auto whole = response.body.getSize();
            // With cutAfterBytes, Content-Length still states the whole size: a 1000-byte body cut
            // at 300 sends 300 bytes, then the connection closes.
            sendAll (*this, *client, response.body.getData(),
                     response.cutAfterBytes > 0 ? juce::jmin (response.cutAfterBytes, whole) : whole);
        }
    }
    // For an answer without Content-Length, this close marks the end of the body.
    client->close();
}
