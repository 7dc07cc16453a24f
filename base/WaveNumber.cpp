/*
 * Computes each wave's value from the clock on every call. Both waves reduce the time to an angle
 * in getTheta. Square waves also work out how long until their level next flips, so an owner can
 * schedule its next redraw.
 */
#include "base/WaveNumber.h"

#include <juce_core/juce_core.h>
#include <cmath>

double WaveNumber::getTheta() const
{
    const double t = clock ? clock() : juce::Time::getMillisecondCounterHiRes();
    constexpr double twoPi = 6.283185307179586;
    // At 1 Hz and t = 1250 ms: 1250 * 2π / 1000 = 2.5π, which reduces to 0.5π.
    return std::fmod (t * (frequencyHz * twoPi) / 1000.0, twoPi);
}

double WaveNumber::msForRadians (double radians) const
{
    constexpr double twoPi = 6.283185307179586;
    // Callers check that the frequency is positive before calling this.
    return radians * 1000.0 / (frequencyHz * twoPi);
}

double WaveNumber::msUntilNextChange (double frameMs) const
{
    return frequencyHz > 0.0 ? frameMs : -1.0;
}

float SineWaveNumber::getValue() const
{
    const auto x = (float) (getTheta() + phase);
    const auto s = (float) std::sin ((double) x);
    return (float) ((s + 1.0) * 0.5);
}

float SquareWaveNumber::getValue() const
{
    const auto x = (float) getTheta();
    const auto s = (float) std::sin ((double) x);
    const double level = (s + phase + 1.0) * 0.5;
    const float threshold = 1.0f - duty;
    return level > threshold ? 1.0f : 0.0f;
}

double SquareWaveNumber::msUntilNextChange (double) const
{
    if (! (frequencyHz > 0.0))
        return -1.0;

    // On while sin theta > c; the edges are where sin theta = c.
    const double c = 2.0 * (1.0 - (double) duty) - 1.0 - phase;
    if (c >= 1.0 || c <= -1.0)
        return -1.0;   // never on, or on but for single instants

    constexpr double pi = 3.141592653589793, twoPi = 2.0 * pi;
    const double x = getTheta();
    const double rising = std::asin (c), falling = pi - rising;
    double nearest = twoPi;
    // The edges at asin(c) and π - asin(c) are shifted by 2π to cover edges after θ wraps. With c
    // = 0.5 at x = π, the nearest edge is π/6 + 2π, 7π/6 away, which is 583.3 ms at 1 Hz.
    for (const double edge : { rising, falling, rising + twoPi, falling + twoPi })
        if (edge > x && edge - x < nearest)
            nearest = edge - x;
    return msForRadians (nearest);
}
