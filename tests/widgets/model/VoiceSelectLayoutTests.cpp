/*
 * Checks VoiceSelectLayout's two pure helpers: selectedIndex turns a stored voice value into a
 * list index, counting from zero or one as ProductRules' traits for the product say, and compute
 * splits a box into a knob column on the right and text rows on the left, one row and one dot per
 * entry.
 */
#include "widgets/model/VoiceSelectLayout.h"

#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

TEST (VoiceSelectLayout, SelectedIndexCountsFromZeroOnlyOnProduct144)
{
    // Product 144 counts from zero, so 2.0 selects index 2; the others count from one, so 2.0
    // selects 1 and 1.0 selects 0. An index past the entries, or no entries at all, gives -1.
    struct Case { double value; int productId; int entries; int index; };
    const Case cases[] = {
        { 2.0, 144, 6, 2 },
        { 2.0, 1,   6, 1 },
        { 2.9, 1,   6, 1 },     // truncated
        { 1.0, 16,  6, 0 },
        { 0.0, 144, 6, 0 },
        { 6.0, 1,   6, 5 },
        { 7.0, 1,   6, -1 },    // past the last entry: none
        { 6.0, 144, 6, -1 },
        { 1.0, 1,   0, -1 },    // no entries: none
    };
    for (const auto& c : cases)
        EXPECT_EQ (VoiceSelectLayout::selectedIndex (c.value, ProductRules::traits (c.productId).voiceValueCountsFromZero,
                                                     c.entries), c.index)
            << c.value << " on " << c.productId;
}

TEST (VoiceSelectLayout, RowsFillFromTheBottomUp)
{
    // 200 x 100: the knob takes the right 100 x 100, the labels 94 pixels.
    const auto layout = VoiceSelectLayout::compute (0, 0, 200, 100, 4, 0.0f, -2.0f, 2.0f);
    EXPECT_EQ (layout.knobColumn, juce::Rectangle<float> (100, 0, 100, 100));
    EXPECT_EQ (layout.centre, juce::Point<float> (150, 50));
    EXPECT_FLOAT_EQ (layout.outerRadius, 35.0f);
    EXPECT_FLOAT_EQ (layout.rowHeight, 24.0f);
    ASSERT_EQ (layout.entries.size(), 4u);

    // Entry 0 in the bottom row, each row one pixel above the one before.
    const float expectedTops[] = { 78, 53, 28, 3 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ (layout.entries[i].textArea.getY(), expectedTops[i]) << i;
        EXPECT_FLOAT_EQ (layout.entries[i].textArea.getHeight(), 20.0f);
        EXPECT_FLOAT_EQ (layout.entries[i].textArea.getWidth(), 94.0f);
    }

    // Dots from the start of the travel to its end, 1.2 radii out.
    EXPECT_FLOAT_EQ (layout.entries.front().angle, -2.0f);
    EXPECT_FLOAT_EQ (layout.entries.back().angle, 2.0f);
    const auto d = layout.entries[0].dot.getDistanceFrom (layout.centre);
    // The dot stands 1.2 × 35 = 42 from the centre.
    EXPECT_NEAR (d, 42.0f, 1e-4);
}

TEST (VoiceSelectLayout, FewEntriesDivideNothingByZero)
{
    // With no entries, row height and angle come out 0 rather than dividing by the count; with
    // one, the row takes the full 100 and the dot sits at the travel's start instead of dividing
    // by entries minus one.
    const auto none = VoiceSelectLayout::compute (0, 0, 200, 100, 0, 0.5f, -2.0f, 2.0f);
    EXPECT_TRUE (none.entries.empty());
    EXPECT_FLOAT_EQ (none.rowHeight, 0.0f);
    EXPECT_FLOAT_EQ (none.angle, 0.0f);

    const auto one = VoiceSelectLayout::compute (0, 0, 200, 100, 1, 0.5f, -2.0f, 2.0f);
    ASSERT_EQ (one.entries.size(), 1u);
    EXPECT_FLOAT_EQ (one.entries[0].angle, -2.0f);
    EXPECT_TRUE (std::isfinite (one.entries[0].dot.x));
    EXPECT_FLOAT_EQ (one.rowHeight, 100.0f);
}
