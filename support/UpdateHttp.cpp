/*
 * Adapts the update's GET requests to GuardedHttp: get copies each request field across, makes one
 * fetch, and maps the fetch's outcomes onto the update's smaller set, keeping the body only for a
 * 200 answer.
 */
#include "support/UpdateHttp.h"

namespace UpdateHttp
{
Response get (const Request& request)
{
    GuardedHttp::Request http;
    http.url = request.url;
    http.extraHeaders = request.extraHeaders;
    http.connectionTimeoutMs = request.connectionTimeoutMs;
    http.maxRedirects = request.redirectsToFollow;
    http.overallTimeoutMs = request.overallTimeoutMs;
    http.maxBytes = request.maxBytes;
    http.cancel = request.cancel;
    http.shouldStop = request.shouldStop;
    http.onProgress = request.onProgress;

    auto answer = GuardedHttp::fetch (http);

    Response response;
    response.statusCode = answer.status;
    // The address is kept both when the first address is refused and when a redirect is refused;
    // for every other outcome it is empty.
    response.refusedUrl = answer.outcome == GuardedHttp::Outcome::refused
                       || answer.outcome == GuardedHttp::Outcome::redirectRefused ? answer.url : juce::String();

    switch (answer.outcome)
    {
        case GuardedHttp::Outcome::answered:
            // An answer with any status but 200, such as 404, is badStatus, and its body is
            // dropped.
            response.outcome = answer.status == 200 ? Outcome::ok : Outcome::badStatus;
            if (response.outcome == Outcome::ok)
                response.body = std::move (answer.body);
            break;

        case GuardedHttp::Outcome::refused:
        case GuardedHttp::Outcome::redirectRefused:  response.outcome = Outcome::refused; break;
        case GuardedHttp::Outcome::tooLarge:         response.outcome = Outcome::tooLarge; break;
        case GuardedHttp::Outcome::cancelled:        response.outcome = Outcome::stopped; break;
        // Too many redirects, no connection and a passed time limit are all reported as noStream,
        // the same as an unreachable server.
        case GuardedHttp::Outcome::tooManyRedirects:
        case GuardedHttp::Outcome::cannotConnect:
        case GuardedHttp::Outcome::timedOut:         response.outcome = Outcome::noStream; break;
    }

    return response;
}
} // namespace UpdateHttp
