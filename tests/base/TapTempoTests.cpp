#include "base/TapTempo.h"

#include <gtest/gtest.h>

TEST (TapTempo, TapIntervalsBecomeRatesWithinThePeriodRange)
{
    struct Case { juce::int64 intervalMs; int minMs; int maxMs; float hz; };
    const Case cases[] = {
        { 30,    100, 1000, 10.0f },        // faster than the shortest period: clamped
        { 100,   100, 1000, 10.0f },
        { 250,   100, 1000, 4.0f },
        { 999,   100, 1000, 1000.0f / 999.0f },
        { 5000,  100, 1000, 1.0f },         // slower than the longest: clamped
        { -20,   100, 1000, 10.0f },        // clock stepped back: the shortest period
        { 0,     0,   1000, 0.0f },         // a zero period has no rate
        { 5000,  100, 0,    0.0f },         // nor does a zero upper bound
        { 500,   50,  2000, 2.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (TapTempo::rateForTap (c.intervalMs, c.minMs, c.maxMs), c.hz)
            << c.intervalMs << " ms in " << c.minMs << ".." << c.maxMs;
}

TEST (TapTempo, PositionAlongThePeriodRange)
{
    struct Case { float position; int minMs; int maxMs; float hz; };
    const Case cases[] = {
        { 0.0f,  100, 1000, 10.0f },
        { 1.0f,  100, 1000, 1.0f },
        { 0.5f,  100, 1000, 1000.0f / 550.0f },
        { 0.25f, 100, 1000, 1000.0f / 325.0f },
        { 0.5f,  0,   0,    0.0f },          // no range: no rate, not infinity
        { 0.0f,  0,   1000, 0.0f },
        { 0.5f,  -500, 100, 0.0f },          // a negative period: no rate
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (TapTempo::rateForPosition (c.position, c.minMs, c.maxMs), c.hz)
            << c.position << " in " << c.minMs << ".." << c.maxMs;
}

TEST (TapTempo, PeriodRangeFromRates)
{
    const auto range = TapTempo::periodRangeForRates (0.3f, 7.0f);
    ASSERT_TRUE (range.has_value());
    EXPECT_EQ (range->minPeriodMs, 142);     // 1000 / 7 truncated
    EXPECT_EQ (range->maxPeriodMs, 3333);

    // Rates given the wrong way round never make the longest period shorter.
    const auto swapped = TapTempo::periodRangeForRates (7.0f, 0.3f);
    ASSERT_TRUE (swapped.has_value());
    EXPECT_EQ (swapped->minPeriodMs, 3333);
    EXPECT_EQ (swapped->maxPeriodMs, 3333);

    EXPECT_FALSE (TapTempo::periodRangeForRates (0.0f, 10.0f).has_value());
    EXPECT_FALSE (TapTempo::periodRangeForRates (1.0f, 0.0f).has_value());
    EXPECT_FALSE (TapTempo::periodRangeForRates (-1.0f, 10.0f).has_value());

    const auto tiny = TapTempo::periodRangeForRates (1.0e-9f, 10.0f);
    ASSERT_TRUE (tiny.has_value());
    EXPECT_EQ (tiny->maxPeriodMs, std::numeric_limits<int>::max());
}

TEST (TapTempo, PeriodRate)
{
    EXPECT_FLOAT_EQ (TapTempo::rateForPeriod (250.0f), 4.0f);
    EXPECT_FLOAT_EQ (TapTempo::rateForPeriod (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (TapTempo::rateForPeriod (-10.0f), 0.0f);
}
