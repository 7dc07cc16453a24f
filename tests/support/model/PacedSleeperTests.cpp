#include "support/model/PacedSleeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
    // A virtual clock: a sleep moves it by what was asked (less when cut
    // short, more by the lateness of the wake-up), a yield by a small step.
    struct VirtualClock
    {
        double now = 1000.0;
        double late = 0.0;          // added to every sleep that runs its course
        double cutAfter = -1.0;     // a sleep ends after this many ms (a stop request), when >= 0
        double yieldStep = 0.01;
        int sleeps = 0, yields = 0;
        std::function<void()> onSleep;

        PacedSleeper::Clock clock()
        {
            return { [this] { return now; },
                     [this] (double ms)
                     {
                         ++sleeps;
                         now += cutAfter >= 0 ? std::min (ms, cutAfter) : ms + late;
                         if (onSleep)
                             onSleep();
                     },
                     [this] { ++yields; now += yieldStep; } };
        }
    };
}

// A wait lasts at least what it was asked for, whether sleeps wake on time,
// a little late, or later than the part left for yielding; it ends within
// one yield of its end unless a late sleep has already overshot it.
TEST (PacedSleeper, NeverEndsAWaitEarlyAndOvershootsOnlyByALateWakeUp)
{
    struct Case { const char* name; int ms; double late; double maxOvershoot; };
    const Case cases[] = {
        { "on-time sleeps, 1 ms",        1,    0.0,  0.01 },
        { "slightly late sleeps, 1 ms",  1,    0.2,  0.01 },
        { "slightly late sleeps, 3 ms",  3,    0.2,  0.01 },
        { "very late sleeps, 1 ms",      1,    2.0,  2.0 },
        { "long wait, late sleeps",      5000, 0.4,  0.01 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VirtualClock v;
        v.late = c.late;
        PacedSleeper sleeper (v.clock(), {});
        // Several waits in a row, so the yielding part has adapted by the later ones.
        for (int i = 0; i < 50; ++i)
        {
            const auto start = v.now;
            sleeper.wait (c.ms);
            const auto overshoot = v.now - (start + c.ms);
            EXPECT_GE (overshoot, 0.0) << "wait " << i;
            if (i >= 40)
            {
                EXPECT_LE (overshoot, c.maxOvershoot + 1e-9) << "wait " << i;
            }
        }
    }
}

// The part left for yielding follows how late sleeps wake, within its bounds;
// sleeps cut short by a stop request do not count as waking early.
TEST (PacedSleeper, YieldsForAboutTwiceTheRecentLatenessWithinBounds)
{
    struct Case { const char* name; double late; double expectedTail; };
    const Case cases[] = {
        { "punctual",       0.0,  PacedSleeper::minTailMs },
        { "a quarter late", 0.25, 0.55 },
        { "very late",      3.0,  PacedSleeper::maxTailMs },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VirtualClock v;
        v.late = c.late;
        PacedSleeper sleeper (v.clock(), {});
        for (int i = 0; i < 200; ++i)
            sleeper.wait (3);
        EXPECT_NEAR (sleeper.getTailMs(), c.expectedTail, 0.01);
    }

    VirtualClock v;
    v.cutAfter = 0.0;
    int polls = 0;
    PacedSleeper stopping (v.clock(), [&polls] { return ++polls > 3; });
    stopping.wait (100);
    EXPECT_DOUBLE_EQ (stopping.getTailMs(), PacedSleeper::startTailMs);
}

// Asked to stop, a wait ends at its next look without sleeping again; a wait
// of no time returns at once.
TEST (PacedSleeper, EndsAtAStopRequestAndSkipsEmptyWaits)
{
    VirtualClock v;
    bool stop = false;
    v.cutAfter = 10.0;                      // the sleep is cut short...
    v.onSleep = [&stop] { stop = true; };   // ...by a stop request
    PacedSleeper sleeper (v.clock(), [&stop] { return stop; });

    const auto start = v.now;
    sleeper.wait (5000);
    EXPECT_EQ (v.sleeps, 1);
    EXPECT_EQ (v.yields, 0);
    EXPECT_DOUBLE_EQ (v.now - start, 10.0);

    stop = false;
    v.onSleep = nullptr;
    for (int ms : { 0, -5 })
    {
        v.sleeps = v.yields = 0;
        sleeper.wait (ms);
        EXPECT_EQ (v.sleeps + v.yields, 0) << ms;
    }
}

// The system clock hands whole milliseconds to the given wait (the job's own,
// which a stop request ends) and sleeps shorter spans itself.
TEST (PacedSleeper, SystemClockTakesWholeMillisecondsThroughTheGivenWait)
{
    std::vector<int> whole;
    auto clock = PacedSleeper::systemClock ([&whole] (int ms) { whole.push_back (ms); });
    clock.sleep (2.7);
    clock.sleep (0.2);
    clock.sleep (1.0);
    EXPECT_EQ (whole, (std::vector<int> { 2, 1 }));

    const auto before = clock.nowMs();
    clock.yield();
    EXPECT_GE (clock.nowMs(), before);
}
