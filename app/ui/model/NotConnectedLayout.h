#pragma once

#include <juce_graphics/juce_graphics.h>

// The boxes of the not-connected view, computed from the bounds of the
// component it lies in (the main component), so that the picture keeps its
// place on the window whatever bar lies above the view.
class NotConnectedLayout
{
public:
    struct Result
    {
        juce::Rectangle<float> usbBox;      // the disconnected-USB picture
        juce::Rectangle<float> breakBox;    // the red disconnection lines
        juce::Rectangle<int> messageLabel;
        juce::Rectangle<float> logoBox;
        juce::Rectangle<int> troubleshootButton;
    };

    static Result compute (juce::Rectangle<int> parentBounds);

    // Fits a shape into a box in place: proportions kept, centred.
    static void fitInto (juce::Path& shape, juce::Rectangle<float> box);
};
