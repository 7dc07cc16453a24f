#pragma once

#include "widgets/WendlebryLookAndFeel.h"

// Rotary knob style for a pan control: a red arc from the centre position to
// where the knob points, and a tick on the ring at the centre position.
class TorVanPanKnob : public WendlebryLookAndFeel
{
public:
    TorVanPanKnob() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanPanKnob)
};
