#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The layout of the voice selector: a knob in a square column at the right of
// its bounds, and one row per entry to its left, each with a dot around the
// knob. Entry 0 takes the bottom row and the start of the travel, the last
// entry the top row and the end of the travel.
class VoiceSelectLayout
{
public:
    struct Entry
    {
        juce::Rectangle<float> textArea;   // the row's text, inset 2 pixels top and bottom
        juce::Point<float> dot;            // 1.2 radii from the knob's centre
        float angle = 0.0f;
    };

    // The entry a slider value selects: the value itself on a product whose
    // voice values count from zero, else the value less one. -1 for no entry.
    static int selectedIndex (double value, bool countsFromZero, int numEntries) noexcept;

    static VoiceSelectLayout compute (float x, float y, float width, float height, int numEntries,
                                      float position, float startAngle, float endAngle);

    juce::Rectangle<float> knobColumn;     // the square column of the knob, full height
    juce::Point<float> centre;
    float outerRadius = 0.0f;
    float innerRadius = 0.0f;
    float angle = 0.0f;
    float rowHeight = 0.0f;
    std::vector<Entry> entries;
};
