#pragma once

#include <functional>

// Takes the fixed waits of a device protocol in full without sleeping past
// them. A timed wait on a busy machine wakes a fifth to half a millisecond
// late; on waits of 1 or 3 ms between firmware blocks that adds a third to
// the whole upload. So each wait sleeps until shortly before its end and
// yields the processor for the rest; it never returns before the full time
// has passed, unless asked to stop. How much is left for yielding follows
// how late the sleeps have woken lately, so a quiet machine spins little.
//
// Used by one thread at a time (the firmware upgrade job's); not
// thread-safe. The clock, the sleep and the yield are injectable so tests
// run it on a virtual clock.
class PacedSleeper
{
public:
    struct Clock
    {
        std::function<double()> nowMs;               // a steady clock, in milliseconds
        std::function<void (double ms)> sleep;       // may end early, e.g. on a stop request
        std::function<void()> yield;
    };

    // A steady clock and std::this_thread yields. Sleeps of a millisecond
    // or more take their whole milliseconds through wholeMsWait (a wait a
    // stop request ends, such as the job thread's own), the rest and shorter
    // ones are plain sleeps.
    static Clock systemClock (std::function<void (int ms)> wholeMsWait);

    PacedSleeper (Clock clock, std::function<bool()> shouldStop);

    // Returns after ms milliseconds, or earlier once shouldStop says so.
    void wait (int ms);

    // The part of a wait spent yielding instead of sleeping, in ms.
    double getTailMs() const noexcept { return tailMs; }

    static constexpr double minTailMs = 0.05, maxTailMs = 1.0, startTailMs = 0.3;

private:
    Clock clock;
    std::function<bool()> shouldStop;
    double averageLateMs = 0.1;
    double tailMs = startTailMs;

    void noteLateness (double lateMs);
};
