/*
 * Maps a millisecond clock to values from 0 to 1 that oscillate as a sine or a square wave.
 */
#include "app/base/WaveNumber.h"

#include <juce_core/juce_core.h>
#include <cmath>

double WaveNumber::getTheta() const
{
    const double t = clock ? clock() : juce::Time::getMillisecondCounterHiRes();
    constexpr double twoPi = 6.283185307179586;
    // At 1 Hz, 250 ms gives pi/2.
    return t * (frequencyHz * twoPi) / 1000.0;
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
    // With duty 0.5 and phase 0 the threshold is 0.5, so the output is 1 while the sine is
    // positive.
    return level > threshold ? 1.0f : 0.0f;
}
