#pragma once

#include "base/ServerConversation.h"

#include <juce_core/juce_core.h>

#include <functional>

// Fetches the patch downloads of the community page, one at a time, and
// checks that what came is a patch. A ServerConversation holds each
// exchange: every hop's address, redirects included, passes the same source
// check as the link itself, and the body is read up to a size cap (a larger
// answer is refused, whether it says its length beforehand or not).
//
// start() (message thread) runs a download on the fetch's own worker and
// hands its result to the message thread; run() blocks its calling worker
// thread instead. cancel() may come from any thread and ends a running
// download and every later one with Outcome::cancelled; destroying the fetch
// does the same and waits for its worker.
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
        cannotConnect,      // no connection, or no answer came on it
        cutShort,           // the answer began and broke off before its end
        tooSlow,            // the answer began, then came too slowly to go on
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

    using Finished = std::function<void (Result result)>;

    CommunityFetch (juce::URL communityPage, Limits limits);

    // Worker thread.
    Result run (const juce::URL& download);

    // Message thread: false, starting nothing, while a download runs or
    // waits for delivery.
    bool start (const juce::URL& download, Finished onFinished);
    bool isBusy() const noexcept  { return conversation.isBusy(); }

    void cancel();

    // Whether the bytes are an amplifier patch document the loader takes.
    static Outcome check (const juce::MemoryBlock& body);

    static juce::String describe (Outcome outcome);

private:
    ServerConversation::Request requestFor (const juce::URL& download) const;
    static Result resultOf (ServerConversation::Answer answer);

    const juce::URL communityPage;
    const Limits limits;
    ServerConversation conversation { "Community download" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommunityFetch)
};
