#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests that talk to web services:
// each path answers with a fixed status, body and optional Location header;
// an unknown path answers 404. One request per connection. It records every
// request's path and headers. Its own thread accepts; tests set routes first.
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Answer
    {
        int status = 200;
        juce::MemoryBlock body;
        juce::String location;   // sent as Location when not empty
    };

    struct Received
    {
        juce::String path;
        juce::String headers;   // the raw header lines
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    // "http://127.0.0.1:PORT"
    juce::String baseUrl() const;
    int port() const noexcept { return listener.getBoundPort(); }

    void setAnswer (const juce::String& path, Answer answer);
    void setText (const juce::String& path, const juce::String& text, int status = 200);
    void setData (const juce::String& path, const juce::MemoryBlock& data);
    void setRedirect (const juce::String& path, const juce::String& location, int status = 302);
    // Paths without a set answer are served from this folder's files, read at
    // each request (none: 404).
    void setFolder (const juce::File& folder);

    std::vector<Received> received() const;
    int countRequests (const juce::String& path) const;

    // A port on which nothing listens (bound and closed again).
    static int closedPort();

private:
    void run() override;
    void serve (juce::StreamingSocket& client);

    juce::StreamingSocket listener;
    mutable std::mutex lock;
    std::map<juce::String, Answer> answers;
    juce::File folder;
    std::vector<Received> requests;
};
