#include "support/UpdateHttp.h"

#include "support/model/UpdateRules.h"

namespace UpdateHttp
{
Response get (const Request& request)
{
    Response response;

    if (! UpdateRules::isAllowedAddress (request.url))
    {
        response.outcome = Outcome::refused;
        return response;
    }

    juce::StringPairArray headers;
    auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                       .withExtraHeaders (request.extraHeaders)
                       .withConnectionTimeoutMs (request.connectionTimeoutMs)
                       .withNumRedirectsToFollow (request.redirectsToFollow)
                       .withResponseHeaders (&headers)
                       .withStatusCode (&response.statusCode);

    const auto stream = juce::URL (request.url).createInputStream (options);
    if (stream == nullptr)
        return response;

    if (response.statusCode != 200)
    {
        response.outcome = Outcome::badStatus;
        return response;
    }

    juce::HeapBlock<char> piece (pieceSize);
    juce::int64 total = 0;

    for (;;)
    {
        if (request.shouldStop && request.shouldStop())
        {
            response.outcome = Outcome::stopped;
            return response;
        }

        const auto n = stream->read (piece.get(), pieceSize);
        if (n <= 0)
            break;

        if (total + n > request.maxBytes)
        {
            response.outcome = Outcome::tooLarge;
            return response;
        }

        response.body.append (piece.get(), (size_t) n);
        total += n;

        if (request.onProgress)
            request.onProgress (total);
    }

    response.outcome = Outcome::ok;
    return response;
}
} // namespace UpdateHttp
