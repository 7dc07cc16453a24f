/*
 * Checks SaveSlotsLayout::compute, which splits a save-slot chooser of a given size into a name
 * row, an info button and one tile per slot, each tile holding a caption, a button and one or two
 * pictures. One size is checked rectangle by rectangle; then a set of small sizes is checked only
 * for negative widths or heights.
 */
#include "cabsim/model/SaveSlotsLayout.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace saveSlotsLayoutTests
{

using R = juce::Rectangle<int>;

TEST (SaveSlotsLayout, TheChoosersOwnSizeGivesTheseRectangles)
{
    struct Row
    {
        bool twoChannels;
        int slot;
        R caption, button, one, two;
    };

    // 550 x 350: name row 10..60, tiles from 70, 240 high with the caption.
    const Row rows[] = {
        { true,  0, { 10, 70, 163, 30 },  { 20, 260, 143, 40 },  { 10, 90, 163, 65 },  { 10, 175, 163, 65 } },
        { true,  2, { 376, 70, 163, 30 }, { 386, 260, 143, 40 }, { 376, 90, 163, 65 }, { 376, 175, 163, 65 } },
        { false, 1, { 193, 70, 163, 30 }, { 203, 260, 143, 40 }, { 193, 100, 163, 130 }, {} },
    };

    for (const auto& row : rows)
    {
        // Tiles step 183 pixels, 163 wide with 20 between, so slot 2 starts at 10 + 2 × 183 = 376;
        // each button sits 10 pixels in from both sides of its tile.
        const auto layout = SaveSlotsLayout::compute (550, 350, 3, row.twoChannels);
        // ASSERT rather than EXPECT, because indexing slot 2 of a shorter vector would read past
        // its end.
        ASSERT_EQ (layout.slots.size(), 3u);
        const auto& slot = layout.slots[(size_t) row.slot];
        SCOPED_TRACE (juce::String (row.slot) + (row.twoChannels ? " two" : " one"));
        EXPECT_EQ (slot.caption, row.caption);
        EXPECT_EQ (slot.button, row.button);
        EXPECT_EQ (slot.pictureOne, row.one);
        EXPECT_EQ (slot.pictureTwo, row.two);
    }

    const auto layout = SaveSlotsLayout::compute (550, 350, 3, true);
    // The name field is 250 wide and centred: (550 - 250) / 2 = 150.
    EXPECT_EQ (layout.name, R (150, 20, 250, 30));
    EXPECT_EQ (layout.info, R (525, 15, 20, 40));
}

TEST (SaveSlotsLayout, TinySizesNeverGiveNegativeRectangles)
{
    for (const auto size : { juce::Point<int> (0, 0), { 20, 5 }, { 100, 40 }, { 550, 90 } })
    {
        const auto layout = SaveSlotsLayout::compute (size.x, size.y, 3, true);
        for (const auto& slot : layout.slots)
            for (const auto& r : { slot.caption, slot.button, slot.pictureOne, slot.pictureTwo })
                EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << size.x << "x" << size.y;
        EXPECT_GE (layout.name.getWidth(), 0);
        EXPECT_GE (layout.info.getHeight(), 0);
    }
}
} // namespace saveSlotsLayoutTests
