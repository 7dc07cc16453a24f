#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the parts of the upright fader style go. Several sizes follow the
// main window rather than the fader, so that every fader of a view has the
// same thumb and lettering whatever its own size.
class FaderGeometry
{
public:
    struct Vertical
    {
        juce::Rectangle<int> topLabelArea;
        juce::Rectangle<int> bottomLabelArea;
        juce::Rectangle<float> nameArea;
        juce::Rectangle<float> track;
        juce::Rectangle<float> thumb;
        float travel = 0.0f;        // L: the fader height less 10 pixels
        float labelFontHeight = 0.0f;
    };

    // position is the framework's slider position in pixels; the thumb centre
    // lies at (1 - f) * position + k * travel, with f and k set by the travel
    // length (short: 0.225 and 0.1, else 0.175 and 0.0675).
    static Vertical vertical (float x, float y, float width, float height, float position,
                              bool shortTravel, float mainWidth, float mainHeight) noexcept;
};
