#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests of the program's network
// code: it listens on a free port, answers each request (one per connection)
// on its own thread with what the handler returns, and records the paths it
// was asked for. Built and destroyed on the test's thread; the handler runs
// on the server's thread.
class ScriptedHttpServer : private juce::Thread
{
public:
    struct Response
    {
        int status = 200;
        juce::MemoryBlock body;
        juce::StringPairArray headers;     // extra headers, Location for a redirect
        bool sendLength = true;            // false: the body ends when the connection closes
        bool stall = false;                // accept, read the request, never answer

        static Response text (int status, const juce::String& body);
        static Response redirect (int status, const juce::String& location);
    };

    using Handler = std::function<Response (const juce::String& pathAndQuery)>;

    explicit ScriptedHttpServer (Handler handler);
    ~ScriptedHttpServer() override;

    int port() const noexcept  { return listener.getBoundPort(); }
    juce::String address (const juce::String& pathAndQuery) const;

    // The request targets answered so far, in order.
    juce::StringArray requests() const;

private:
    void run() override;
    void serve (juce::StreamingSocket& client);

    Handler handler;
    juce::StreamingSocket listener;
    mutable juce::CriticalSection lock;
    juce::StringArray seen;
    std::vector<std::unique_ptr<juce::StreamingSocket>> stalled;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScriptedHttpServer)
};
