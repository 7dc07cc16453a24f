/*
 * Turns one download into a Result. requestFor builds each request from the limits and the
 * community page, and the ServerConversation carries it out, either blocking in run() or on its
 * own worker in start(). resultOf then maps the conversation's answer onto this class's outcomes,
 * and only a checked patch keeps its bytes. The conversation is the only state shared by all
 * calls, so cancel() reaches whichever download is running.
 */
#include "patches/CommunityFetch.h"

#include "device/files/AmpPatchDocument.h"
#include "device/files/SoundDocument.h"
#include "patches/model/CommunityLinks.h"

CommunityFetch::CommunityFetch (juce::URL page, Limits l)
    : communityPage (std::move (page)), limits (l)
{
}

void CommunityFetch::cancel()
{
    conversation.cancel();
}

ServerConversation::Request CommunityFetch::requestFor (const juce::URL& download) const
{
    ServerConversation::Request request;
    request.url = download.toString (true);
    request.connectionTimeoutMs = limits.connectTimeoutMs;
    request.maxRedirects = limits.maxRedirects;
    request.maxBytes = limits.maxBytes;
    // Every hop, the first address and each redirect target, is checked against the community
    // page; the lambda captures this, so the request must not outlive the fetch.
    request.isAllowedHop = [this] (const juce::String& url) { return CommunityLinks::isAllowedSource (juce::URL (url), communityPage); };
    return request;
}

CommunityFetch::Result CommunityFetch::run (const juce::URL& download)
{
    // Blocks the calling thread for the whole exchange, including redirects and the body read.
    return resultOf (conversation.exchange (requestFor (download)));
}

bool CommunityFetch::start (const juce::URL& download, Finished onFinished)
{
    // The callback moves into the completion handler, and the Result is built wherever the
    // conversation delivers its answer; with an empty callback the download still runs and its
    // result is dropped.
    return conversation.start (requestFor (download), [onFinished = std::move (onFinished)] (ServerConversation::Answer answer)
    {
        if (onFinished)
            onFinished (resultOf (std::move (answer)));
    });
}

CommunityFetch::Result CommunityFetch::resultOf (ServerConversation::Answer answer)
{
    Result result;
    result.status = answer.status;

    using Answered = ServerConversation::Outcome;
    switch (answer.outcome)
    {
        case Answered::ok:
            result.body = std::move (answer.body);
            // The only path to Outcome::patch; check() judges the bytes alone and never looks at
            // the recorded status.
            result.outcome = check (result.body);
            break;

        case Answered::serverError:      result.outcome = Outcome::httpError; break;
        case Answered::refused:
        // A refused address and a refused redirect both report redirectRefused.
        case Answered::redirectRefused:  result.outcome = Outcome::redirectRefused; break;
        case Answered::tooManyRedirects: result.outcome = Outcome::tooManyRedirects; break;
        case Answered::tooLarge:         result.outcome = Outcome::tooLarge; break;
        case Answered::cancelled:        result.outcome = Outcome::cancelled; break;
        case Answered::cutShort:         result.outcome = Outcome::cutShort; break;
        case Answered::tooSlow:          result.outcome = Outcome::tooSlow; break;
        case Answered::cannotConnect:
        // A timeout reports the same as no connection at all.
        case Answered::timedOut:         result.outcome = Outcome::cannotConnect; break;
    }

    // An ok answer whose body failed check() loses its bytes here as well.
    if (result.outcome != Outcome::patch)
        result.body.reset();
    return result;
}

CommunityFetch::Outcome CommunityFetch::check (const juce::MemoryBlock& body)
{
    if (body.isEmpty())
        return Outcome::emptyBody;

    const auto root = SoundDocument::parseBytes (body.getData(), body.getSize());
    // Short-circuits: unparseable bytes (a null root) or another root tag give notAPatch before
    // the amplifier-patch test runs.
    const bool isPatch = root != nullptr && root->hasTagName (SoundDocument::rootTag) && AmpPatchDocument::isValid (root.get());
    return isPatch ? Outcome::patch : Outcome::notAPatch;
}

juce::String CommunityFetch::describe (Outcome outcome)
{
    switch (outcome)
    {
        case Outcome::patch:            return "patch";
        case Outcome::cannotConnect:    return "no connection";
        // These two reuse the conversation's own wording, so both layers describe them alike.
        case Outcome::cutShort:         return ServerConversation::describe (ServerConversation::Outcome::cutShort);
        case Outcome::tooSlow:          return ServerConversation::describe (ServerConversation::Outcome::tooSlow);
        case Outcome::httpError:        return "refused by the server";
        case Outcome::redirectRefused:  return "redirected elsewhere";
        case Outcome::tooManyRedirects: return "too many redirects";
        case Outcome::tooLarge:         return "too large";
        case Outcome::emptyBody:        return "empty";
        case Outcome::notAPatch:        return "not a patch";
        case Outcome::cancelled:        return "cancelled";
    }
    // Reached only for a value outside the enumerators, which gives an empty string.
    return {};
}
