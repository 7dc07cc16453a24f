#include "base/WaveNumber.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    template <typename Wave>
    float valueAt (Wave& wave, double milliseconds)
    {
        wave.setClock ([milliseconds] { return milliseconds; });
        return wave.getValue();
    }
}

TEST (WaveNumber, SineFollowsTheClockAndThePhase)
{
    SineWaveNumber wave (1.0, 0.0);                    // 1 Hz
    EXPECT_NEAR (valueAt (wave, 0.0),   0.5f, 1e-6);
    EXPECT_NEAR (valueAt (wave, 250.0), 1.0f, 1e-6);   // quarter period: sin = 1
    EXPECT_NEAR (valueAt (wave, 750.0), 0.0f, 1e-6);
    EXPECT_NEAR (valueAt (wave, 1250.0), 1.0f, 1e-5);  // periodic

    SineWaveNumber shifted (1.0, 6.283185307179586 / 4.0);
    EXPECT_NEAR (valueAt (shifted, 0.0), 1.0f, 1e-6);  // phase shifts in time
}

TEST (WaveNumber, ZeroFrequencyIsConstant)
{
    SineWaveNumber flat;
    EXPECT_FLOAT_EQ (valueAt (flat, 0.0), 0.5f);
    EXPECT_FLOAT_EQ (valueAt (flat, 123456.0), 0.5f);

    SineWaveNumber raised (0.0, 1.0);
    EXPECT_NEAR (valueAt (raised, 999.0), (std::sin (1.0) + 1.0) / 2.0, 1e-6);

    SquareWaveNumber square (0.5f, 0.0, 0.0);
    EXPECT_EQ (valueAt (square, 5000.0), 0.0f);        // sin 0 = 0 is not above the threshold
}

TEST (WaveNumber, SquareIsOnWhileItsLevelIsAboveOneMinusDuty)
{
    struct Case { float duty; double phase; double ms; float expected; };
    const Case cases[] = {
        { 0.5f, 0.0, 100.0, 1.0f },   // sin > 0
        { 0.5f, 0.0, 600.0, 0.0f },   // sin < 0
        { 1.0f, 0.0, 600.0, 1.0f },   // duty 1: on whenever sin > -1
        { 1.0f, 0.0, 750.0, 0.0f },   // ... but not at the trough
        { 0.0f, 0.0, 250.0, 0.0f },   // duty 0: never on
        { 0.5f, 0.5, 550.0, 1.0f },   // phase raises the level, not the timing
        { 0.5f, -0.5, 50.0, 0.0f },
    };

    for (const auto& c : cases)
    {
        SquareWaveNumber wave (c.duty, 1.0, c.phase);
        EXPECT_EQ (valueAt (wave, c.ms), c.expected) << "duty " << c.duty << " phase " << c.phase << " t " << c.ms;
    }
}

TEST (WaveNumber, TimeUntilTheValueCanNextChange)
{
    // The square's value holds between its edges: the time to the next one.
    struct Case { float duty; double phase; double ms; double expected; };
    const Case cases[] = {
        { 0.5f, 0.0, 100.0, 400.0 },    // 1 Hz, on 0-500 ms: off at 500
        { 0.5f, 0.0, 600.0, 400.0 },    // off until 1000
        { 0.5f, 0.0, 1999.0, 1.0 },     // a whole number of periods later
        { 0.25f, 0.0, 0.0, 1000.0 / 12.0 },   // on while sin > 0.5: from 1/12 to 5/12 of a period
        { 0.25f, 0.0, 100.0, 1000.0 * 5.0 / 12.0 - 100.0 },
        { 0.5f, 0.5, 0.0, 1000.0 * 7.0 / 12.0 },   // on while sin > -0.5: off at 7/12
    };
    for (const auto& c : cases)
    {
        SquareWaveNumber wave (c.duty, 1.0, c.phase);
        wave.setClock ([ms = c.ms] { return ms; });
        EXPECT_NEAR (wave.msUntilNextChange (40.0), c.expected, 1e-6) << "duty " << c.duty << " t " << c.ms;

        // Just past that time the value has changed.
        const auto before = wave.getValue();
        wave.setClock ([ms = c.ms + c.expected + 0.01] { return ms; });
        EXPECT_NE (wave.getValue(), before) << "duty " << c.duty << " t " << c.ms;
    }

    // Constant waves never change; the sine changes every frame.
    EXPECT_LT (SquareWaveNumber (0.5f, 0.0, 0.0).msUntilNextChange (40.0), 0.0);
    EXPECT_LT (SquareWaveNumber (0.0f, 1.0, 0.0).msUntilNextChange (40.0), 0.0);   // never on
    EXPECT_LT (SquareWaveNumber (1.0f, 1.0, 0.0).msUntilNextChange (40.0), 0.0);   // on but at single instants
    EXPECT_LT (SineWaveNumber (0.0, 1.0).msUntilNextChange (40.0), 0.0);
    EXPECT_EQ (SineWaveNumber (2.0, 0.0).msUntilNextChange (40.0), 40.0);
}

// The clock counts from the machine's start: weeks later, a blink must still
// follow its wave (a float of the whole angle has steps of a radian by then).
TEST (WaveNumber, ValuesHoldAfterWeeksOfUptime)
{
    const double weeks = 3.0 * 7 * 24 * 3600 * 1000;   // a whole number of periods at 2 Hz
    for (double ms : { 1.0, 60.0, 130.0, 240.0, 260.0, 310.0, 420.0, 490.0 })   // none at an edge
    {
        SquareWaveNumber square (0.5f, 2.0, 0.0);
        SineWaveNumber sine (2.0, 0.785398185);
        const auto squareNow = valueAt (square, ms), sineNow = valueAt (sine, ms);
        EXPECT_EQ (valueAt (square, weeks + ms), squareNow) << ms;
        EXPECT_NEAR (valueAt (sine, weeks + ms), sineNow, 1e-4) << ms;
        EXPECT_NEAR (square.msUntilNextChange (40.0), 250.0 - std::fmod (ms, 250.0), 1e-3) << ms;
    }
}
