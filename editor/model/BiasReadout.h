#pragma once

#include "device/state/SystemValues.h"
#include <juce_graphics/juce_graphics.h>

// The bias readout's decisions: the bar's colour for a measured value and
// where the bar, its label, the info button and the Hot/Cold column go.
// Plain functions; any thread.
class BiasReadout
{
public:
    static constexpr int systemId = SystemValue::bias.id;   // the measured bias
    static constexpr double barMaximum = 40.0;
    static constexpr int pollIntervalMs = 20;
    static constexpr int width = 300, height = 350;

    // Below 19 cold (blue), 19 to 24 right (green), 25 and above hot (red).
    static juce::Colour colourFor (double value) noexcept;

    struct Layout
    {
        juce::Rectangle<int> bar, label, info;
        juce::Rectangle<int> hotRow, coldRow;
        juce::Line<float> topTick, bottomTick;
    };

    static Layout layout (int w, int h) noexcept;
};
