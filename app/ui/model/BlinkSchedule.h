#pragma once

// When the red lines of the not-connected view blink. Between blinks the
// lines stay fully drawn; a blink starts on the first tick past the quiet
// time and follows the oscillator until it has run for the minimum time and
// the wave is near its top again, so it always ends on a fully drawn line.
class BlinkSchedule
{
public:
    static constexpr int quietMs = 15000;
    static constexpr int minimumBlinkMs = 1600;
    static constexpr float endLevel = 0.8f;

    // Starts counting the quiet time afresh, with the lines fully drawn.
    void restart() noexcept;

    // Advances by one timer tick; wave is the oscillator's present value
    // (0..1). Returns true when the opacity may have changed (repaint).
    bool tick (int intervalMs, float wave) noexcept;

    // While quiet: how long, in whole ticks of intervalMs, until the tick
    // that starts the next blink. An owner may wait that long in one step
    // instead of waking every tick for nothing.
    int quietWaitMs (int intervalMs) const noexcept;

    float getBlinkAlpha() const noexcept    { return blinkAlpha; }
    bool isBlinking() const noexcept   { return blinking; }
    int getElapsedMs() const noexcept  { return elapsedMs; }

private:
    int elapsedMs = 0;
    float blinkAlpha = 1.0f;
    bool blinking = false;
};
