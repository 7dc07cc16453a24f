#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests that talk to a web service:
// it answers every request with the status and body set by the test and
// keeps what it received (method, path, headers, body). One connection at a
// time, one request per connection. Its thread starts in the constructor and
// stops in the destructor.
class RecordingHttpServer : private juce::Thread
{
public:
    struct Request
    {
        juce::String method, path;
        juce::StringPairArray headers;   // names in lower case
        juce::MemoryBlock body;

        juce::String header (const juce::String& name) const  { return headers[name.toLowerCase()]; }
        juce::String bodyText() const  { return juce::String::fromUTF8 ((const char*) body.getData(), (int) body.getSize()); }
    };

    RecordingHttpServer();
    ~RecordingHttpServer() override;

    int getPort() const noexcept  { return port; }
    juce::String url (const juce::String& path) const;

    // What every following request gets.
    void respondWith (int status, const juce::String& body, const juce::String& contentType = "application/json");

    // From now on the server takes each request and then keeps silent,
    // holding the connection open until it is destroyed.
    void neverAnswer();

    std::vector<Request> requests() const;

    // The address of a port on which nothing listens: a connection is refused.
    static juce::String refusingUrl (const juce::String& path);

private:
    void run() override;
    void serve (juce::StreamingSocket& client);

    juce::StreamingSocket listener;
    int port = 0;
    mutable std::mutex lock;
    int status = 200;
    juce::String responseBody { "{}" }, responseType { "application/json" };
    bool silent = false;
    std::vector<Request> received;
};
