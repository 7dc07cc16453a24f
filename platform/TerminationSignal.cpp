/*
 * A handler for SIGTERM, SIGINT and SIGHUP writes one byte into a non-blocking pipe, and the
 * Watcher thread waits on the pipe's read end and calls the callback on its own thread. The
 * Watcher's constructor makes the pipe, publishes its write end in signalPipe and installs the
 * handler, keeping the previous handlers. The destructor restores them, clears signalPipe, then
 * wakes the thread with a byte and joins it. Without a pipe, no handler is installed and no thread
 * starts.
 */
#include "platform/TerminationSignal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

namespace
{
    const int signals[] = { SIGTERM, SIGINT, SIGHUP };
    volatile sig_atomic_t signalPipe = -1;

    extern "C" void onTerminationSignal (int)
    {
        // The handler keeps errno as it found it, since write may change it under the code the
        // signal interrupted.
        const auto savedErrno = errno;
        const char byte = 's';
        if (signalPipe >= 0)
            [[maybe_unused]] auto r = ::write (signalPipe, &byte, 1);
        errno = savedErrno;
    }
}

class TerminationSignal::Watcher : public juce::Thread
{
public:
    explicit Watcher (std::function<void()> callback) : Thread ("TerminationSignal"), onSignal (std::move (callback))
    {
        // Without the pipe there is nothing to wait on: the signals keep their
        // previous handling and no thread runs.
        if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
        {
            fds[0] = fds[1] = -1;
            return;
        }

        signalPipe = fds[1];

        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset (&action.sa_mask);
        // SA_RESTART lets most calls interrupted by these signals resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < std::size (signals); ++i)
            ::sigaction (signals[i], &action, &previous[i]);
    }

    bool isReady() const noexcept { return fds[0] >= 0; }

    ~Watcher() override
    {
        if (! isReady())
            return;

        // The old handlers go back first, so later signals no longer reach this pipe.
        for (size_t i = 0; i < std::size (signals); ++i)
            ::sigaction (signals[i], &previous[i], nullptr);
        signalPipe = -1;

        signalThreadShouldExit();
        const char byte = 'x';
        [[maybe_unused]] auto r = ::write (fds[1], &byte, 1);
        waitForThreadToExit (-1);   // it wakes at once on the byte just written
        ::close (fds[0]);
        ::close (fds[1]);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            pollfd p { fds[0], POLLIN, 0 };
            if (::poll (&p, 1, -1) <= 0)
                continue;

            char bytes[16];
            // Up to 16 bytes are drained at once, so signals that arrive together may give a
            // single callback call.
            const auto n = ::read (fds[0], bytes, sizeof (bytes));
            // Checked after the read, so the destructor's wake byte never calls the callback.
            if (threadShouldExit())
                return;
            if (n > 0)
                onSignal();
        }
    }

private:
    std::function<void()> onSignal;
    int fds[2] { -1, -1 };
    struct sigaction previous[std::size (signals)] {};
};

TerminationSignal::TerminationSignal (std::function<void()> onSignal)
    : watcher (std::make_unique<Watcher> (std::move (onSignal)))
{
    if (watcher->isReady())
        watcher->startThread();
}

TerminationSignal::~TerminationSignal() = default;
