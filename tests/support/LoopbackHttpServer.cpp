/*
 * Runs one background thread that accepts connections on a loopback port picked by the system. For
 * each connection it reads one request head and writes a response with Content-Length and
 * Connection: close. The setters and `received` share one mutex with the serving thread, which
 * records each request's path and headers. An answer set for the exact path wins over a file in
 * the folder, and anything else gets 404.
 */
#include "support/LoopbackHttpServer.h"

namespace
{
    juce::String reasonPhrase (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 301: return "Moved Permanently";
            case 302: return "Found";
            case 404: return "Not Found";
            // Unlisted codes still get a reason phrase, so the status line stays well formed.
            default:  return "Status";
        }
    }

    constexpr int maxHeaderBytes = 64 * 1024;
}

LoopbackHttpServer::LoopbackHttpServer() : juce::Thread ("LoopbackHttpServer")
{
    // Port 0 lets the system choose a free port, and `port()` reads it back from the listener.
    listener.createListener (0, "127.0.0.1");
    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    signalThreadShouldExit();
    // Closing the listener makes the blocking `waitForNextConnection` in `run` return, so the
    // thread can finish before the stop timeout.
    listener.close();
    stopThread (5000);
}

juce::String LoopbackHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + juce::String (port());
}

void LoopbackHttpServer::setAnswer (const juce::String& path, Answer answer)
{
    std::lock_guard<std::mutex> l (lock);
    // A later call for the same path replaces the earlier answer.
    answers[path] = std::move (answer);
}

void LoopbackHttpServer::setText (const juce::String& path, const juce::String& text, int status)
{
    Answer a;
    a.status = status;
    a.body.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    setAnswer (path, std::move (a));
}

void LoopbackHttpServer::setData (const juce::String& path, const juce::MemoryBlock& data)
{
    Answer a;
    a.body = data;
    setAnswer (path, std::move (a));
}

void LoopbackHttpServer::setRedirect (const juce::String& path, const juce::String& location, int status)
{
    Answer a;
    a.status = status;
    a.location = location;
    setAnswer (path, std::move (a));
}

void LoopbackHttpServer::setFolder (const juce::File& newFolder)
{
    std::lock_guard<std::mutex> l (lock);
    folder = newFolder;
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const
{
    std::lock_guard<std::mutex> l (lock);
    return requests;
}

int LoopbackHttpServer::countRequests (const juce::String& path) const
{
    int n = 0;
    for (const auto& r : received())
        n += r.path == path ? 1 : 0;
    return n;
}

int LoopbackHttpServer::closedPort()
{
    juce::StreamingSocket s;
    s.createListener (0, "127.0.0.1");
    // Once the socket is closed, nothing listens on this port unless another process binds it
    // meanwhile.
    const auto p = s.getBoundPort();
    s.close();
    return p;
}

void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
        // A null connection, such as after the listener is closed, ends the accept loop.
        if (client == nullptr)
            break;
        serve (*client);
    }
}

void LoopbackHttpServer::serve (juce::StreamingSocket& client)
{
    juce::MemoryBlock head;
    char c = 0;

    // The request line and headers, up to the blank line.
    while (head.getSize() < (size_t) maxHeaderBytes)
    {
        // A client that sends nothing for five seconds or disconnects gets no response and is not
        // recorded.
        if (client.waitUntilReady (true, 5000) != 1 || client.read (&c, 1, true) != 1)
            return;
        head.append (&c, 1);
        const auto n = head.getSize();
        // Reading stops at the first blank line, so any request body stays unread; heads over 64
        // KiB are cut off.
        if (n >= 4 && std::memcmp (static_cast<const char*> (head.getData()) + n - 4, "\r\n\r\n", 4) == 0)
            break;
    }

    const auto text = head.toString();
    const auto requestLine = text.upToFirstOccurrenceOf ("\r\n", false, false);
    // "GET /a/b?x=1 HTTP/1.1" gives "/a/b?x=1", because only spaces split the request line.
    const auto path = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

    Answer answer;
    {
        std::lock_guard<std::mutex> l (lock);
        requests.push_back ({ path, text.fromFirstOccurrenceOf ("\r\n", false, false) });
        // Leading slashes are trimmed so the path resolves inside the folder. The `isAChildOf`
        // check below rejects paths that climb out of it.
        const auto file = folder == juce::File() ? juce::File() : folder.getChildFile (path.trimCharactersAtStart ("/"));
        if (const auto found = answers.find (path); found != answers.end())
            answer = found->second;
        else if (file != juce::File() && file.isAChildOf (folder) && file.existsAsFile())
            file.loadFileAsData (answer.body);
        else
        {
            answer.status = 404;
            answer.body.append ("Not Found", 9);
        }
    }

    // Content-Length is sent even when it is 0, as for a redirect with an empty body.
    juce::String response = "HTTP/1.1 " + juce::String (answer.status) + " " + reasonPhrase (answer.status) + "\r\n"
                          + "Content-Length: " + juce::String ((juce::int64) answer.body.getSize()) + "\r\n"
                          + "Connection: close\r\n";
    if (answer.location.isNotEmpty())
        response << "Location: " << answer.location << "\r\n";
    response << "\r\n";

    client.write (response.toRawUTF8(), (int) response.getNumBytesAsUTF8());
    if (answer.body.getSize() > 0)
        client.write (answer.body.getData(), (int) answer.body.getSize());
}
