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

    // offAxisCaptionWidth: what the off-axis button needs to show its
    // caption on one line at its font's own size (offAxisWidthFor). The
    // button is 40 wide at least and grows to the right to that width, up to
    // 10 pixels before the panel's edge: a caption broken into two lines of a
    // 40-pixel button would be drawn too small to read.
    static Result compute (int width, int height, bool randomButtonVisible, int offAxisCaptionWidth = 0);

    // The width a text button 30 high needs for a caption of this drawn
    // width on one line: the framework may narrow a line to 70 % before it
    // breaks or shrinks it, and keeps 9 pixels on either side.
    static int offAxisWidthFor (float captionWidth);

    // The rectangle the cabinet mask is fitted into: the 2x12 open back's
    // mask sits a little narrower than its lines.
    static juce::Rectangle<float> cabinetMaskRect (int cabinet, juce::Rectangle<float> drawRect);
};
