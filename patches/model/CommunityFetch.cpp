/*
 * Builds one guarded request from the limits and the community page, maps the transport's outcome
 * onto this class's own, and checks a 200 answer's bytes as a patch document. The canceller is
 * handed to the request, so cancel() reaches a fetch already under way. A Result carries a body
 * only for Outcome::patch.
 */
#include "patches/model/CommunityFetch.h"

#include "base/GuardedHttp.h"
#include "device/files/AmpPatchDocument.h"
#include "device/files/SoundDocument.h"
#include "patches/model/CommunityLinks.h"

CommunityFetch::CommunityFetch (juce::URL page, Limits l)
    : communityPage (std::move (page)), limits (l)
{
}

void CommunityFetch::cancel()
{
    canceller.cancel();
}

CommunityFetch::Result CommunityFetch::run (const juce::URL& download)
{
    GuardedHttp::Request request;
    request.url = download.toString (true);
    request.connectionTimeoutMs = limits.connectTimeoutMs;
    request.maxRedirects = limits.maxRedirects;
    request.maxBytes = limits.maxBytes;
    // Each hop, the first address and every redirect alike, is checked against the same community
    // page.
    request.isAllowedHop = [this] (const juce::String& url) { return CommunityLinks::isAllowedSource (juce::URL (url), communityPage); };
    request.cancel = &canceller;

    auto response = GuardedHttp::fetch (request);

    Result result;
    result.status = response.status;

    switch (response.outcome)
    {
        case GuardedHttp::Outcome::answered:
            // Any status but 200 is an error and its body is not checked, so a server's error page
            // is not taken for a patch.
            if (response.status != 200)
                result.outcome = Outcome::httpError;
            else
            {
                result.body = std::move (response.body);
                result.outcome = check (result.body);
            }
            break;

        // A refused first hop and a refused redirect both report redirectRefused; a timeout counts
        // as no connection.
        case GuardedHttp::Outcome::refused:
        case GuardedHttp::Outcome::redirectRefused:  result.outcome = Outcome::redirectRefused; break;
        case GuardedHttp::Outcome::tooManyRedirects: result.outcome = Outcome::tooManyRedirects; break;
        case GuardedHttp::Outcome::tooLarge:         result.outcome = Outcome::tooLarge; break;
        case GuardedHttp::Outcome::cancelled:        result.outcome = Outcome::cancelled; break;
        case GuardedHttp::Outcome::cannotConnect:
        case GuardedHttp::Outcome::timedOut:         result.outcome = Outcome::cannotConnect; break;
    }

    // Every outcome but patch drops the body, so a caller holds bytes only when they passed the
    // check.
    if (result.outcome != Outcome::patch)
        result.body.reset();
    return result;
}

CommunityFetch::Outcome CommunityFetch::check (const juce::MemoryBlock& body)
{
    // Empty bytes are told apart from bytes that merely fail to parse.
    if (body.isEmpty())
        return Outcome::emptyBody;

    const auto root = SoundDocument::parseBytes (body.getData(), body.getSize());
    // A document counts only when it parses, has the sound document root tag and passes the patch
    // loader's own validation.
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
    // Reached only for a value outside the enumeration; gives an empty text.
    return {};
}
