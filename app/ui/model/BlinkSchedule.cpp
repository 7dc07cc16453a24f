#include "app/ui/model/BlinkSchedule.h"

void BlinkSchedule::restart() noexcept
{
    elapsedMs = 0;
    blinking = false;
    // A restart in the middle of a blink would otherwise leave the lines
    // half faded until the next blink, 15 s later.
    blinkAlpha = 1.0f;
}

bool BlinkSchedule::tick (int intervalMs, float wave) noexcept
{
    elapsedMs += intervalMs;

    if (blinking)
    {
        blinkAlpha = wave;

        if (elapsedMs > minimumBlinkMs && blinkAlpha > endLevel)
        {
            blinkAlpha = 1.0f;
            elapsedMs = 0;
            blinking = false;
        }
        return true;
    }

    if (elapsedMs > quietMs)
    {
        elapsedMs = 0;
        blinking = true;
    }
    return false;
}

int BlinkSchedule::quietWaitMs (int intervalMs) const noexcept
{
    if (intervalMs <= 0)
        return 0;

    const int remaining = quietMs - elapsedMs;
    const int ticks = remaining < 0 ? 1 : remaining / intervalMs + 1;
    return ticks * intervalMs;
}
