#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// Where the controls of the two factory test screens go, as rectangles of
// the screen's size. Plain functions; any thread.
namespace TestScreenLayout
{
    struct CaptionRow
    {
        juce::Rectangle<int> caption, value;
    };

    struct OneChannel
    {
        std::array<CaptionRow, 3> rows;           // range, model, version
        juce::Rectangle<int> testMode;
        std::array<juce::Rectangle<int>, 3> indicators;
    };

    // indicatorCount: how many switch indicators are placed (the model's
    // patch count, at most three; 0 without a model); the others stay empty.
    OneChannel oneChannel (int width, int height, int indicatorCount);

    struct TwoChannel
    {
        juce::Rectangle<int> title;
        std::array<CaptionRow, 3> rows;           // range, model, version
        juce::Rectangle<int> testMode, channel, reverb;
        juce::Rectangle<int> patchCaption, patchName, voice, bias, biasCaption;
    };

    TwoChannel twoChannel (int width, int height);
}
