#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

// Every HTTP request the program makes goes through here. Redirects are
// followed by this code, one hop at a time, never by the network layer: each
// address, the first and every one a redirect names, must pass the request's
// hop rule before anything is sent to it. A request that carries a body or
// an Authorization header follows redirects only within its own origin, so
// neither ever reaches another host. The answer's body is read in pieces up
// to a cap. A Cancel object, or the overall time limit, ends a request from
// another thread within about a second, whatever pace the server keeps.
//
// fetch() blocks its calling (worker) thread; Cancel::cancel() may come from
// any thread.
namespace GuardedHttp
{
    // The rule for addresses of the program's own services: https to any
    // host, plain http only to this machine's loopback host (tests and local
    // mirrors); an address with user information is refused.
    bool isAllowedAddress (const juce::String& url);

    // Scheme (lower case), host (lower case, an IPv6 host with its
    // brackets) and port (the scheme's default when none is given) of an
    // address, read from its text; invalid for an address that has no host,
    // holds user information, or a port that is not a number.
    struct Origin
    {
        juce::String scheme, host;
        int port = 0;
        bool valid = false;

        bool operator== (const Origin& other) const noexcept
        {
            return valid && other.valid && scheme == other.scheme && host == other.host && port == other.port;
        }
    };
    Origin originOf (const juce::String& url);

    bool isLoopbackHost (const juce::String& host);

    // The address a redirect's Location header points to, taken against the
    // address that answered by the standard rules for relative references:
    // absolute, scheme-relative ("//host/..."), host-relative ("/path"),
    // query or fragment only ("?x", "#x") or relative to the answering
    // path's folder ("a", "./a", "../a"), with "." and ".." segments resolved.
    juce::String resolveRedirect (const juce::String& from, const juce::String& location);

    // Ends a running request from another thread, and every later one that
    // uses it. One object per request (or per job that makes a few).
    class Cancel
    {
    public:
        void cancel();
        bool isCancelled() const noexcept  { return cancelled.load(); }

        // Used by fetch(): false when already cancelled.
        bool attach (juce::WebInputStream& stream);
        void detach();

    private:
        std::atomic<bool> cancelled { false };
        juce::CriticalSection lock;
        juce::WebInputStream* active = nullptr;
    };

    struct Request
    {
        juce::String url;
        juce::String postBody;          // not empty: sent with POST
        juce::String extraHeaders;
        int connectionTimeoutMs = 5000; // also how long a stalled answer is waited for
        int maxRedirects = 5;
        juce::int64 maxBytes = 1 << 20; // a longer body is refused
        bool readErrorBody = false;     // the body of a final answer that is not 2xx is read too
        int overallTimeoutMs = 0;       // the whole request, redirects included; 0 for none
        std::function<bool (const juce::String& url)> isAllowedHop;   // isAllowedAddress when empty
        Cancel* cancel = nullptr;
        std::function<bool()> shouldStop;   // also asked before each hop and between pieces
        std::function<void (juce::int64 bytesSoFar)> onProgress;
    };

    enum class Outcome
    {
        answered,          // a final answer; its body was read for a 2xx status (any, with readErrorBody)
        refused,           // the first address did not pass the hop rule
        redirectRefused,   // a redirect named an address that does not
        tooManyRedirects,
        cannotConnect,     // no connection, or no answer came on it
        tooLarge,
        cancelled,
        timedOut,          // the overall time limit passed
        cutShort,          // the answer began (status as answered) and broke off before its end
        tooSlow            // the answer began, then came slower than the network layer's
                           // least pace (100 bytes a second over connectionTimeoutMs)
    };

    struct Response
    {
        Outcome outcome = Outcome::cannotConnect;
        int status = 0;             // the last answer's status, 0 without one
        juce::String url;           // the address that gave the last answer, or was refused
        juce::MemoryBlock body;
    };

    Response fetch (const Request& request);

    juce::String describe (Outcome outcome);

    constexpr int pieceSize = 8192;
} // namespace GuardedHttp
