/*
 * Runs a loopback HTTP server on its own thread. run accepts one client at a time, and serve reads
 * the head and any Content-Length body, then records the request. It replies with the status, body
 * and type set by respondWith, or holds the connection open after neverAnswer. Those settings and
 * the received requests are shared with the test's thread under one mutex. Port 0 lets the system
 * pick a free port, which is read back after binding.
 */
#include "support/RecordingHttpServer.h"

namespace
{
    constexpr int ioTimeoutMs = 5000;

    // Any code outside the switch, such as 418, gets the phrase "Status".
    juce::String reasonPhrase (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 201: return "Created";
            case 301: return "Moved Permanently";
            case 400: return "Bad Request";
            case 401: return "Unauthorized";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            default:  return "Status";
        }
    }

    // Appends up to 4096 bytes from one read. It returns false when nothing arrives within five
    // seconds, when the peer has closed, or when the read fails.
    bool readSome (juce::StreamingSocket& socket, juce::MemoryBlock& into)
    {
        if (socket.waitUntilReady (true, ioTimeoutMs) != 1)
            return false;
        char buffer[4096];
        const auto n = socket.read (buffer, (int) sizeof (buffer), false);
        if (n <= 0)
            return false;
        into.append (buffer, (size_t) n);
        return true;
    }

    void writeAll (juce::StreamingSocket& socket, const juce::String& text)
    {
        const auto utf8 = text.toRawUTF8();
        socket.write (utf8, (int) std::strlen (utf8));
    }
}

RecordingHttpServer::RecordingHttpServer() : juce::Thread ("RecordingHttpServer")
{
    listener.createListener (0, "127.0.0.1");
    port = listener.getBoundPort();
    startThread();
}

// Closing the listener makes waitForNextConnection in run return, so the thread can see the exit
// flag. The stop allows twice the I/O timeout, so a readSome wait already in progress can run out
// first.
RecordingHttpServer::~RecordingHttpServer()
{
    signalThreadShouldExit();
    listener.close();
    stopThread (ioTimeoutMs * 2);
}

juce::String RecordingHttpServer::url (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + path;
}

void RecordingHttpServer::respondWith (int newStatus, const juce::String& body, const juce::String& contentType)
{
    const std::lock_guard<std::mutex> guard (lock);
    status = newStatus;
    responseBody = body;
    responseType = contentType;
}

void RecordingHttpServer::neverAnswer()
{
    const std::lock_guard<std::mutex> guard (lock);
    silent = true;
}

std::vector<RecordingHttpServer::Request> RecordingHttpServer::requests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return received;
}

// Binds port 0 to learn a free port, then closes it at once, so nothing listens there when the
// test connects.
juce::String RecordingHttpServer::refusingUrl (const juce::String& path)
{
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    const auto freePort = probe.getBoundPort();
    probe.close();
    return "http://127.0.0.1:" + juce::String (freePort) + path;
}

void RecordingHttpServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
        if (client == nullptr || threadShouldExit())
            break;
        serve (*client);
    }
}

void RecordingHttpServer::serve (juce::StreamingSocket& client)
{
    juce::MemoryBlock data;
    int headerEnd = -1;

    // Reads until the blank line that ends the headers has arrived. A client that stops before
    // then is dropped without being recorded.
    while (headerEnd < 0)
    {
        if (! readSome (client, data))
            return;
        headerEnd = data.toString().indexOf ("\r\n\r\n");
    }

    Request request;
    const auto head = juce::String::fromUTF8 ((const char*) data.getData(), headerEnd);
    // The "\r\n" here is a set of break characters, so an empty token falls between each CR and
    // LF, and removeEmptyStrings drops it. lines[0] is then the request line, such as "POST /x
    // HTTP/1.1".
    auto lines = juce::StringArray::fromTokens (head, "\r\n", {});
    lines.removeEmptyStrings();
    const auto requestLine = juce::StringArray::fromTokens (lines[0], " ", {});
    request.method = requestLine[0];
    request.path = requestLine[1];

    // Names are trimmed and lower-cased so that Request::header finds them in any case. A repeated
    // header keeps its last value.
    for (int i = 1; i < lines.size(); ++i)
        request.headers.set (lines[i].upToFirstOccurrenceOf (":", false, false).trim().toLowerCase(),
                             lines[i].fromFirstOccurrenceOf (":", false, false).trim());

    // A client that waits for 100 Continue before sending its body gets it here.
    if (request.header ("expect").equalsIgnoreCase ("100-continue"))
        writeAll (client, "HTTP/1.1 100 Continue\r\n\r\n");

    // A missing Content-Length reads as 0, so no body is waited for. For example, headerEnd 120
    // with length 15 waits until 139 bytes have arrived.
    const auto length = (size_t) request.header ("content-length").getIntValue();
    const auto bodyStart = (size_t) headerEnd + 4;

    while (data.getSize() < bodyStart + length)
        if (! readSome (client, data))
            break;

    // Bytes beyond the declared length are cut off, and a body the client stopped short keeps only
    // what arrived.
    if (data.getSize() > bodyStart)
        request.body.append (static_cast<const char*> (data.getData()) + bodyStart,
                             juce::jmin (length, data.getSize() - bodyStart));

    int answerStatus;
    juce::String answerBody, answerType;
    bool keepSilent;
    {
        const std::lock_guard<std::mutex> guard (lock);
        received.push_back (request);
        answerStatus = status;
        answerBody = responseBody;
        answerType = responseType;
        keepSilent = silent;
    }

    // The silent connection stays open, checked every 20 ms, until the destructor asks the thread
    // to exit.
    if (keepSilent)
    {
        while (! threadShouldExit())
            wait (20);
        return;
    }

    const auto bytes = answerBody.toRawUTF8();
    // Content-Length counts the body's UTF-8 bytes, and Connection: close matches one request per
    // connection.
    writeAll (client, "HTTP/1.1 " + juce::String (answerStatus) + " " + reasonPhrase (answerStatus) + "\r\n"
                      + "Content-Type: " + answerType + "\r\n"
                      + "Content-Length: " + juce::String ((int) std::strlen (bytes)) + "\r\n"
                      + "Connection: close\r\n\r\n");
    client.write (bytes, (int) std::strlen (bytes));
}
