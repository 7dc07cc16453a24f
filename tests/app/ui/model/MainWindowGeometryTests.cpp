#include "app/ui/model/MainWindowGeometry.h"

#include <gtest/gtest.h>

namespace
{
    using Limits = MainWindowGeometry::SizeLimits;

    const juce::Rectangle<int> bigArea { 0, 0, 3840, 2160 };
    const juce::Rectangle<int> fullHd { 0, 40, 1920, 1040 };
    const juce::Rectangle<int> small { 100, 50, 800, 600 };
}

TEST (MainWindowGeometry, SizeLimitsForEveryProductWithAndWithoutThePanelOnEachWorkArea)
{
    struct Case { int product; bool panel; juce::Rectangle<int> area; int minW, minH, maxW, maxH; };
    const Case cases[] = {
        // amplifiers: the setting makes no difference
        { 1,   true,  bigArea, 1250, 700, 2500, 1400 },
        { 1,   false, bigArea, 1250, 700, 2500, 1400 },
        { 16,  true,  bigArea, 1250, 700, 2500, 1400 },
        { 17,  false, bigArea, 1250, 700, 2500, 1400 },
        { 18,  true,  bigArea, 1250, 700, 2500, 1400 },
        { 32,  false, bigArea, 1250, 700, 2500, 1400 },
        { 48,  true,  bigArea, 1250, 700, 2500, 1400 },
        { 1,   true,  fullHd,  1250, 700, 1920, 1040 },
        { 48,  false, small,    800, 600,  800,  600 },
        // the board
        { 90,  true,  bigArea,  900, 700, 1800, 1400 },
        { 90,  false, fullHd,   900, 700, 1800, 1040 },
        { 90,  true,  small,    800, 600,  800,  600 },
        // cabinet simulators: the panel adds 250 to both widths
        { 128, true,  bigArea,  950, 693, 2130, 1520 },
        { 128, false, bigArea,  700, 693, 1880, 1520 },
        { 128, true,  fullHd,   950, 693, 1920, 1040 },
        { 128, false, small,    700, 600,  800,  600 },
        { 144, true,  bigArea,  775, 693, 2130, 1520 },
        { 144, false, bigArea,  525, 693, 1880, 1520 },
        { 144, false, fullHd,   525, 693, 1880, 1040 },
        { 144, true,  small,    775, 600,  800,  600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.product) + (c.panel ? " with panel on " : " without panel on ")
                      + c.area.toString());
        const auto limits = MainWindowGeometry::sizeLimitsFor (c.product, c.panel, c.area, Limits{});
        EXPECT_TRUE (MainWindowGeometry::hasOwnLimits (c.product));
        EXPECT_EQ (limits.minWidth, c.minW);
        EXPECT_EQ (limits.minHeight, c.minH);
        EXPECT_EQ (limits.maxWidth, c.maxW);
        EXPECT_EQ (limits.maxHeight, c.maxH);
        EXPECT_EQ (limits.workArea, c.area);
    }
}

TEST (MainWindowGeometry, UnknownProductsKeepTheLastLimitsButTakeTheWorkArea)
{
    const auto amp = MainWindowGeometry::sizeLimitsFor (1, true, fullHd, Limits{});

    for (int product : { 0, 2, 112, 114, 255 })
    {
        SCOPED_TRACE (product);
        EXPECT_FALSE (MainWindowGeometry::hasOwnLimits (product));
        const auto kept = MainWindowGeometry::sizeLimitsFor (product, true, small, amp);
        EXPECT_EQ (kept.minWidth, amp.minWidth);
        EXPECT_EQ (kept.maxWidth, amp.maxWidth);
        EXPECT_EQ (kept.minHeight, amp.minHeight);
        EXPECT_EQ (kept.maxHeight, amp.maxHeight);
        EXPECT_EQ (kept.workArea, small);
    }
}

TEST (MainWindowGeometry, PatchesPanelChangesTheWidthOnlyWhenItsStateChanges)
{
    // The ratio after the request is the product's, with or without the
    // panel (for 128: 950:693 and 700:693).
    struct Case { int width, height; bool shownNow; bool show; int expected; };
    const Case cases[] = {
        { 700, 693, false, true,  950 },
        { 950, 693, true,  false, 700 },
        { 950, 693, true,  true,  950 },   // a repeated "show" must not widen again
        { 700, 693, false, false, 700 },   // a repeated "hide" must not narrow again
        // A window the user made larger keeps the product's ratio: the
        // panel's part grows with it.
        { 1000, 990, false, true, 1357 },
        { 1357, 990, true, false, 1000 },
        // In a tile of another shape the width asked for is the height's at
        // the ratio, not the tile's width with the panel added.
        { 955, 1040, false, true, 1426 },
    };
    for (const auto& c : cases)
    {
        const juce::Point<int> ratio (c.show ? 950 : 700, 693);
        EXPECT_EQ (MainWindowGeometry::widthForPatchesPanel (c.width, c.height, ratio, c.shownNow, c.show), c.expected)
            << c.width << " x " << c.height << " " << c.shownNow << " " << c.show;
    }

    // Toggling many times with the state carried along returns to the start.
    int width = 525;
    bool shown = false;
    for (int i = 0; i < 9; ++i)
    {
        const bool request = (i % 3) != 0;   // show, show, hide, show, show, hide ...
        width = MainWindowGeometry::widthForPatchesPanel (width, 693, { request ? 775 : 525, 693 }, shown, request);
        shown = request;
    }
    EXPECT_EQ (width, shown ? 775 : 525);
}

TEST (MainWindowGeometry, InitialBoundsSitBelowTheCentre)
{
    const auto bounds = MainWindowGeometry::initialBounds ({ 0, 0, 1920, 1080 });
    EXPECT_EQ (bounds, juce::Rectangle<int> (335, 205, 1250, 700));

    const auto second = MainWindowGeometry::initialBounds ({ 1920, 0, 1280, 1024 });
    EXPECT_EQ (second.getCentre(), juce::Point<int> (1920 + 640, 512 + 15));
}

// The resize corner's sizes, in the client's pixels: the limits, the locked
// ratio (led by the edge that moved most) and the whole frame on the work
// area, a size beyond it brought back along the ratio.
TEST (MainWindowGeometry, ACornerDragKeepsTheLimitsTheRatioAndTheScreen)
{
    using G = MainWindowGeometry;
    const juce::Rectangle<int> screen { 0, 0, 1280, 1024 };
    const juce::BorderSize<int> titleBar { 25, 0, 0, 0 };
    const G::SizeLimits cabinet { 700, 693, 1880, 1520, screen };
    const G::SizeLimits board { 900, 700, 1280, 1024, screen };
    const G::SizeLimits amplifier { 1250, 700, 1280, 1024, screen };
    const G::Edges corner { false, false, true, true }, leftEdge { false, true, false, false },
                   bottomEdge { false, false, true, false };

    struct Case { const char* what; juce::Rectangle<int> asked, before; G::SizeLimits limits; juce::Point<int> ratio;
                  G::Edges moving; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { "20 px wider at the ratio", { 100, 100, 720, 693 }, { 100, 100, 700, 693 }, cabinet, { 700, 693 }, corner,
          { 100, 100, 720, 713 } },
        { "mostly down: the height leads", { 100, 100, 705, 800 }, { 100, 100, 700, 693 }, cabinet, { 700, 693 }, corner,
          { 100, 100, 808, 800 } },
        { "below the minimum", { 100, 100, 600, 600 }, { 100, 100, 700, 693 }, cabinet, { 700, 693 }, corner,
          { 100, 100, 700, 693 } },
        { "sideways past the right edge", { 100, 100, 1300, 720 }, { 100, 100, 900, 700 }, board, { 900, 700 }, corner,
          { 100, 100, 1180, 918 } },
        { "sideways, the bottom edge near", { 100, 300, 1300, 720 }, { 100, 300, 900, 700 }, board, { 900, 700 }, corner,
          { 100, 300, 931, 724 } },
        { "the left edge: the right one stays", { 50, 100, 750, 693 }, { 100, 100, 700, 693 }, cabinet, { 700, 693 }, leftEdge,
          { 50, 100, 750, 742 } },
        { "the bottom edge: the width follows", { 100, 100, 700, 793 }, { 100, 100, 700, 693 }, cabinet, { 700, 693 }, bottomEdge,
          { 100, 100, 801, 793 } },
        { "no ratio: any size inside the limits", { 10, 40, 1260, 1000 }, { 10, 40, 1250, 700 }, amplifier, {}, corner,
          { 10, 40, 1260, 984 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (G::fitClient (c.asked, c.before, c.limits, c.ratio, titleBar, screen, c.moving), c.expected) << c.what;
}

TEST (MainWindowGeometry, AWindowIsKeptInsideTheWorkAreaWithItsFrame)
{
    const juce::Rectangle<int> area { 0, 0, 1280, 1024 };
    const juce::BorderSize<int> frame { 25, 2, 2, 2 };
    struct Case { juce::Rectangle<int> client, expected; };
    const Case cases[] = {
        { { 100, 100, 900, 700 }, { 100, 100, 900, 700 } },      // inside already
        { { 900, 100, 900, 700 }, { 378, 100, 900, 700 } },      // past the right edge
        { { 10, 0, 500, 400 }, { 10, 25, 500, 400 } },           // its title bar above the screen
        { { 50, 50, 2000, 1200 }, { 2, 25, 1276, 997 } },        // larger than the area
    };
    for (const auto& c : cases)
        EXPECT_EQ (MainWindowGeometry::keptInside (c.client, frame, area), c.expected) << c.client.toString();

    EXPECT_EQ (MainWindowGeometry::keptInside ({ 900, 100, 900, 700 }, frame, {}), juce::Rectangle<int> (900, 100, 900, 700));
}

TEST (MainWindowGeometry, OpeningBoundsAreTheStoredWindowStateOrTheInitialPlace)
{
    const juce::Rectangle<int> display { 0, 0, 1920, 1080 };
    const auto initial = MainWindowGeometry::initialBounds (display);

    struct Case { const char* stored; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { "",                                 initial },
        { "100 200 1250 700",                 { 100, 200, 1250, 700 } },
        { "  2000 40   1400 800 ",            { 2000, 40, 1400, 800 } },   // on a second display
        { "fs 1920 0 1280 1024",              { 1920, 0, 1280, 1024 } },   // full screen there
        { "2000 40 1400 800 frame 37 5 5 5",  { 2000, 40, 1400, 800 } },   // with the frame the framework notes
        { "fs",                               initial },
        { "100 200 1250",                     initial },
        { "100 200 0 700",                    initial },                   // empty
        { "fs 100 200 1250 -5",               initial },
        { "left of the screen",               initial },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MainWindowGeometry::openingBounds (display, c.stored), c.expected) << c.stored;
}
