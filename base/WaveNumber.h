#pragma once

#include <functional>

// Oscillators that turn the current time into a value in 0..1, for blinking
// and breathing effects. Nothing is stored between calls: the value is a pure
// function of the clock, so an owner may change frequencyHz at any moment.
class WaveNumber
{
public:
    // Milliseconds from an arbitrary start; replaceable so tests can pin time.
    using Clock = std::function<double()>;

    WaveNumber() = default;
    WaveNumber (double frequency, double phaseTerm) : frequencyHz (frequency), phase (phaseTerm) {}
    virtual ~WaveNumber() = default;

    virtual float getValue() const = 0;

    // Milliseconds from now until the value may next differ: negative when it
    // never changes (no frequency), else one frame of an owner that animates.
    virtual double msUntilNextChange (double frameMs) const;

    void setClock (Clock newClock) { clock = std::move (newClock); }

    double frequencyHz = 0.0;
    double phase = 0.0;

protected:
    // theta = t * (frequency * 2 pi) / 1000, in double precision and reduced
    // to one turn: the values go through a float, which would otherwise lose
    // the phase once the clock (milliseconds since boot) is days old.
    double getTheta() const;
    // Milliseconds the wave takes to advance by `radians`.
    double msForRadians (double radians) const;

private:
    Clock clock;
};

class SineWaveNumber : public WaveNumber
{
public:
    using WaveNumber::WaveNumber;

    // (sin (theta + phase) + 1) / 2: the phase shifts the wave in time.
    float getValue() const override;
};

class SquareWaveNumber : public WaveNumber
{
public:
    SquareWaveNumber (float dutyCycle, double frequency, double phaseTerm)
        : WaveNumber (frequency, phaseTerm), duty (dutyCycle) {}

    // 1 while (sin theta + phase + 1) / 2 is above 1 - duty: here the phase
    // raises or lowers the level rather than shifting the timing.
    float getValue() const override;

    // The time to the next edge, whatever the frame: the value holds between
    // edges. Negative when the level never crosses the threshold.
    double msUntilNextChange (double frameMs) const override;

    float duty = 0.5f;
};
