#pragma once

#include "widgets/WidgetVariant.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Rotary selector style: a knob at the right of the slider's bounds ringed
// by a dot per entry, their names listed in a column on its left with the
// top entry uppermost, translated when drawn. The
// owner hands it the connected product's variant: a product whose voice
// values count from zero gets its own dots and labels. Message thread only.
class VoiceSelectKnob : public juce::LookAndFeel_V4
{
public:
    VoiceSelectKnob (const juce::StringArray& names, juce::Colour selectionColour);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider&) override;

    juce::StringArray names;
    juce::Colour selectionColour;
    WidgetVariant variant;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VoiceSelectKnob)
};
