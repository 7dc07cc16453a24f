/*
 * Turns tap intervals, slider positions and ranges of rates into rates and periods for a tap-tempo
 * control. rateForTap first clamps the interval to a period and rateForPosition first maps the
 * position to one, and both then call rateForPeriod; periodRangeForRates goes the other way,
 * through truncatedMilliseconds.
 */
#include "base/TapTempo.h"

#include <limits>

namespace
{
    // Truncates towards zero, held inside the int range (a very low rate
    // would otherwise give a period no int can hold).
    int truncatedMilliseconds (float ms) noexcept
    {
        constexpr auto largest = (float) std::numeric_limits<int>::max();
        // Written as "not below" so that a NaN also gives the largest int, and so that any ms from
        // the float nearest INT_MAX upwards, which is already above INT_MAX, never reaches the
        // cast.
        if (! (ms < largest))
            return std::numeric_limits<int>::max();
        return (int) ms;
    }
}

float TapTempo::rateForPeriod (float periodMs) noexcept
{
    return periodMs > 0.0f ? 1000.0f / periodMs : 0.0f;
}

int TapTempo::periodForInterval (juce::int64 intervalMs, int minPeriodMs, int maxPeriodMs) noexcept
{
    if (intervalMs < minPeriodMs)
        return minPeriodMs;

    return (int) juce::jmin (intervalMs, (juce::int64) maxPeriodMs);
}

float TapTempo::rateForTap (juce::int64 intervalMs, int minPeriodMs, int maxPeriodMs) noexcept
{
    return rateForPeriod ((float) periodForInterval (intervalMs, minPeriodMs, maxPeriodMs));
}

float TapTempo::rateForPosition (float position, int minPeriodMs, int maxPeriodMs) noexcept
{
    const auto minimum = (float) minPeriodMs;
    const auto maximum = (float) maxPeriodMs;
    return rateForPeriod (minimum + (maximum - minimum) * position);
}

std::optional<TapTempo::PeriodRange> TapTempo::periodRangeForRates (float minHz, float maxHz) noexcept
{
    if (! (minHz > 0.0f && maxHz > 0.0f))
        return std::nullopt;

    PeriodRange range;
    range.minPeriodMs = truncatedMilliseconds (1000.0f / maxHz);
    // Rates of 0.5 to 20 Hz give 1000 / 20 = 50 ms and 1000 / 0.5 = 2000 ms; swapped, 20 and 0.5,
    // they give 2000 for both, since the longest period is raised to the shortest.
    range.maxPeriodMs = juce::jmax (truncatedMilliseconds (1000.0f / minHz), range.minPeriodMs);
    return range;
}
