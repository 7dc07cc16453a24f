/*
 * Checks that besidePointer sets a tip beside the pointer, on the side away from the area's
 * centre, moves it into the area, and gives no place when none clears the pointer or the tip is
 * empty. Every tip it does return must not cover the pointer.
 */
#include "app/ui/model/TooltipPlacement.h"

#include <gtest/gtest.h>

TEST (TooltipPlacement, BesideThePointerAsTheFrameworkPlacesTipsAndNeverOnIt)
{
    using R = juce::Rectangle<int>;
    const R screen (0, 0, 1280, 1024);

    struct Case { const char* what; juce::Point<int> pointer; int w, h; R area; std::optional<R> tip; };
    // Worked offsets: upper left gives 100 + 24 = 124 and 100 + 6 = 106; lower right gives 1000 -
    // 165 - 12 = 823 and 900 - 25 - 6 = 869; at y 1010 the tip is pushed up to 1000 - 25 = 975.
    const Case cases[] = {
        { "upper left: right of and below",    { 100, 100 },  165, 25, screen, R (124, 106, 165, 25) },
        { "the very centre counts as upper left", { 640, 512 }, 165, 25, screen, R (664, 518, 165, 25) },
        { "lower right: left of and above",    { 1000, 900 }, 165, 25, screen, R (823, 869, 165, 25) },
        { "upper right",                       { 1000, 100 }, 165, 25, screen, R (823, 106, 165, 25) },
        { "kept inside the area",              { 700, 100 },  700, 25, screen, R (0, 106, 700, 25) },
        { "moved up into the area",            { 100, 1010 }, 165, 25, R (0, 0, 1280, 1000), R (124, 975, 165, 25) },
        { "an area with no place off the pointer", { 50, 20 }, 80, 25, R (0, 0, 100, 40), std::nullopt },
        { "no area known: right of and below", { 5000, 5000 }, 30, 25, R(), R (5024, 5006, 30, 25) },
        { "an empty tip",                      { 100, 100 }, 0, 25, screen, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto tip = TooltipPlacement::besidePointer (c.pointer, c.w, c.h, c.area);
        EXPECT_EQ (tip, c.tip);
        if (tip.has_value())
            EXPECT_FALSE (tip->contains (c.pointer));
    }
}
