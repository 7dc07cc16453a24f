#include "patches/model/CommunityFetch.h"

#include "device/AmpPatchDocument.h"
#include "device/SoundDocument.h"
#include "patches/model/CommunityLinks.h"

namespace
{
    bool isRedirect (int status)
    {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }
}

CommunityFetch::CommunityFetch (juce::URL page, Limits l)
    : communityPage (std::move (page)), limits (l)
{
}

void CommunityFetch::cancel()
{
    cancelled = true;
    const juce::ScopedLock sl (streamLock);
    if (activeStream != nullptr)
        activeStream->cancel();
}

CommunityFetch::Result CommunityFetch::run (const juce::URL& download)
{
    auto address = download;

    for (int hop = 0;; ++hop)
    {
        if (! CommunityLinks::isAllowedSource (address, communityPage))
            return { Outcome::redirectRefused, 0, {} };

        juce::String redirect;
        auto result = fetchOnce (address, redirect);

        if (redirect.isEmpty())
        {
            if (result.outcome == Outcome::patch)
                result.outcome = check (result.body);
            if (result.outcome != Outcome::patch)
                result.body.reset();
            return result;
        }

        if (hop >= limits.maxRedirects)
            return { Outcome::tooManyRedirects, result.status, {} };

        address = juce::URL (redirect);
    }
}

CommunityFetch::Result CommunityFetch::fetchOnce (const juce::URL& address, juce::String& redirect)
{
    if (cancelled)
        return { Outcome::cancelled, 0, {} };

    juce::WebInputStream stream (address, false);
    stream.withConnectionTimeout (limits.connectTimeoutMs).withNumRedirectsToFollow (0);

    {
        const juce::ScopedLock sl (streamLock);
        if (cancelled)
            return { Outcome::cancelled, 0, {} };
        activeStream = &stream;
    }

    struct Unregister
    {
        CommunityFetch& owner;
        ~Unregister() { const juce::ScopedLock sl (owner.streamLock); owner.activeStream = nullptr; }
    } unregister { *this };

    if (! stream.connect (nullptr))
        return { cancelled ? Outcome::cancelled : Outcome::cannotConnect, 0, {} };

    Result result;
    result.status = stream.getStatusCode();

    // The network layer may report a connection that never answered as made.
    if (result.status == 0 || stream.isError())
        return { cancelled ? Outcome::cancelled : Outcome::cannotConnect, 0, {} };

    if (isRedirect (result.status))
    {
        const auto location = stream.getResponseHeaders()["Location"];
        if (location.isEmpty())
            return { Outcome::httpError, result.status, {} };
        redirect = CommunityLinks::resolveRedirect (address, location);
        return result;
    }

    if (result.status != 200)
        return { Outcome::httpError, result.status, {} };

    if (stream.getTotalLength() > limits.maxBytes)
        return { Outcome::tooLarge, result.status, {} };

    juce::MemoryOutputStream body (result.body, false);
    char buffer[8192];

    while (! stream.isExhausted())
    {
        const auto got = stream.read (buffer, (int) sizeof (buffer));
        if (got < 0 || stream.isError())
            return { cancelled ? Outcome::cancelled : Outcome::cannotConnect, result.status, {} };
        if (got == 0)
            break;

        // One byte past the cap is enough to know.
        if ((int) body.getDataSize() + got > limits.maxBytes)
            return { Outcome::tooLarge, result.status, {} };
        body.write (buffer, (size_t) got);
    }

    if (cancelled)
        return { Outcome::cancelled, result.status, {} };

    body.flush();
    result.outcome = Outcome::patch;
    return result;
}

CommunityFetch::Outcome CommunityFetch::check (const juce::MemoryBlock& body)
{
    if (body.isEmpty())
        return Outcome::emptyBody;

    const auto root = SoundDocument::parseBytes (body.getData(), body.getSize());
    const bool isPatch = root != nullptr && root->hasTagName (SoundDocument::rootTag) && AmpPatchDocument::isValid (root.get());
    return isPatch ? Outcome::patch : Outcome::notAPatch;
}

juce::String CommunityFetch::describe (Outcome outcome)
{
    switch (outcome)
    {
        case Outcome::patch:            return "patch";
        case Outcome::cannotConnect:    return "no connection";
        case Outcome::httpError:        return "refused by the server";
        case Outcome::redirectRefused:  return "redirected elsewhere";
        case Outcome::tooManyRedirects: return "too many redirects";
        case Outcome::tooLarge:         return "too large";
        case Outcome::emptyBody:        return "empty";
        case Outcome::notAPatch:        return "not a patch";
        case Outcome::cancelled:        return "cancelled";
    }
    return {};
}
