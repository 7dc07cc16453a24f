/*
 * Wraps GuardedHttp::fetch in a conversation. exchange() fetches with the conversation's own
 * Cancel and maps the network outcome to a conversation outcome, judging the status. start() runs
 * one exchange on the owned worker thread and delivers its answer through the async updater on the
 * message thread. busy is set in start and cleared on delivery, which keeps one exchange at a
 * time. The worker writes answer before posting, and the message thread reads it only after
 * joining the worker.
 */
#include "base/ServerConversation.h"

ServerConversation::ServerConversation (const juce::String& threadName)
    : juce::Thread (threadName)
{
}

ServerConversation::~ServerConversation()
{
    // Drops an answer posted but not yet delivered, then stops the worker; cancelling ends a fetch
    // in flight.
    cancelPendingUpdate();
    signalThreadShouldExit();
    canceller.cancel();
    // The network layer returns promptly once cancelled; never killed.
    waitForThreadToExit (-1);
}

ServerConversation::Answer ServerConversation::exchange (const Request& request)
{
    // Slices off anySuccessStatus, which only this method reads, and replaces any caller's cancel
    // with the conversation's, so cancel() reaches this fetch.
    GuardedHttp::Request http = request;
    http.cancel = &canceller;

    auto response = GuardedHttp::fetch (http);

    Answer result;
    result.status = response.status;
    result.url = response.url;

    using Http = GuardedHttp::Outcome;
    switch (response.outcome)
    {
        case Http::answered:
        {
            // Example: 204 counts as ok only with anySuccessStatus, while 404 is always
            // serverError.
            const bool success = request.anySuccessStatus ? response.status >= 200 && response.status < 300
                                                          : response.status == 200;
            result.outcome = success ? Outcome::ok : Outcome::serverError;
            break;
        }
        case Http::refused:          result.outcome = Outcome::refused; break;
        case Http::redirectRefused:  result.outcome = Outcome::redirectRefused; break;
        case Http::tooManyRedirects: result.outcome = Outcome::tooManyRedirects; break;
        case Http::cannotConnect:    result.outcome = Outcome::cannotConnect; break;
        case Http::timedOut:         result.outcome = Outcome::timedOut; break;
        case Http::tooLarge:         result.outcome = Outcome::tooLarge; break;
        case Http::cancelled:        result.outcome = Outcome::cancelled; break;
        case Http::cutShort:         result.outcome = Outcome::cutShort; break;
        case Http::tooSlow:          result.outcome = Outcome::tooSlow; break;
    }

    // Every other outcome drops whatever body fetch returned, including a partial one.
    if (result.isOk() || (request.readErrorBody && result.outcome == Outcome::serverError))
        result.body = std::move (response.body);
    return result;
}

bool ServerConversation::start (Request request, Answered whenAnswered)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (busy)
        return false;

    // The previous exchange has posted its answer and is ending, if not ended.
    waitForThreadToExit (-1);

    busy = true;
    pending = std::move (request);
    onAnswer = std::move (whenAnswered);
    answer = {};
    startThread (juce::Thread::Priority::low);
    return true;
}

void ServerConversation::run()
{
    answer = exchange (pending);
    triggerAsyncUpdate();
}

void ServerConversation::handleAsyncUpdate()
{
    // The worker is past its last write once it has posted.
    waitForThreadToExit (-1);
    busy = false;

    // Taken out first: the callback may start the next exchange.
    auto delivered = std::move (answer);
    answer = {};
    auto callback = std::move (onAnswer);
    onAnswer = nullptr;
    // The callback gets the answer by value and may call start again, which then finds busy false
    // and the slots empty.
    if (callback)
        callback (std::move (delivered));
}

void ServerConversation::cancel()
{
    canceller.cancel();
}

// Network outcomes reuse GuardedHttp's wording; only ok and serverError have texts of their own.
juce::String ServerConversation::describe (Outcome outcome)
{
    switch (outcome)
    {
        case Outcome::ok:               return "answered";
        case Outcome::serverError:      return "refused by the server";
        case Outcome::refused:          return GuardedHttp::describe (GuardedHttp::Outcome::refused);
        case Outcome::redirectRefused:  return GuardedHttp::describe (GuardedHttp::Outcome::redirectRefused);
        case Outcome::tooManyRedirects: return GuardedHttp::describe (GuardedHttp::Outcome::tooManyRedirects);
        case Outcome::cannotConnect:    return GuardedHttp::describe (GuardedHttp::Outcome::cannotConnect);
        case Outcome::timedOut:         return GuardedHttp::describe (GuardedHttp::Outcome::timedOut);
        case Outcome::tooLarge:         return GuardedHttp::describe (GuardedHttp::Outcome::tooLarge);
        case Outcome::cancelled:        return GuardedHttp::describe (GuardedHttp::Outcome::cancelled);
        case Outcome::cutShort:         return GuardedHttp::describe (GuardedHttp::Outcome::cutShort);
        case Outcome::tooSlow:          return GuardedHttp::describe (GuardedHttp::Outcome::tooSlow);
    }
    // Reached only for a value outside the enumeration.
    return {};
}
