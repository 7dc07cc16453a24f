#pragma once

#include "base/GuardedHttp.h"

#include <juce_events/juce_events.h>

#include <functional>

// The one shape of a conversation with one of the program's services (the
// release service, the community site, the issue tracker): a request, a
// typed answer, a cancel, and the thread it is held on.
//
// - The request goes through GuardedHttp, so every hop is https or loopback
//   (or passes the request's own hop rule), redirects are followed one
//   checked hop at a time and the body is read up to a cap.
// - The answer says in one word how the exchange ended (Outcome); the body
//   is kept only for a success status, unless the request asks for an error
//   answer's body too (readErrorBody, for an answer that is only logged).
// - exchange() blocks its calling worker thread, never the message thread.
//   It runs either on the conversation's own worker, started with start(),
//   which hands the answer to the message thread once; or on the thread of a
//   job the user waits on (a progress window's job), whose completion hands
//   the result to the message thread.
// - cancel() (any thread) ends the running exchange at once, whatever pace
//   the server keeps, and every later one: one conversation per job.
//   Destroying the conversation cancels, waits for its worker and drops an
//   answer not yet delivered, so quitting never waits on a server.
class ServerConversation : private juce::Thread,
                           private juce::AsyncUpdater
{
public:
    // GuardedHttp's request (its cancel is the conversation's own), and
    // which statuses count as an answer.
    struct Request : GuardedHttp::Request
    {
        bool anySuccessStatus = false;    // false: only 200 counts as an answer; true: any 2xx
    };

    enum class Outcome
    {
        ok,                // a success status, its body read whole
        serverError,       // a final answer with any other status
        refused,           // the first address did not pass the hop rule
        redirectRefused,   // a redirect named an address that does not
        tooManyRedirects,
        cannotConnect,     // no connection, or no answer came on it
        timedOut,          // the overall time limit passed
        tooLarge,          // the body passed maxBytes (status as answered)
        cancelled,
        cutShort,          // the answer began (status as answered) and broke off before its end
        tooSlow            // the answer began, then came too slowly to go on (GuardedHttp)
    };

    struct Answer
    {
        Outcome outcome = Outcome::cannotConnect;
        int status = 0;             // the last answer's status, 0 without one
        juce::String url;           // the address that answered last, or was refused
        juce::MemoryBlock body;     // for Outcome::ok (and serverError when asked for)

        bool isOk() const noexcept          { return outcome == Outcome::ok; }
        bool wasRefused() const noexcept    { return outcome == Outcome::refused || outcome == Outcome::redirectRefused; }
    };

    using Answered = std::function<void (Answer)>;

    // threadName names the worker start() uses.
    explicit ServerConversation (const juce::String& threadName = "Server conversation");
    ~ServerConversation() override;

    // Worker thread: holds the exchange and returns its answer.
    Answer exchange (const Request& request);

    // Message thread: holds the exchange on this conversation's own worker
    // and hands its answer to onAnswer on the message thread. False,
    // starting nothing, while an exchange runs or waits for delivery.
    bool start (Request request, Answered onAnswer);
    bool isBusy() const noexcept  { return busy; }

    // Any thread: ends the running exchange and every later one.
    void cancel();
    bool isCancelled() const noexcept  { return canceller.isCancelled(); }

    static juce::String describe (Outcome outcome);

private:
    void run() override;
    void handleAsyncUpdate() override;

    GuardedHttp::Cancel canceller;
    bool busy = false;            // message thread
    Request pending;              // set before the worker starts
    Answered onAnswer;            // likewise
    Answer answer;                // written by the worker before it posts

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ServerConversation)
};
