#pragma once

#include "widgets/WendlebryLookAndFeel.h"

// Fader style: a thin track with a thumb, the slider's name below, and for
// upright faders optional scale texts at the two ends. Value popups open
// above the fader.
class TorVanSlider : public WendlebryLookAndFeel
{
public:
    // Scale texts shown; shortTravel picks the shorter track proportions;
    // textBoxBelow gives an editable value box under the track.
    TorVanSlider (const juce::String& bottomLabel, const juce::String& topLabel, bool shortTravel, bool textBoxBelow);

    // No scale texts, long travel, no value box.
    TorVanSlider();

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float minPosition, float maxPosition, juce::Slider::SliderStyle, juce::Slider&) override;

    int getSliderPopupPlacement (juce::Slider&) override;

    bool showScaleLabels = false;
    bool shortTravel = false;
    bool textBoxBelow = false;
    juce::String topLabel;
    juce::String bottomLabel;

private:
    void drawHorizontal (juce::Graphics&, int x, int y, int width, int height, float position, juce::Slider&);
    void drawVertical (juce::Graphics&, int x, int y, int width, int height, float position, juce::Slider&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanSlider)
};
