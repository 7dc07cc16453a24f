/*
 * Checks KnobGeometry's pure layout helpers against a travel of -2.5 to 2.5 radians: frame turns a
 * bounding box, a value and a name flag into areas, radii, centre and pointer angle, and the
 * valueArcs, markerArcs and panArcs helpers turn an angle into plain and accented arc spans for
 * drawing. panTickFoot then takes a computed frame, so the arc and tick tests rely on frame's
 * results as well.
 */
#include "widgets/model/KnobGeometry.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace knobGeometryTests
{

namespace
{
    // The travel is symmetric about zero, so a value of 0.5 lands at angle 0 and 1.0 at the end,
    // 2.5.
    constexpr float start = -2.5f;
    constexpr float end = 2.5f;
}

TEST (KnobGeometry, FrameLeavesAMarginAndANameStrip)
{
    // Box 100 x 120 at the origin: a 10-pixel margin on each side leaves 80 x 100, and the outer
    // radius is half the smaller side, 80 / 2 = 40.
    const auto plain = KnobGeometry::frame (0, 0, 100, 120, 0.5f, start, end, false);
    EXPECT_EQ (plain.knobArea, juce::Rectangle<float> (10, 10, 80, 100));
    EXPECT_TRUE (plain.nameArea.isEmpty());
    EXPECT_FLOAT_EQ (plain.outerRadius, 40.0f);
    EXPECT_FLOAT_EQ (plain.innerRadius, 31.0f);
    EXPECT_EQ (plain.centre, juce::Point<float> (50, 60));
    EXPECT_FLOAT_EQ (plain.angle, 0.0f);

    // With a name, a 15-high strip comes off the bottom of the 100-high inner area, leaving the
    // knob 85 and putting the strip's top at 15 + 85 = 100.
    const auto named = KnobGeometry::frame (5, 5, 100, 120, 1.0f, start, end, true);
    EXPECT_EQ (named.nameArea, juce::Rectangle<float> (15, 100, 80, 15));
    EXPECT_EQ (named.knobArea, juce::Rectangle<float> (15, 15, 80, 85));
    EXPECT_FLOAT_EQ (named.angle, end);

    // Too small for its margins: nothing negative comes out.
    const auto tiny = KnobGeometry::frame (0, 0, 12, 8, 0.0f, start, end, true);
    EXPECT_FLOAT_EQ (tiny.outerRadius, 0.0f);
    EXPECT_FLOAT_EQ (tiny.innerRadius, 0.0f);
    EXPECT_FLOAT_EQ (tiny.nameArea.getHeight(), 0.0f);
}

TEST (KnobGeometry, ValueArcsSplitAtTheAngle)
{
    // The first arc runs from the travel's end back to the angle and is plain; the second runs
    // from the start to the angle and is the accent. The last flag swaps which of the two is
    // accented.
    const auto arcs = KnobGeometry::valueArcs (start, end, 1.0f, false);
    ASSERT_EQ (arcs.size(), 2u);
    EXPECT_FLOAT_EQ (arcs[0].from, end);   EXPECT_FLOAT_EQ (arcs[0].to, 1.0f); EXPECT_FALSE (arcs[0].accent);
    EXPECT_FLOAT_EQ (arcs[1].from, start); EXPECT_FLOAT_EQ (arcs[1].to, 1.0f); EXPECT_TRUE (arcs[1].accent);

    const auto swapped = KnobGeometry::valueArcs (start, end, 1.0f, true);
    EXPECT_TRUE (swapped[0].accent);
    EXPECT_FALSE (swapped[1].accent);
}

TEST (KnobGeometry, MarkerStaysWithinTheTravel)
{
    struct Case { float angle; float a1; float a2; };
    // The accented third arc spans 0.1 rad either side of the angle, cut off where it would pass
    // the start or the end; the two plain arcs end at that span's edges.
    const Case cases[] = {
        { start, start, start + 0.1f },     // at the minimum: 0.1 rad past the start only
        { 0.0f, -0.1f, 0.1f },
        { end, end - 0.1f, end },
    };
    for (const auto& c : cases)
    {
        const auto arcs = KnobGeometry::markerArcs (start, end, c.angle);
        ASSERT_EQ (arcs.size(), 3u);
        EXPECT_FLOAT_EQ (arcs[0].to, c.a1);
        EXPECT_FLOAT_EQ (arcs[1].to, c.a2);
        EXPECT_FLOAT_EQ (arcs[2].from, c.a1);
        EXPECT_FLOAT_EQ (arcs[2].to, c.a2);
        EXPECT_TRUE (arcs[2].accent);
        EXPECT_FALSE (arcs[0].accent || arcs[1].accent);
    }
}

TEST (KnobGeometry, PanArcsRunFromTheMiddle)
{
    // The first plain arc ends at the lower of 0 and the angle, the second at the higher, and the
    // accent runs from the middle, 0, to the angle.
    const auto left = KnobGeometry::panArcs (start, end, -1.0f);
    EXPECT_FLOAT_EQ (left[0].to, -1.0f);
    EXPECT_FLOAT_EQ (left[1].to, 0.0f);
    EXPECT_FLOAT_EQ (left[2].from, 0.0f);
    EXPECT_FLOAT_EQ (left[2].to, -1.0f);

    const auto right = KnobGeometry::panArcs (start, end, 1.5f);
    EXPECT_FLOAT_EQ (right[0].to, 0.0f);
    EXPECT_FLOAT_EQ (right[1].to, 1.5f);

    const auto centre = KnobGeometry::panArcs (start, end, 0.0f);
    EXPECT_FLOAT_EQ (centre[2].from, centre[2].to);   // no red at the centre

    // Symmetric travel: the tick stands at twelve o'clock on the outer ring.
    const auto f = KnobGeometry::frame (0, 0, 100, 100, 0.5f, start, end, false);
    // Centre (50, 50) and outer radius 40 put the foot straight up at y 50 - 40 = 10.
    const auto foot = KnobGeometry::panTickFoot (f, start, end);
    EXPECT_NEAR (foot.x, 50.0f, 1e-4);
    EXPECT_NEAR (foot.y, 10.0f, 1e-4);
}
} // namespace knobGeometryTests
