/*
 * Checks the geometry and icon lookup behind the cabinet picture. CabinetDrawing maps a cabinet or
 * microphone number to its outline and mask paths from the shared icon store, and to a rectangle
 * inside a given area. CabinetVisualLayout::compute combines these with the channel and product
 * flags into the button, draw, cabinet, mask and microphone rectangles, plus the floor lines. Each
 * table also probes numbers past the lists, which fall back to a default drawing or to the whole
 * area.
 */
#include "base/SvgIcons.h"
#include "cabsim/model/CabinetDrawing.h"
#include "cabsim/model/CabinetVisualLayout.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace cabinetDrawingTests
{

namespace
{
    using R = juce::Rectangle<float>;
    const R area { 10.0f, 20.0f, 200.0f, 100.0f };

    // A tolerance of 0.001 absorbs float rounding from scaled fractions such as 35.8 or 83.46875,
    // while still catching any real layout change.
    void expectNear (R actual, R expected)
    {
        EXPECT_NEAR (actual.getX(), expected.getX(), 0.001f);
        EXPECT_NEAR (actual.getY(), expected.getY(), 0.001f);
        EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.001f);
        EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.001f);
    }

    bool same (const juce::Path& a, const juce::Path& b)
    {
        // Compares the serialised path text, so two paths match only if they have the same
        // segments and coordinates, not merely the same look.
        return a.toString() == b.toString();
    }
}

TEST (CabinetDrawing, EachCabinetHasItsOutlinePair)
{
    const auto& icons = getIcons();
    // Index into the store's cabinet arrays; -1 the "Cat" pair of "DI".
    const int expected[24] = { -1, 0, 1, 1, 1, 2, 2, 2, 3, 5, 5, 5, 4, 4, 5, 6, 7, 8, 8, 9, 9, 10, 10, 10 };

    for (int cabinet = 0; cabinet < 24; ++cabinet)
    {
        SCOPED_TRACE (cabinet);
        juce::Path line, mask;
        line.addRectangle (0, 0, 5, 5);   // emptied first
        // The prefilled rectangle must be gone afterwards, so a match against the store shows the
        // call replaces the path rather than appending to it.
        ASSERT_TRUE (CabinetDrawing::getCabinetIcons (line, mask, cabinet));
        const auto i = expected[cabinet];
        EXPECT_TRUE (same (line, i < 0 ? icons.catLineIcon : icons.cabLineIcons[(size_t) i]));
        EXPECT_TRUE (same (mask, i < 0 ? icons.catMaskIcon : icons.cabMaskIcons[(size_t) i]));
        EXPECT_FALSE (line.isEmpty());
        EXPECT_FALSE (mask.isEmpty());
    }

    // Past the list (a newer firmware's cabinet, a stray byte): the stack,
    // the pair of number 15, rather than nothing.
    juce::Path stackLine, stackMask;
    ASSERT_TRUE (CabinetDrawing::getCabinetIcons (stackLine, stackMask, 15));
    for (int past : { 24, 200, 255 })
    {
        juce::Path line, mask;
        line.addRectangle (0, 0, 5, 5);
        // Numbers past the list still return true and give the stack's pair, so the picture never
        // goes blank on an unknown cabinet.
        EXPECT_TRUE (CabinetDrawing::getCabinetIcons (line, mask, past)) << past;
        EXPECT_TRUE (same (line, stackLine) && same (mask, stackMask)) << past;
    }

    juce::Path line, mask;
    line.addRectangle (0, 0, 5, 5);
    // A negative number is the only case shown that returns false, and it still leaves both paths
    // empty.
    EXPECT_FALSE (CabinetDrawing::getCabinetIcons (line, mask, -1));
    EXPECT_TRUE (line.isEmpty() && mask.isEmpty());
}

TEST (CabinetDrawing, EachMicrophoneHasItsOutlinePairOnAndOffAxis)
{
    const auto& icons = getIcons();
    // The store keeps 67, 414, 57, 421, 121, 160, each on then off axis.
    const int storeOrder[6] = { 2, 3, 0, 1, 4, 5 };

    for (int microphone = 0; microphone < 6; ++microphone)
        for (bool offAxis : { false, true })
        {
            SCOPED_TRACE (juce::String (microphone) + (offAxis ? " off" : " on"));
            juce::Path line, mask;
            ASSERT_TRUE (CabinetDrawing::getMicIcons (line, mask, microphone, offAxis));
            // Example: microphone 1 off axis has store position 3, so index = 2 × 3 + 1 = 7.
            const auto index = (size_t) (2 * storeOrder[microphone] + (offAxis ? 1 : 0));
            EXPECT_TRUE (same (line, icons.micLineIcons[index]));
            EXPECT_TRUE (same (mask, icons.micMaskIcons[index]));
        }

    // The 57 on axis is the strip button's microphone drawing.
    juce::Path line, mask;
    CabinetDrawing::getMicIcons (line, mask, 0, false);
    EXPECT_TRUE (same (line, icons.mic57LineIcon));

    for (int stray : { 6, 255, -1 })
    {
        line.addRectangle (0, 0, 5, 5);
        // Out-of-range numbers, negative or past the six microphones, return false and clear both
        // paths, including the rectangle added just before.
        EXPECT_FALSE (CabinetDrawing::getMicIcons (line, mask, stray, true)) << stray;
        EXPECT_TRUE (line.isEmpty() && mask.isEmpty()) << stray;
    }
}

TEST (CabinetDrawing, CabinetDrawAreas)
{
    struct Row { int cabinet; R expected; };
    // Every rectangle here ends at the area's bottom (85 + 35 = 120 for cabinet 0), except cabinet
    // 15, which ends at 115 and starts left of the area at x = -10. Neighbouring numbers share one
    // rectangle, and 21 and beyond take the whole area.
    const Row rows[] {
        { 0, { 10, 85, 185, 35 } },
        { 1, { 10, 55, 175, 65 } }, { 4, { 10, 55, 175, 65 } },
        { 5, { 10, 60, 175, 60 } }, { 11, { 10, 60, 175, 60 } },
        { 12, { 10, 60, 182, 60 } }, { 14, { 10, 60, 182, 60 } },
        { 15, { -10, 35.8f, 193, 79.2f } },
        { 16, { 10, 24, 193, 96 } }, { 20, { 10, 24, 193, 96 } },
        { 21, area }, { 23, area }, { 24, area },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.cabinet);
        expectNear (CabinetDrawing::getCabinetDrawArea (row.cabinet, area), row.expected);
    }

    // Sizes never go below 0.
    expectNear (CabinetDrawing::getCabinetDrawArea (1, { 0, 0, 10, 10 }), { 0, 3.5f, 0, 6.5f });
}

TEST (CabinetDrawing, MicrophoneDrawAreas)
{
    struct Row { int microphone; bool offAxis, twoChannelProduct; R expected; };
    // The offset depends on the axis and on the product kind: the same microphone 0 starts at 12.5
    // on a one-channel product, 15 off axis on a two-channel product, and 0 on axis there.
    // Microphones 6 and 255 fall back to the whole area.
    const Row rows[] {
        { 0, false, false, { 12.5f, 10, 200, 110 } }, { 0, true, false, { 12.5f, 10, 200, 110 } },
        { 0, true, true, { 15, 10, 200, 110 } },      { 0, false, true, { 0, 10, 200, 110 } },
        { 1, false, false, { 0, 10, 200, 125 } },     { 1, true, true, { 0, 10, 200, 125 } },
        { 2, false, true, { 22.5f, 10, 200, 105 } },
        { 3, false, false, { 25, 2, 200, 125 } },     { 3, true, true, { 10, 2, 200, 125 } },
        { 4, true, false, { 10, 0, 200, 120 } },
        { 5, false, false, { 0, 15, 200, 120 } },     { 5, true, true, { 5, 15, 200, 120 } },
        { 5, false, true, { -12.5f, 15, 200, 120 } },
        { 6, false, false, area }, { 255, true, true, area },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.microphone) + (row.offAxis ? " off" : " on") + (row.twoChannelProduct ? " two" : " one"));
        expectNear (CabinetDrawing::getMicDrawArea (row.microphone, row.offAxis, row.twoChannelProduct, area), row.expected);
    }
}

TEST (CabinetDrawing, LiteDrawAreas)
{
    struct Row { int choice; R expected; };
    // Choices 8 and 9 are past the lite cabinet list and get the whole area. Choices 5 and 7 share
    // one rectangle, as do 2 and 4.
    const Row cabinets[] {
        { 0, { 40, 72.5f, 170, 55 } }, { 1, { 10, 60, 180, 60 } }, { 2, { 10, 60, 190, 60 } },
        { 4, { 10, 60, 190, 60 } }, { 5, { 25, 38.75f, 200, 92.5f } }, { 7, { 25, 38.75f, 200, 92.5f } },
        { 8, area }, { 9, area },
    };
    for (const auto& row : cabinets)
    {
        SCOPED_TRACE (row.choice);
        expectNear (CabinetDrawing::getLiteCabinetDrawArea (row.choice, area), row.expected);
    }

    struct MicRow { int choice; bool offAxis; R expected; };
    const MicRow microphones[] {
        { 0, true, { 75, 155, 200, 100 } }, { 0, false, { 65, 155, 200, 100 } },
        { 1, true, { 70, 160, 200, 100 } }, { 1, false, { 70, 160, 200, 100 } },
        { 2, true, { 75, 160, 200, 100 } }, { 2, false, { 70, 160, 200, 100 } },
        { 3, false, area },
    };
    for (const auto& row : microphones)
    {
        SCOPED_TRACE (juce::String (row.choice) + (row.offAxis ? " off" : " on"));
        expectNear (CabinetDrawing::getLiteMicDrawArea (row.choice, row.offAxis, area), row.expected);
    }
}

TEST (CabinetVisualLayout, AreasButtonAndFloorPerLayout)
{
    struct Row
    {
        const char* what;
        int channel; bool twoChannelLayout, twoChannelProduct, oneChannelProduct, onRight;
        int cabinet, microphone;
        juce::Rectangle<int> button; bool allowed;
        R drawArea, micArea;
    };
    // The button sits 20 pixels in from the chosen edge: 400 − 30 − 20 = 350 on the right, 20 on
    // the left. It is allowed only on a one-channel product or on channel two of a two-channel
    // product.
    const Row rows[] {
        { "one-channel product", 1, false, false, true, true, 21, 4,
          { 350, 10, 30, 30 }, true, { 110, 15, 180, 170 }, { 110, 83, 180, 102 } },
        { "two-channel, channel one", 1, true, true, false, true, 21, 4,
          { 350, 10, 30, 30 }, false, { 76.25f, 25, 288.75f, 150 }, { 76.25f, 85, 288.75f, 90 } },
        { "two-channel, channel two", 2, true, true, false, false, 21, 0,
          { 20, 10, 30, 30 }, true, { 76.25f, 25, 288.75f, 150 }, { 83.46875f, 92.5f, 288.75f, 82.5f } },
        { "no product", 1, false, false, false, true, 21, 6,
          { 350, 10, 30, 30 }, false, { 110, 15, 180, 170 }, { 110, 100, 180, 85 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        CabinetVisualLayout::Input in;
        in.width = 400; in.height = 200;
        in.cabinet = row.cabinet; in.microphone = row.microphone; in.offAxis = true;
        in.channel = row.channel; in.twoChannelLayout = row.twoChannelLayout;
        in.twoChannelProduct = row.twoChannelProduct; in.oneChannelProduct = row.oneChannelProduct;
        in.buttonOnRight = row.onRight;

        const auto layout = CabinetVisualLayout::compute (in);
        EXPECT_EQ (layout.buttonBounds, row.button);
        EXPECT_EQ (layout.buttonAllowed, row.allowed);
        expectNear (layout.drawArea, row.drawArea);
        expectNear (layout.cabinetArea, row.drawArea);   // cabinet 21 takes the whole area
        expectNear (layout.micArea, row.micArea);
        EXPECT_FALSE (layout.open2x12);
    }

    // In the one-channel layout the second line runs from (400, 150) at three quarters of the
    // height up to (200, 125). The two-channel layout has a single line ending at (400, 125).
    EXPECT_EQ (CabinetVisualLayout::floorLines (400, 200, false).size(), 2);
    EXPECT_EQ (CabinetVisualLayout::floorLines (400, 200, false)[1].getStart(), juce::Point<float> (400, 150));
    EXPECT_EQ (CabinetVisualLayout::floorLines (400, 200, false)[1].getEnd(), juce::Point<float> (200, 125));
    EXPECT_EQ (CabinetVisualLayout::floorLines (400, 200, true).size(), 1);
    EXPECT_EQ (CabinetVisualLayout::floorLines (400, 200, true)[0].getEnd(), juce::Point<float> (400, 125));
}

TEST (CabinetVisualLayout, OnlyTheOpenBacked2x12sNarrowTheirMask)
{
    for (int cabinet = 0; cabinet < 24; ++cabinet)
    {
        CabinetVisualLayout::Input in;
        in.width = 400; in.height = 200; in.cabinet = cabinet;
        const auto layout = CabinetVisualLayout::compute (in);
        const bool open = cabinet == 12 || cabinet == 13;
        EXPECT_EQ (layout.open2x12, open) << cabinet;
        EXPECT_EQ (layout.cabinetMaskArea.getPosition(), layout.cabinetArea.getPosition()) << cabinet;
        // Cabinets 12 and 13 get a mask 2.5 % narrower than the cabinet, at the same position.
        // Every other number, including 0, keeps mask and cabinet equal.
        EXPECT_NEAR (layout.cabinetMaskArea.getWidth(), layout.cabinetArea.getWidth() * (open ? 0.975f : 1.0f), 0.001f) << cabinet;
    }
}

TEST (CabinetVisualLayout, TinyAndEmptyBoundsGiveNoNegativeSizes)
{
    // Zero, tiny and small bounds, across both layouts (even cabinet numbers use the two-channel
    // one), must never yield a negative width or height in any rectangle.
    for (auto size : { std::pair { 0, 0 }, std::pair { 5, 3 }, std::pair { 60, 40 } })
        for (int cabinet : { 0, 1, 12, 15, 21 })
        {
            CabinetVisualLayout::Input in;
            in.width = size.first; in.height = size.second; in.cabinet = cabinet; in.twoChannelLayout = cabinet % 2 == 0;
            const auto layout = CabinetVisualLayout::compute (in);
            for (auto r : { layout.drawArea, layout.cabinetArea, layout.cabinetMaskArea, layout.micArea })
                EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << size.first << "x" << size.second << " cab " << cabinet;
        }
}
} // namespace cabinetDrawingTests
