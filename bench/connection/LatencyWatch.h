#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

// What the report-to-control benchmarks share: a silent logger, the moment a
// control first shows an awaited value (set on the message thread, waited for
// on the driving thread, with a limit), and the printed spread.
namespace LatencyWatch
{
    using Clock = std::chrono::steady_clock;

    inline double msBetween (Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double, std::milli> (to - from).count();
    }

    // Log lines are built as in the program but go nowhere.
    struct SilentLogger : juce::Logger
    {
        SilentLogger() { juce::Logger::setCurrentLogger (this); }
        ~SilentLogger() override { juce::Logger::setCurrentLogger (nullptr); }
        void logMessage (const juce::String&) override {}
    };

    // The first time a watched control shows the awaited value.
    struct ShownValue
    {
        // Driving thread, before the report goes out.
        void await (int value)
        {
            const std::lock_guard<std::mutex> g (lock);
            shown = false;
            awaited = value;
        }

        // Message thread, whenever the control may have changed.
        void seen (int value)
        {
            if (value != awaited.load())
                return;
            const std::lock_guard<std::mutex> g (lock);
            if (! shown)
            {
                shownAt = Clock::now();
                shown = true;
                changed.notify_all();
            }
        }

        // Driving thread: the milliseconds from sentAt until it showed, or
        // a negative number when it did not within the limit.
        double waitFrom (Clock::time_point sentAt, std::chrono::seconds limit = std::chrono::seconds (5))
        {
            std::unique_lock<std::mutex> g (lock);
            if (! changed.wait_for (g, limit, [this] { return shown; }))
                return -1.0;
            return msBetween (sentAt, shownAt);
        }

        // The value awaited now (any thread).
        int awaitedValue() const noexcept { return awaited.load(); }

    private:
        std::atomic<int> awaited { -1 };
        std::mutex lock;
        std::condition_variable changed;
        bool shown = false;
        Clock::time_point shownAt;
    };

    inline double percentile (const std::vector<double>& sorted, double p)
    {
        const auto index = (size_t) std::min<double> ((double) sorted.size() - 1, std::ceil (p * (double) sorted.size()) - 1);
        return sorted[index];
    }

    inline void printSpread (const char* what, std::vector<double> ms, int wanted)
    {
        if (ms.empty() || (int) ms.size() != wanted)
        {
            std::printf ("%s: only %d of %d measured\n", what, (int) ms.size(), wanted);
            return;
        }
        std::sort (ms.begin(), ms.end());
        std::printf ("%s, %d: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms, min %.3f ms\n",
                     what, wanted, percentile (ms, 0.50), percentile (ms, 0.90), percentile (ms, 0.99), ms.back(), ms.front());
    }
}
