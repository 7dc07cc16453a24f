#pragma once

#include <juce_graphics/juce_graphics.h>

// Where a patch-library section puts its content and the controls of its
// bottom strip (find box, caption, add button) for a given size. The strip
// is 26 pixels high (less when the section is lower) and exists only when
// the section has an add button or a find box; the add button sits at the
// right, the caption directly left of it, the find box takes the rest from
// the left. Plain geometry, any thread.
struct ConcertinaStripLayout
{
    static constexpr int stripHeight = 26;
    static constexpr int addButtonWidth = 25;
    static constexpr int maxCaptionWidth = 200;

    struct Parts
    {
        bool addButton = false;
        bool findBox = false;
        bool caption = false;   // only shown beside an add button
    };

    juce::Rectangle<int> content, addButton, caption, findBox;

    static ConcertinaStripLayout compute (int width, int height, Parts parts);
};
