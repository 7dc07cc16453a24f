#include "base/GuardedHttp.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>

namespace
{
    bool isRedirect (int status)
    {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    bool carriesCredentials (const GuardedHttp::Request& request)
    {
        return request.postBody.isNotEmpty() || request.extraHeaders.containsIgnoreCase ("authorization");
    }

    // Cancels the request when its overall time has passed. The framework's
    // reads wait for a full piece, so only another thread can end one early.
    class Watchdog : private juce::Thread
    {
    public:
        Watchdog (GuardedHttp::Cancel& c, int ms) : juce::Thread ("HTTP time limit"), cancel (c), limitMs (ms)
        {
            if (limitMs > 0)
                startThread (juce::Thread::Priority::low);
        }

        ~Watchdog() override
        {
            done.signal();
            stopThread (-1);
        }

        bool fired() const noexcept  { return hasFired.load(); }

    private:
        void run() override
        {
            if (! done.wait (limitMs))
            {
                hasFired = true;
                cancel.cancel();
            }
        }

        GuardedHttp::Cancel& cancel;
        const int limitMs;
        juce::WaitableEvent done;
        std::atomic<bool> hasFired { false };
    };

    struct Hop
    {
        juce::String url;
        bool post = false;
    };

    // An address split into its five parts, each part's presence kept apart
    // from its being empty ("a?" has an empty query, "a" none).
    struct Reference
    {
        bool hasScheme = false, hasAuthority = false, hasQuery = false, hasFragment = false;
        std::string scheme, authority, path, query, fragment;
    };

    bool isSchemeText (const std::string& text)
    {
        if (text.empty() || ! std::isalpha ((unsigned char) text[0]))
            return false;
        for (const auto c : text)
            if (! (std::isalnum ((unsigned char) c) || c == '+' || c == '-' || c == '.'))
                return false;
        return true;
    }

    Reference splitReference (const std::string& text)
    {
        Reference r;
        size_t i = 0;

        const auto colon = text.find_first_of (":/?#");
        if (colon != std::string::npos && text[colon] == ':' && isSchemeText (text.substr (0, colon)))
        {
            r.hasScheme = true;
            r.scheme = text.substr (0, colon);
            i = colon + 1;
        }

        if (text.compare (i, 2, "//") == 0)
        {
            const auto end = std::min (text.find_first_of ("/?#", i + 2), text.size());
            r.hasAuthority = true;
            r.authority = text.substr (i + 2, end - (i + 2));
            i = end;
        }

        const auto pathEnd = std::min (text.find_first_of ("?#", i), text.size());
        r.path = text.substr (i, pathEnd - i);
        i = pathEnd;

        if (i < text.size() && text[i] == '?')
        {
            const auto end = std::min (text.find ('#', i), text.size());
            r.hasQuery = true;
            r.query = text.substr (i + 1, end - (i + 1));
            i = end;
        }

        if (i < text.size() && text[i] == '#')
        {
            r.hasFragment = true;
            r.fragment = text.substr (i + 1);
        }

        return r;
    }

    // "." and ".." segments taken out of a path, never climbing above its
    // root: "/a/b/../c/./d" is "/a/c/d", "/../x" is "/x".
    std::string removeDotSegments (std::string input)
    {
        std::string output;

        const auto dropLastSegment = [&output]
        {
            const auto slash = output.rfind ('/');
            output.erase (slash == std::string::npos ? 0 : slash);
        };

        while (! input.empty())
        {
            if (input.compare (0, 3, "../") == 0)       input.erase (0, 3);
            else if (input.compare (0, 2, "./") == 0)   input.erase (0, 2);
            else if (input.compare (0, 3, "/./") == 0)  input.erase (0, 2);
            else if (input == "/.")                     input = "/";
            else if (input.compare (0, 4, "/../") == 0) { input.erase (0, 3); dropLastSegment(); }
            else if (input == "/..")                    { input = "/"; dropLastSegment(); }
            else if (input == "." || input == "..")     input.clear();
            else
            {
                const auto end = std::min (input.find ('/', 1), input.size());
                output += input.substr (0, end);
                input.erase (0, end);
            }
        }

        return output;
    }

    // A relative path put in place of the last segment of the base's path.
    std::string mergePaths (const Reference& base, const std::string& relative)
    {
        if (base.hasAuthority && base.path.empty())
            return "/" + relative;

        const auto slash = base.path.rfind ('/');
        return slash == std::string::npos ? relative : base.path.substr (0, slash + 1) + relative;
    }

    std::string recompose (const Reference& r)
    {
        std::string text;
        if (r.hasScheme)    text += r.scheme + ":";
        if (r.hasAuthority) text += "//" + r.authority;
        text += r.path;
        if (r.hasQuery)     text += "?" + r.query;
        if (r.hasFragment)  text += "#" + r.fragment;
        return text;
    }
}

namespace GuardedHttp
{
Origin originOf (const juce::String& text)
{
    Origin o;
    if (! text.contains ("://"))
        return o;

    o.scheme = text.upToFirstOccurrenceOf ("://", false, false).toLowerCase();
    const auto rest = text.fromFirstOccurrenceOf ("://", false, false);
    const auto end = rest.indexOfAnyOf ("/?#");
    const auto authority = end < 0 ? rest : rest.substring (0, end);

    if (authority.isEmpty() || authority.containsAnyOf ("@\\ \t\r\n"))
        return o;

    if (authority.startsWithChar ('['))
    {
        o.host = authority.upToFirstOccurrenceOf ("]", true, false);
        const auto after = authority.fromFirstOccurrenceOf ("]", false, false);
        if (! o.host.endsWithChar (']') || (after.isNotEmpty() && ! after.startsWithChar (':')))
            return o;
        if (after.isNotEmpty() && (after.length() < 2 || ! after.substring (1).containsOnly ("0123456789")))
            return o;
        o.port = after.substring (1).getIntValue();
    }
    else
    {
        o.host = authority.upToFirstOccurrenceOf (":", false, false);
        const auto portText = authority.fromFirstOccurrenceOf (":", false, false);
        if (authority.containsChar (':') && (portText.isEmpty() || ! portText.containsOnly ("0123456789")))
            return o;
        o.port = portText.getIntValue();
    }

    o.host = o.host.toLowerCase();
    if (o.port == 0)
        o.port = o.scheme == "https" ? 443 : o.scheme == "http" ? 80 : 0;

    o.valid = o.host.isNotEmpty() && o.port > 0 && o.port < 65536;
    return o;
}

bool isLoopbackHost (const juce::String& host)
{
    if (host.equalsIgnoreCase ("localhost") || host == "[::1]")
        return true;

    juce::StringArray parts;
    parts.addTokens (host, ".", "");
    if (parts.size() != 4 || parts[0] != "127")
        return false;
    for (const auto& part : parts)
        if (part.isEmpty() || ! part.containsOnly ("0123456789") || part.length() > 3 || part.getIntValue() > 255)
            return false;
    return true;
}

bool isAllowedAddress (const juce::String& url)
{
    const auto o = originOf (url);
    if (! o.valid)
        return false;
    return o.scheme == "https" || (o.scheme == "http" && isLoopbackHost (o.host));
}

juce::String resolveRedirect (const juce::String& from, const juce::String& location)
{
    const auto base = splitReference (from.trim().toStdString());
    auto target = splitReference (location.trim().toStdString());

    if (target.hasScheme || target.hasAuthority)
    {
        // Its own host: only its scheme may come from the answering address.
        target.path = removeDotSegments (target.path);
    }
    else
    {
        if (target.path.empty())
        {
            // "?x" replaces the query, "#x" (and nothing) keeps it.
            target.path = base.path;
            if (! target.hasQuery)
            {
                target.hasQuery = base.hasQuery;
                target.query = base.query;
            }
        }
        else
        {
            target.path = removeDotSegments (target.path[0] == '/' ? target.path : mergePaths (base, target.path));
        }

        target.hasAuthority = base.hasAuthority;
        target.authority = base.authority;
    }

    if (! target.hasScheme)
    {
        target.hasScheme = base.hasScheme;
        target.scheme = base.scheme;
    }

    return juce::String::fromUTF8 (recompose (target).c_str());
}

//==============================================================================
void Cancel::cancel()
{
    cancelled = true;
    const juce::ScopedLock sl (lock);
    if (active != nullptr)
        active->cancel();
}

bool Cancel::attach (juce::WebInputStream& stream)
{
    const juce::ScopedLock sl (lock);
    if (cancelled)
        return false;
    active = &stream;
    return true;
}

void Cancel::detach()
{
    const juce::ScopedLock sl (lock);
    active = nullptr;
}

//==============================================================================
namespace
{
    // How fast an answer's body came, to tell an answer that broke off from
    // one the network layer gave up on for its pace: that layer ends an
    // answer that brings fewer than minBytesPerSecond over a whole window of
    // the connection timeout (rounded up to seconds).
    class BodyPace
    {
    public:
        static constexpr double minBytesPerSecond = 100.0;

        explicit BodyPace (int connectionTimeoutMs)
            : windowMs (connectionTimeoutMs > 0 ? 1000.0 * (double) ((connectionTimeoutMs + 999) / 1000) : 0.0)
        {
            samples.push_back ({ began, 0 });
        }

        void arrived (juce::int64 total)
        {
            const auto now = juce::Time::getMillisecondCounterHiRes();
            samples.push_back ({ now, total });
            // Only the last window is ever looked at.
            while (samples.size() > 2 && samples[1].first <= now - windowMs)
                samples.pop_front();
        }

        // True when, at the break, a whole window has passed since the
        // request and less than the least pace came over the last one. A
        // little play below the window covers the clocks' difference.
        bool tooSlow (juce::int64 total) const
        {
            if (windowMs <= 0.0)
                return false;
            const auto now = juce::Time::getMillisecondCounterHiRes();
            if (now - began < 0.9 * windowMs)
                return false;
            juce::int64 before = 0;
            for (const auto& sample : samples)
                if (sample.first <= now - windowMs)
                    before = sample.second;
            return (double) (total - before) < minBytesPerSecond * windowMs / 1000.0;
        }

    private:
        const double windowMs;
        const double began = juce::Time::getMillisecondCounterHiRes();
        std::deque<std::pair<double, juce::int64>> samples;
    };

    // One request to one address, no redirect followed. Sets redirect when
    // the answer is one.
    Response once (const Request& request, const Hop& hop, Cancel& cancel, juce::String& redirect)
    {
        Response response;
        response.url = hop.url;

        const auto address = hop.post ? juce::URL (hop.url).withPOSTData (request.postBody) : juce::URL (hop.url);
        juce::WebInputStream stream (address, hop.post);
        stream.withConnectionTimeout (request.connectionTimeoutMs).withNumRedirectsToFollow (0);
        if (request.extraHeaders.isNotEmpty())
            stream.withExtraHeaders (request.extraHeaders);

        const auto stopped = [&] { return cancel.isCancelled() || (request.shouldStop && request.shouldStop()); };
        if (stopped() || ! cancel.attach (stream))
            return { Outcome::cancelled, 0, hop.url, {} };

        struct Detach
        {
            Cancel& c;
            ~Detach() { c.detach(); }
        } detach { cancel };

        const auto failed = [&] { return Response { stopped() ? Outcome::cancelled : Outcome::cannotConnect,
                                                    response.status, hop.url, {} }; };

        // Timed from the request on: the network layer waits for the first
        // piece of the body inside connect, and keeps its pace there too.
        juce::int64 total = 0;
        BodyPace pace (request.connectionTimeoutMs);

        if (! stream.connect (nullptr))
            return failed();

        response.status = stream.getStatusCode();
        // The network layer may report a connection that never answered as made.
        if (response.status == 0 || cancel.isCancelled())
            return failed();

        // The answer has begun: a break from here on is told as what it was.
        const auto brokeOff = [&]
        {
            if (stopped())
                return failed();
            return Response { pace.tooSlow (total) ? Outcome::tooSlow : Outcome::cutShort, response.status, hop.url, {} };
        };

        // An answer short enough may have come and broken off whole while
        // the connection was made.
        if (stream.isError())
            return brokeOff();

        if (isRedirect (response.status))
        {
            const auto location = stream.getResponseHeaders()["Location"];
            if (location.isEmpty())
            {
                response.outcome = Outcome::answered;
                return response;
            }
            redirect = resolveRedirect (hop.url, location);
            return response;
        }

        response.outcome = Outcome::answered;
        if ((response.status < 200 || response.status > 299) && ! request.readErrorBody)
            return response;

        if (stream.getTotalLength() > request.maxBytes)
            return { Outcome::tooLarge, response.status, hop.url, {} };

        juce::HeapBlock<char> piece (pieceSize);

        while (! stream.isExhausted())
        {
            if (stopped())
                return failed();

            const auto got = stream.read (piece.get(), pieceSize);
            if (got > 0)
                pace.arrived (total + got);
            if (got < 0 || stream.isError() || stopped())
                return brokeOff();
            if (got == 0)
                break;

            // One byte past the cap is enough to know.
            if (total + got > request.maxBytes)
                return { Outcome::tooLarge, response.status, hop.url, {} };

            response.body.append (piece.get(), (size_t) got);
            total += got;

            if (request.onProgress)
                request.onProgress (total);
        }

        return response;
    }
}

Response fetch (const Request& request)
{
    Cancel ownCancel;
    auto& cancel = request.cancel != nullptr ? *request.cancel : ownCancel;
    const Watchdog watchdog (cancel, request.overallTimeoutMs);

    const auto allowed = [&request] (const juce::String& url)
    {
        return request.isAllowedHop ? request.isAllowedHop (url) : isAllowedAddress (url);
    };

    const auto firstOrigin = originOf (request.url);
    const bool credentials = carriesCredentials (request);

    Hop hop { request.url.trim(), request.postBody.isNotEmpty() };

    for (int hops = 0;; ++hops)
    {
        if (! allowed (hop.url))
            return { hops == 0 ? Outcome::refused : Outcome::redirectRefused, 0, hop.url, {} };

        // A body or a token never leaves the origin it was meant for.
        if (hops > 0 && credentials && ! (originOf (hop.url) == firstOrigin))
            return { Outcome::redirectRefused, 0, hop.url, {} };

        juce::String redirect;
        auto response = once (request, hop, cancel, redirect);

        if (watchdog.fired() && response.outcome != Outcome::answered)
            response.outcome = Outcome::timedOut;

        if (redirect.isEmpty() || response.outcome == Outcome::timedOut || response.outcome == Outcome::cancelled)
            return response;

        if (hops >= request.maxRedirects)
            return { Outcome::tooManyRedirects, response.status, hop.url, {} };

        // 307 and 308 repeat the request as it was; the others fetch the new place.
        const bool keepMethod = response.status == 307 || response.status == 308;
        hop = { redirect, hop.post && keepMethod };
    }
}

juce::String describe (Outcome outcome)
{
    switch (outcome)
    {
        case Outcome::answered:         return "answered";
        case Outcome::refused:          return "address not allowed";
        case Outcome::redirectRefused:  return "redirected to an address that is not allowed";
        case Outcome::tooManyRedirects: return "too many redirects";
        case Outcome::cannotConnect:    return "no connection";
        case Outcome::tooLarge:         return "answer too large";
        case Outcome::cancelled:        return "cancelled";
        case Outcome::timedOut:         return "took too long";
        case Outcome::cutShort:         return "the answer was cut short";
        case Outcome::tooSlow:          return "the answer came too slowly";
    }
    return {};
}
} // namespace GuardedHttp
