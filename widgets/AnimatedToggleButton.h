#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off switch; its thumb takes 200 ms (ten 20 ms steps) to slide whenever
// its state changes, with its label beside or below it.
class AnimatedToggleButton : public juce::ToggleButton,
                             private juce::Timer
{
public:
    AnimatedToggleButton();

    // Shows a value that came from elsewhere: animates to it without telling
    // any listener.
    void setToggleStateAnimated (bool shouldBeOn);

    // Where the thumb is drawn: 0 fully on (right), 1 fully off (left).
    float getSlidePosition() const noexcept  { return slidePosition; }

    bool outlineStyle = false;      // outlined track with a smaller thumb
    bool centredLayout = false;     // switch centred with the label below it
    bool textFollowsState = false;  // label colour moves with the thumb

protected:
    void buttonStateChanged() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    void timerCallback() override;

    // A new switch is off, so its thumb starts at the off end.
    float slidePosition = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedToggleButton)
};
