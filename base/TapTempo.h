#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The arithmetic of a tap-tempo control: tap intervals and period ranges in
// whole milliseconds turned into a rate in hertz. A period that is zero or
// negative has no rate: it gives 0 rather than dividing by it.
class TapTempo
{
public:
    struct PeriodRange
    {
        int minPeriodMs = 0;
        int maxPeriodMs = 0;
    };

    // 1000 / periodMs in single precision, or 0 when periodMs <= 0.
    static float rateForPeriod (float periodMs) noexcept;

    // The period a tap interval stands for: minPeriodMs when the interval is
    // shorter, else the interval capped at maxPeriodMs.
    static int periodForInterval (juce::int64 intervalMs, int minPeriodMs, int maxPeriodMs) noexcept;

    // The rate of a tap that came intervalMs after the previous one.
    static float rateForTap (juce::int64 intervalMs, int minPeriodMs, int maxPeriodMs) noexcept;

    // The rate at a position from 0 to 1 along the period range:
    // 1000 / (min + (max - min) * position), in single precision.
    static float rateForPosition (float position, int minPeriodMs, int maxPeriodMs) noexcept;

    // The period range for a range of rates: the shortest period from the
    // highest rate, the longest from the lowest but never below the shortest,
    // both truncated to whole milliseconds. No range when either rate is zero
    // or negative.
    static std::optional<PeriodRange> periodRangeForRates (float minHz, float maxHz) noexcept;
};
