#pragma once

#include "widgets/WendlebryLookAndFeel.h"

// Rotary knob style with white dashed rings and a short red marker on the
// ring where the knob points.
class TorVanMarkerKnob : public WendlebryLookAndFeel
{
public:
    TorVanMarkerKnob() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanMarkerKnob)
};
