#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The update's HTTP GET requests: a release record, an asset, a checksum
// file. Reads the body in pieces into memory, never more than a stated
// limit, and stops between pieces when asked. Runs on the calling (worker)
// thread and blocks it; stalled transfers end after the connection time-out.
namespace UpdateHttp
{
    struct Request
    {
        juce::String url;
        juce::String extraHeaders;
        int connectionTimeoutMs = 1000;
        int redirectsToFollow = 5;
        juce::int64 maxBytes = 1 << 20;   // a body longer than this is refused
        std::function<bool()> shouldStop;                  // checked between pieces
        std::function<void (juce::int64 bytesSoFar)> onProgress;
    };

    enum class Outcome
    {
        ok,           // status 200, body read whole
        refused,      // address not allowed (see UpdateRules::isAllowedAddress)
        noStream,     // no connection
        badStatus,    // any status but 200
        tooLarge,     // the body passed maxBytes
        stopped       // asked to stop before the body was whole
    };

    struct Response
    {
        Outcome outcome = Outcome::noStream;
        int statusCode = 0;
        juce::MemoryBlock body;
    };

    Response get (const Request& request);

    constexpr int pieceSize = 8192;
} // namespace UpdateHttp
