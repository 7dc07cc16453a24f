#pragma once

#include "base/GuardedHttp.h"

#include <juce_core/juce_core.h>

#include <functional>

// The update's HTTP GET requests: a release record, an asset, a checksum
// file, each through GuardedHttp: every hop must be https (or loopback), the
// body is read into memory, never more than a stated limit, and a Cancel
// object ends a transfer at once. Runs on the calling (worker) thread and
// blocks it; stalled transfers end after the connection time-out.
namespace UpdateHttp
{
    struct Request
    {
        juce::String url;
        juce::String extraHeaders;
        int connectionTimeoutMs = 1000;
        int redirectsToFollow = 5;
        int overallTimeoutMs = 0;         // the whole request, redirects included; 0 for none
        juce::int64 maxBytes = 1 << 20;   // a body longer than this is refused
        GuardedHttp::Cancel* cancel = nullptr;             // ends a running transfer from another thread
        std::function<bool()> shouldStop;                  // checked between pieces
        std::function<void (juce::int64 bytesSoFar)> onProgress;
    };

    enum class Outcome
    {
        ok,           // status 200, body read whole
        refused,      // an address, the first or a redirect's, not allowed (see UpdateRules::isAllowedAddress)
        noStream,     // no connection, or the overall time limit passed
        badStatus,    // any status but 200
        tooLarge,     // the body passed maxBytes
        stopped       // asked to stop before the body was whole
    };

    struct Response
    {
        Outcome outcome = Outcome::noStream;
        int statusCode = 0;
        juce::MemoryBlock body;
        juce::String refusedUrl;   // for refused: the address that was not asked
    };

    Response get (const Request& request);
} // namespace UpdateHttp
