/*
 * Tests the geometry of a channel strip. base splits a strip of given width and height into a
 * control area, a lower control area (full proportions only), a fader area, the fader, and solo
 * and mute buttons. cabStrip, master and room place their controls inside base's result, and
 * outlineAround frames a control rectangle. Expected rectangles are written as x, y, width,
 * height. A final sweep over tiny sizes checks that no rectangle gets a negative width or height.
 */
#include "cabsim/model/ChannelStripLayout.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace channelStripLayoutTests
{

namespace
{
    using R = juce::Rectangle<int>;
}

TEST (ChannelStripLayout, BaseSplitsControlsAndFaderAreaByProportions)
{
    // One row per strip size and mode; lower is compared only in full mode, since compact just
    // needs it empty.
    struct Row
    {
        const char* what;
        int w, h;
        bool full;
        int controlHeight;
        R control, lower, faderArea, fader, solo, mute;
    };
    // In the full 120 x 600 strip the fader area starts at y 172, right under the lower slice (130
    // + 42); compact has no lower slice and starts the fader area at 157 (52 + 105). With no
    // height every rectangle keeps its x and width but has zero height, and solo and mute shrink
    // to nothing at x 102.
    const Row rows[] {
        { "full", 120, 600, true, 135,
          { 8, 37, 104, 93 }, { 8, 130, 104, 42 }, { 0, 172, 120, 428 }, { 33, 182, 54, 408 },
          { 93, 326, 18, 18 }, { 93, 385, 18, 18 } },
        // The compact proportions cut no lower slice.
        { "compact", 120, 600, false, 105,
          { 18, 52, 84, 105 }, { 0, 0, 0, 0 }, { 0, 157, 120, 443 }, { 33, 168, 54, 421 },
          { 93, 316, 18, 18 }, { 93, 377, 18, 18 } },
        { "no height", 120, 0, true, 0,
          { 8, 0, 104, 0 }, { 8, 0, 104, 0 }, { 0, 0, 120, 0 }, { 33, 0, 54, 0 },
          { 102, 0, 0, 0 }, { 102, 0, 0, 0 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        const auto b = ChannelStripLayout::base (row.w, row.h, row.full);
        EXPECT_EQ (b.controlHeight, row.controlHeight);
        EXPECT_EQ (b.controlArea, row.control);
        // Compact mode pins no position for the lower area, only that it is empty.
        if (row.full)
            EXPECT_EQ (b.lowerControlArea, row.lower);
        else
            EXPECT_TRUE (b.lowerControlArea.isEmpty());
        EXPECT_EQ (b.faderArea, row.faderArea);
        EXPECT_EQ (b.fader, row.fader);
        EXPECT_EQ (b.solo, row.solo);
        EXPECT_EQ (b.mute, row.mute);
        // Solo sits above mute in one column.
        EXPECT_EQ (b.solo.getX(), b.mute.getX());
        EXPECT_LE (b.solo.getY(), b.mute.getY());
    }
}

TEST (ChannelStripLayout, DerivedStripsPlaceTheirControlsInsideTheControlArea)
{
    // Every derived layout below starts from one of these two 120 x 600 bases.
    const auto full = ChannelStripLayout::base (120, 600, true);
    const auto compact = ChannelStripLayout::base (120, 600, false);

    struct Row { const char* what; R got, expected; };
    // Full mode lays out cab, mic and eq side by side with a pan below; the compact one-channel
    // strip gets cab and mic only.
    const auto two = ChannelStripLayout::cabStrip (full, 120, true);
    const auto one = ChannelStripLayout::cabStrip (compact, 120, false);
    const auto masterFull = ChannelStripLayout::master (full, true);
    const auto masterCompact = ChannelStripLayout::master (compact, false);
    const auto roomFull = ChannelStripLayout::room (full, 600, true);
    const auto roomCompact = ChannelStripLayout::room (compact, 600, false);

    // In full mode cab, mic and eq share y 60 and height 47 at x 15, 49 and 83, and pan takes
    // base's lower slice (y 130, height 42). The widened outline grows 3 on each side and 4 above
    // and below, so 15,60,20,47 becomes 12,56,26,55; the narrow one grows only vertically.
    const Row rows[] {
        { "two-channel cab", two.cab, { 15, 60, 20, 47 } },
        { "two-channel mic", two.mic, { 49, 60, 20, 47 } },
        { "two-channel eq", two.eq, { 83, 60, 22, 47 } },
        { "two-channel pan", two.pan, { 13, 130, 94, 42 } },
        { "one-channel cab", one.cab, { 22, 70, 34, 69 } },
        { "one-channel mic", one.mic, { 64, 70, 34, 69 } },
        { "master eq, full", masterFull.eq, { 49, 60, 22, 47 } },
        { "master eq, compact", masterCompact.eq, { 46, 70, 28, 69 } },
        { "room selector, full", roomFull.roomSelector, { 8, 56, 104, 42 } },
        { "width selector, full", roomFull.widthSelector, { 8, 124, 104, 42 } },
        { "room selector, compact", roomCompact.roomSelector, { 18, 58, 84, 40 } },
        { "width selector, compact", roomCompact.widthSelector, { 18, 110, 84, 41 } },
        { "outline, widened", ChannelStripLayout::outlineAround ({ 15, 60, 20, 47 }, true), { 12, 56, 26, 55 } },
        { "outline, narrow", ChannelStripLayout::outlineAround ({ 15, 60, 20, 47 }, false), { 15, 56, 20, 55 } },
    };

    for (const auto& row : rows)
        EXPECT_EQ (row.got, row.expected) << row.what;

    // The compact one-channel strip places no eq or pan, so both stay empty.
    EXPECT_TRUE (one.eq.isEmpty());
    EXPECT_TRUE (one.pan.isEmpty());
}

TEST (ChannelStripLayout, NothingGoesNegativeOnTinyStrips)
{
    for (int w : { 0, 1, 7, 30 })
        for (int h : { 0, 1, 9, 40 })
            for (bool full : { true, false })
            {
                const auto b = ChannelStripLayout::base (w, h, full);
                // The derived layouts are built from the tiny base too, so whatever they subtract
                // from it is checked as well.
                const auto c = ChannelStripLayout::cabStrip (b, w, full);
                const auto m = ChannelStripLayout::master (b, full);
                const auto r = ChannelStripLayout::room (b, h, full);
                for (const auto& rect : { b.controlArea, b.lowerControlArea, b.faderArea, b.fader, b.solo, b.mute,
                                          c.cab, c.mic, c.eq, c.pan, m.eq, r.roomSelector, r.widthSelector })
                {
                    EXPECT_GE (rect.getWidth(), 0) << w << "x" << h;
                    EXPECT_GE (rect.getHeight(), 0) << w << "x" << h;
                }
            }
}
} // namespace channelStripLayoutTests
