#pragma once

#include "base/WaveNumber.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <set>

// The round "TAP" button of the tempo pedals. Two taps in rhythm set its rate
// from their interval; it blinks at that rate and sends its owner a change
// message after every tap, never a click. A tap is a press of the mouse
// button or, while the button has the keys, of Space or Return: one tap per
// press, so a held key's repeats tap nothing. It drives
// its own blink: a timer that runs only while the button is on screen (it
// and every parent visible, its window not minimised) and its light can
// change (a frame timer for the sine, a wake-up at each edge of the on/off
// square, none at rate 0), and repaints only when the oscillator's shown
// value has changed.
// Message thread only.
class TapButton : public juce::TextButton,
                  public juce::ChangeBroadcaster
{
public:
    // Wall-clock milliseconds; replaceable so that tests can set the time.
    using Clock = std::function<juce::int64()>;

    explicit TapButton (Clock clock = {});
    ~TapButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void focusGained (FocusChangeType) override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    // Sets the oscillator's frequency.
    void setRate (float hz);

    // 1000 / ms; 0 for a period of 0 or less.
    void setPeriodMs (float ms);

    // Stores the position (0 to 1) and sets the rate at that position of the
    // period range; 0 when that period is not positive.
    void setRateNormalised (float position);

    // Sets the period range from a range of rates, then the rate again from
    // the stored position. A rate of 0 or less is refused: nothing changes.
    void setRateRange (float minHz, float maxHz);

    // true: a breathing sine; false: on/off square. Keeps the rate.
    void setWaveShape (bool sine);

    float getRate() const noexcept;
    float getNormalisedRate() const noexcept { return normalisedRate; }

    // True while the blink's timer runs; its interval in ms, 0 when it rests.
    bool isBlinking() const noexcept;
    int blinkIntervalMs() const noexcept;

    static constexpr int blinkFrameMs = 40;

private:
    float normalisedRate = 0.0f;

public:
    // Owners may set the period range directly and read the tapped period
    // back as 1000 / oscillator->frequencyHz.
    int minPeriodMs = 100;
    int maxPeriodMs = 1000;

private:
    struct Blink;

    void tap();
    void forgetReleasedTapKeys();

    Clock clock;
    juce::int64 lastTap = 0;
    std::set<int> tapKeysDown;   // Space and Return while held since their tap
    float shownValue = -1.0f;   // the oscillator's value at the last paint
    std::unique_ptr<Blink> blink;

public:
    std::unique_ptr<WaveNumber> oscillator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapButton)
};
