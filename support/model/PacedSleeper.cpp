/*
 * Waits out a fixed time by sleeping until tailMs before the deadline and yielding for the
 * remainder, and after each sleep adjusts tailMs by how late it woke. systemClock builds the real
 * clock; tests pass their own Clock with a virtual time.
 */
#include "support/model/PacedSleeper.h"

#include <algorithm>
#include <chrono>
#include <thread>

PacedSleeper::Clock PacedSleeper::systemClock (std::function<void (int ms)> wholeMsWait)
{
    return { []
             {
                 return std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now().time_since_epoch()).count();
             },
             [whole = std::move (wholeMsWait)] (double ms)
             {
                 // Whole milliseconds go through the stoppable wait, so a 2.7 ms sleep loses its
                 // 0.7 there; the loop in wait recomputes what is left and makes it up.
                 if (ms >= 1.0 && whole)
                     whole ((int) ms);
                 else
                     std::this_thread::sleep_for (std::chrono::duration<double, std::milli> (ms));
             },
             [] { std::this_thread::yield(); } };
}

PacedSleeper::PacedSleeper (Clock clockToUse, std::function<bool()> stop)
    : clock (std::move (clockToUse)), shouldStop (std::move (stop))
{
}

void PacedSleeper::wait (int ms)
{
    if (ms <= 0)
        return;

    const auto deadline = clock.nowMs() + ms;

    for (;;)
    {
        if (shouldStop && shouldStop())
            return;

        const auto now = clock.nowMs();
        const auto left = deadline - now;
        if (left <= 0)
            return;

        // Example: with 3 ms left and a tail of 0.3, it sleeps 2.7 ms, then yields until the
        // deadline passes.
        if (left > tailMs)
        {
            const auto asked = left - tailMs;
            clock.sleep (asked);
            // Lateness is measured against the wake time asked for; a negative value means the
            // sleep was cut short.
            noteLateness (clock.nowMs() - (now + asked));
        }
        else
        {
            clock.yield();
        }
    }
}

void PacedSleeper::noteLateness (double lateMs)
{
    // A sleep cut short (a stop request) says nothing about how late sleeps wake.
    if (lateMs < 0)
        return;

    // Twice the recent average leaves most late wake-ups inside the yielding part.
    averageLateMs += (lateMs - averageLateMs) / 8.0;
    tailMs = std::clamp (2.0 * averageLateMs + minTailMs, minTailMs, maxTailMs);
}
