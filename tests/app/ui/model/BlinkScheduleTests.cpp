#include "app/ui/model/BlinkSchedule.h"
#include "base/WaveNumber.h"

#include <gtest/gtest.h>

namespace
{
    constexpr int tickMs = 33;
}

TEST (BlinkSchedule, QuietForFifteenSecondsThenBlinksAtLeastMinimumTime)
{
    BlinkSchedule schedule;
    int repaints = 0;
    int ticks = 0;

    // 15000 / 33 = 454.5: the 455th tick is the first past 15 s.
    while (! schedule.isBlinking())
    {
        repaints += schedule.tick (tickMs, 0.0f) ? 1 : 0;
        ++ticks;
        ASSERT_LT (ticks, 1000);
    }
    EXPECT_EQ (ticks, 455);
    EXPECT_EQ (repaints, 0);                  // nothing to redraw while quiet
    EXPECT_EQ (schedule.getBlinkAlpha(), 1.0f);

    // Follow a 2.5 Hz sine from the start of the blink.
    SineWaveNumber wave (2.5, 0.0);
    double now = 0.0;
    int blinkTicks = 0;
    float lowest = 1.0f;
    while (schedule.isBlinking())
    {
        now += tickMs;
        wave.setClock ([now] { return now; });
        EXPECT_TRUE (schedule.tick (tickMs, wave.getValue()));
        lowest = std::min (lowest, schedule.getBlinkAlpha());
        ++blinkTicks;
        ASSERT_LT (blinkTicks, 200);
    }

    EXPECT_GT (blinkTicks * tickMs, BlinkSchedule::minimumBlinkMs);
    EXPECT_LT (lowest, 0.1f);                 // the lines really faded
    EXPECT_EQ (schedule.getBlinkAlpha(), 1.0f);    // and end fully drawn
    EXPECT_EQ (schedule.getElapsedMs(), 0);
}

TEST (BlinkSchedule, RestartBeginsTheQuietTimeAgainEvenMidBlink)
{
    BlinkSchedule schedule;
    for (int i = 0; i < 456; ++i)
        schedule.tick (tickMs, 0.3f);
    ASSERT_TRUE (schedule.isBlinking());
    EXPECT_FLOAT_EQ (schedule.getBlinkAlpha(), 0.3f);

    schedule.restart();
    EXPECT_FALSE (schedule.isBlinking());
    EXPECT_EQ (schedule.getElapsedMs(), 0);
    EXPECT_EQ (schedule.getBlinkAlpha(), 1.0f);
    for (int i = 0; i < 454; ++i)
        EXPECT_FALSE (schedule.tick (tickMs, 0.3f));
    EXPECT_FALSE (schedule.isBlinking());
}

TEST (BlinkSchedule, QuietWaitLandsOnTheTickThatStartsTheBlink)
{
    BlinkSchedule schedule;
    const int wait = schedule.quietWaitMs (tickMs);
    EXPECT_EQ (wait, 455 * tickMs);             // the same tick as 455 single steps

    // One step of that length starts the blink; one tick less does not.
    BlinkSchedule early;
    early.tick (wait - tickMs, 0.0f);
    EXPECT_FALSE (early.isBlinking());
    EXPECT_EQ (early.quietWaitMs (tickMs), tickMs);

    schedule.tick (wait, 0.0f);
    EXPECT_TRUE (schedule.isBlinking());

    EXPECT_EQ (schedule.quietWaitMs (0), 0);
}
