#pragma once

#include "widgets/SliderValueBox.h"
#include "widgets/WendlebryLookAndFeel.h"

// Fader style: a thin track with a thumb, the slider's name below, and for
// upright faders optional scale texts at the two ends. Value popups open
// above the fader. The owner hands it its faders through applyTo. Message
// thread.
class TorVanSlider : public WendlebryLookAndFeel
{
public:
    // Scale texts shown; shortTravel picks the shorter track proportions;
    // textBoxBelow gives an editable value box under the track.
    TorVanSlider (const juce::String& bottomLabel, const juce::String& topLabel, bool shortTravel, bool textBoxBelow);

    // No scale texts, long travel, no value box.
    TorVanSlider();

    // Makes this the slider's look-and-feel; an upright fader gets its value
    // box below (textBoxBelow) or none, which then follows the fader's size.
    void applyTo (juce::Slider&);

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float position,
                           float minPosition, float maxPosition, juce::Slider::SliderStyle, juce::Slider&) override;

    int getSliderPopupPlacement (juce::Slider&) override;

    bool showScaleLabels = false;
    bool shortTravel = false;
    bool textBoxBelow = false;
    juce::String topLabel;
    juce::String bottomLabel;

private:
    SliderValueBox valueBox { *this, [this] (juce::Slider& s) { updateValueBox (s); } };

    void updateValueBox (juce::Slider&) const;
    void drawHorizontal (juce::Graphics&, int x, int y, int width, int height, float position, juce::Slider&);
    void drawVertical (juce::Graphics&, int x, int y, int width, int height, float position, juce::Slider&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanSlider)
};
