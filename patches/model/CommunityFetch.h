#pragma once

#include "base/GuardedHttp.h"

#include <juce_core/juce_core.h>

// Fetches one patch download of the community page and checks that what came
// is a patch. Every hop's address, redirects included, passes the same source
// check as the link itself. The body is read up to a size cap: a larger
// answer is refused, whether it says its length beforehand or not.
//
// run() blocks and belongs on a worker thread; cancel() may come from any
// thread and makes a running or later run() end with Outcome::cancelled.
class CommunityFetch
{
public:
    struct Limits
    {
        int maxBytes = 1024 * 1024;
        int connectTimeoutMs = 15000;   // also the longest stall while reading
        int maxRedirects = 5;
    };

    enum class Outcome
    {
        patch,              // status 200, a non-empty amplifier patch document
        cannotConnect,      // no connection, or it broke or stalled
        httpError,          // a status other than 200 and the redirects
        redirectRefused,    // a redirect to an address the link could not have named
        tooManyRedirects,
        tooLarge,
        emptyBody,
        notAPatch,
        cancelled
    };

    struct Result
    {
        Outcome outcome = Outcome::cannotConnect;
        int status = 0;             // the last answer's status, 0 without one
        juce::MemoryBlock body;     // the patch document's bytes for Outcome::patch
    };

    CommunityFetch (juce::URL communityPage, Limits limits);

    Result run (const juce::URL& download);
    void cancel();

    // Whether the bytes are an amplifier patch document the loader takes.
    static Outcome check (const juce::MemoryBlock& body);

    static juce::String describe (Outcome outcome);

private:
    const juce::URL communityPage;
    const Limits limits;
    GuardedHttp::Cancel canceller;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommunityFetch)
};
