/*
 * Checks that a TerminationSignal watcher turns each of SIGTERM, SIGINT and SIGHUP into a call of
 * its callback while it exists, and that destroying it puts back the handler the signal had
 * before.
 */
#include "platform/TerminationSignal.h"
#include "rigs/TestTime.h"

#include <gtest/gtest.h>
#include <signal.h>

TEST (TerminationSignal, TermIntAndHupBecomeAQuitRequestUntilTheWatcherEnds)
{
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
    {
        SCOPED_TRACE (signal);
        // The handler from before the watcher is read first, so it can be compared with the one
        // left once the watcher is gone.
        struct sigaction before {};
        ::sigaction (signal, nullptr, &before);

        juce::WaitableEvent requested;
        {
            TerminationSignal watcher ([&] { requested.signal(); });
            ASSERT_EQ (::raise (signal), 0);
            EXPECT_TRUE (requested.wait (TestTime::limitMs()));
        }

        // Afterwards the previous handling is back.
        struct sigaction current {};
        ::sigaction (signal, nullptr, &current);
        EXPECT_EQ (current.sa_handler, before.sa_handler);
    }
}
