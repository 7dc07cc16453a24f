#pragma once

#include "widgets/SliderValueBox.h"
#include "widgets/WendlebryLookAndFeel.h"

// Rotary knob style with two dashed rings: the travelled part in red, the
// rest in white. The owner keeps it for as long as a slider uses it and hands
// it its sliders through applyTo. Message thread.
class TorVanKnob : public WendlebryLookAndFeel
{
public:
    // The texts minLabel and maxLabel stand at the ends of the travel when
    // showRangeLabels is set; swapArcColours (kept as swapColours) draws the rest in red instead;
    // textBoxBelow gives the slider an editable value box under the knob.
    TorVanKnob (bool showRangeLabels, const juce::String& minLabel, const juce::String& maxLabel,
                bool showName, bool swapArcColours, bool textBoxBelow);

    // No range labels, no value box, the slider's name drawn.
    TorVanKnob();

    // Makes this the slider's look-and-feel and gives the slider its value
    // box (with textBoxBelow), which then follows the slider's size.
    void applyTo (juce::Slider&);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;

    juce::String maxLabel;
    juce::String minLabel;
    bool showName = true;
    bool textBoxBelow = false;
    bool showRangeLabels = false;
    bool swapColours = false;

private:
    SliderValueBox valueBox { *this, [this] (juce::Slider& s) { if (textBoxBelow) SliderValueBox::placeBelow (s); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanKnob)
};
