#pragma once

#include "rigs/TestTime.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests of the program's network
// code. It owns a listening socket on a free port and one thread that takes
// one request per connection, records it (method, path, headers, body) and
// answers it: an answer set for the exact path wins, then the handler given
// at construction, else 404. Built, configured and destroyed on the test's
// thread; the handler runs on the server's thread.
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Request
    {
        juce::String method;
        juce::String path;               // path and query, as sent
        juce::StringPairArray headers;   // names in lower case
        juce::MemoryBlock body;

        juce::String header (const juce::String& name) const  { return headers[name.toLowerCase()]; }
        juce::String bodyText() const;
    };

    struct Response
    {
        int status = 200;
        juce::MemoryBlock body;
        juce::StringPairArray headers;   // extra headers, Location for a redirect
        bool sendLength = true;          // false: the body ends when the connection closes
        bool stall = false;              // take the request, never answer, hold the connection open
        int trickleBytes = 0;            // > 0: the body goes out this many bytes at a time,
        int trickleIntervalMs = 100;     // one piece per interval
        size_t cutAfterBytes = 0;        // > 0: the body breaks off after this many bytes, its length
                                         // stated whole, and the connection closes (not with trickleBytes)

        static Response text (int status, const juce::String& body);
        static Response data (const juce::MemoryBlock& body);
        static Response redirect (int status, const juce::String& location);
        static Response silence();
    };

    using Handler = std::function<Response (const Request&)>;

    // host: the address to listen on; another than 127.0.0.1 only inside a
    // private network namespace that has it on its loopback device.
    explicit LoopbackHttpServer (Handler handler = {}, const juce::String& host = "127.0.0.1");
    ~LoopbackHttpServer() override;

    int port() const noexcept  { return listener.getBoundPort(); }
    // "http://127.0.0.1:PORT" followed by the path.
    juce::String url (const juce::String& pathAndQuery = {}) const;

    // Fixed answers by exact path; they may be replaced while the server runs.
    void setAnswer (const juce::String& path, Response answer);
    void setText (const juce::String& path, const juce::String& text, int status = 200);
    void setData (const juce::String& path, const juce::MemoryBlock& data);
    void setRedirect (const juce::String& path, const juce::String& location, int status = 302);

    // Every request taken so far, in order of arrival.
    std::vector<Request> requests() const;
    juce::StringArray paths() const;
    int countRequests (const juce::String& path) const;

    // Trickled answers: how many began, and how many ended because the
    // client closed the connection before the body was whole. Wait for the
    // count to reach n, up to a base limit stretched by TestTime's scale.
    bool waitForTrickleStarted (int n, int baseLimitMs = TestTime::patienceMs) const;
    bool waitForClientGone (int n, int baseLimitMs = TestTime::patienceMs) const;

    // An address on a port where nothing listens: a connection is refused.
    static juce::String refusingUrl (const juce::String& pathAndQuery);

private:
    void run() override;
    void serve (std::unique_ptr<juce::StreamingSocket> client);
    Response answerFor (const Request& request);

    bool waitForCount (const std::atomic<int>& count, int n, int baseLimitMs) const;
    bool trickle (juce::StreamingSocket& client, const Response& response);

    Handler handler;
    const juce::String host;
    juce::StreamingSocket listener;
    std::atomic<int> tricklesStarted { 0 }, clientsGone { 0 };
    mutable juce::WaitableEvent countChanged;
    mutable std::mutex lock;
    std::map<juce::String, Response> answers;
    std::vector<Request> received;
    std::vector<std::unique_ptr<juce::StreamingSocket>> stalled;

    JUCE_DECLARE_NON_COPYABLE (LoopbackHttpServer)
};
