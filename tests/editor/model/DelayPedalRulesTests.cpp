/*
 * Tests the delay pedal rules: the longest time per product and identification, the conversion
 * between a tap rate in hertz and a time in milliseconds both ways, guarded against zero, negative
 * and NaN input, and the device order of the type names.
 */
#include "editor/model/DelayPedalRules.h"

#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

#include <limits>

TEST (DelayPedalRules, LongestTimePerProduct)
{
    // Only an identified product 1 reaches 2000 ms; unidentified, it falls back to the 1000 ms of
    // the others.
    struct Case { int product; bool identified; int longest; };
    const Case cases[] = {
        { 1, true, 2000 }, { 1, false, 1000 }, { 16, true, 1000 }, { 17, true, 1000 },
        { 18, true, 1000 }, { 32, true, 1000 }, { 48, true, 1000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DelayPedalRules::longestTimeMs (ProductRules::traits (c.product), c.identified), c.longest)
            << c.product << " identified " << c.identified;
}

TEST (DelayPedalRules, TapRateAndTimeNeverDivideByZero)
{
    struct Case { int ms; float hz; };
    // The rate is 1000 / ms, so 300 ms gives 3.33 Hz; zero and negative times give 0 instead of
    // dividing.
    const Case cases[] = { { 300, 3.3333333f }, { 500, 2.0f }, { 2000, 0.5f }, { 0, 0.0f }, { -5, 0.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (DelayPedalRules::tapRateFor (c.ms), c.hz) << c.ms;

    // The time is 1000 / hz; a rate of zero, below zero or NaN gives no time at all.
    EXPECT_FLOAT_EQ (*DelayPedalRules::timeForTapRate (2.0f), 500.0f);
    EXPECT_FLOAT_EQ (*DelayPedalRules::timeForTapRate (10.0f), 100.0f);
    EXPECT_FALSE (DelayPedalRules::timeForTapRate (0.0f).has_value());
    EXPECT_FALSE (DelayPedalRules::timeForTapRate (-1.0f).has_value());
    EXPECT_FALSE (DelayPedalRules::timeForTapRate (std::numeric_limits<float>::quiet_NaN()).has_value());
}

TEST (DelayPedalRules, TypesInDeviceOrder)
{
    EXPECT_EQ (DelayPedalRules::typeNames(), (juce::StringArray { "Linear", "Analogue", "Tape", "Multi" }));
}
