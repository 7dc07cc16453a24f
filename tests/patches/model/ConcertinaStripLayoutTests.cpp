/*
 * Checks ConcertinaStripLayout::compute. From a width, a height and the parts present (add button,
 * find box, caption), it gives the content area and the rectangles of a bottom strip. A caption
 * alone adds no strip. With a strip, the content loses 26 pixels at the bottom. An empty rectangle
 * means a part is absent.
 */
#include "patches/model/ConcertinaStripLayout.h"

#include <gtest/gtest.h>

TEST (ConcertinaStripLayout, ContentControlsAndStripForEachSection)
{
    using R = juce::Rectangle<int>;
    using Parts = ConcertinaStripLayout::Parts;

    struct Case
    {
        const char* what;
        int w, h;
        // Parts is given in the order add button, find box, caption, as the single-part cases
        // show.
        Parts parts;
        R content, addButton, caption, findBox;
    };

    // Worked numbers at 300×400: the strip starts at y 374 and its controls sit at y 376, 22 high.
    // The 21-wide button sits at x 274 and ends at 295. The caption ends 2 pixels before the
    // button (272) and is at most 200 wide, so it starts at 72. The find box runs from x 2 to 70,
    // which makes it 68 wide. At width 120 the caption shrinks to 92 and the find box to 0. At
    // height 20 the content is clamped to 0 and the controls to 16 high.
    const Case cases[] = {
        { "no strip: the content takes everything", 300, 400, { false, false, false }, { 0, 0, 300, 400 }, {}, {}, {} },
        { "a caption alone makes no strip", 300, 400, { false, false, true }, { 0, 0, 300, 400 }, {}, {}, {} },
        { "find box only", 300, 400, { false, true, false }, { 0, 0, 300, 374 }, {}, {}, { 2, 376, 293, 22 } },
        { "add button only", 300, 400, { true, false, false }, { 0, 0, 300, 374 }, { 274, 376, 21, 22 }, {}, {} },
        // Caption right-justified directly left of the 21-pixel button, at
        // most 200 wide; the find box takes the rest from x 2.
        { "add button, caption and find box", 300, 400, { true, true, true },
          { 0, 0, 300, 374 }, { 274, 376, 21, 22 }, { 72, 376, 200, 26 }, { 2, 376, 68, 22 } },
        { "a narrow caption space", 120, 400, { true, true, true },
          { 0, 0, 120, 374 }, { 94, 376, 21, 22 }, { 0, 376, 92, 26 }, { 2, 376, 0, 22 } },
        { "lower than the strip: content ends at 0", 300, 20, { true, true, false },
          { 0, 0, 300, 0 }, { 274, 2, 21, 16 }, {}, { 2, 2, 268, 16 } },
        { "no size at all", 0, 0, { true, true, true }, { 0, 0, 0, 0 }, { 2, 2, 0, 0 }, { 0, 2, 0, 0 }, { 2, 2, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto layout = ConcertinaStripLayout::compute (c.w, c.h, c.parts);
        EXPECT_EQ (layout.content, c.content);
        EXPECT_EQ (layout.addButton, c.addButton);
        EXPECT_EQ (layout.caption, c.caption);
        EXPECT_EQ (layout.findBox, c.findBox);
    }
}
