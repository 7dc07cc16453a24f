#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the lite cabinet panel puts its controls and pictures for a panel of
// a given size: plain rectangle arithmetic, integer where the panel's
// controls sit and floating point for the picture areas. Any thread.
class LitePanelLayout
{
public:
    struct Result
    {
        juce::Rectangle<int> randomButton, saveButton, title;
        juce::Rectangle<int> cabinetSelector, microphoneSelector, offAxisButton;
        juce::Rectangle<int> lowKnob, highKnob, levelFader, infoButton;
        int topAreaHeight = 0;                 // the picture's gradient ends here
        juce::Rectangle<float> cabinetArea;    // before the per-choice drawing rectangle
        juce::Rectangle<float> microphoneArea;
    };

    static Result compute (int width, int height, bool randomButtonVisible);

    // The rectangle the cabinet mask is fitted into: the 2x12 open back's
    // mask sits a little narrower than its lines.
    static juce::Rectangle<float> cabinetMaskRect (int cabinet, juce::Rectangle<float> drawRect);
};
