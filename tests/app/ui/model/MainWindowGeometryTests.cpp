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
    struct Case { int width; bool shownNow; bool show; int expected; };
    const Case cases[] = {
        { 700, false, true,  950 },
        { 950, true,  false, 700 },
        { 950, true,  true,  950 },   // a repeated "show" must not widen again
        { 700, false, false, 700 },   // a repeated "hide" must not narrow again
    };
    for (const auto& c : cases)
        EXPECT_EQ (MainWindowGeometry::widthForPatchesPanel (c.width, c.shownNow, c.show), c.expected)
            << c.width << " " << c.shownNow << " " << c.show;

    // Toggling many times with the state carried along returns to the start.
    int width = 525;
    bool shown = false;
    for (int i = 0; i < 9; ++i)
    {
        const bool request = (i % 3) != 0;   // show, show, hide, show, show, hide ...
        width = MainWindowGeometry::widthForPatchesPanel (width, shown, request);
        shown = request;
    }
    EXPECT_EQ (width, shown ? 775 : 525);
}

TEST (MainWindowGeometry, AspectRatioIncludesTheFrameAndInitialBoundsSitBelowCentre)
{
    EXPECT_DOUBLE_EQ (MainWindowGeometry::aspectRatio (525, 693, 0, 0), 525.0 / 693.0);
    EXPECT_DOUBLE_EQ (MainWindowGeometry::aspectRatio (525, 693, 10, 37), 535.0 / 730.0);
    EXPECT_EQ (MainWindowGeometry::aspectRatio (100, 0, 0, 0), 0.0);   // no ratio rather than a division by zero

    const auto bounds = MainWindowGeometry::initialBounds ({ 0, 0, 1920, 1080 });
    EXPECT_EQ (bounds, juce::Rectangle<int> (335, 205, 1250, 700));

    const auto second = MainWindowGeometry::initialBounds ({ 1920, 0, 1280, 1024 });
    EXPECT_EQ (second.getCentre(), juce::Point<int> (1920 + 640, 512 + 15));
}

TEST (MainWindowGeometry, ASizeKeepsARatioWithinThePixelOfRounding)
{
    struct Case { int width, height, frameLeftRight, frameTopBottom; double ratio; bool keeps; };
    const Case cases[] = {
        { 900, 700, 0, 0, 900.0 / 700.0, true },
        { 1157, 900, 0, 0, 900.0 / 700.0, true },      // 1157.14 rounded
        { 1280, 996, 0, 0, 900.0 / 700.0, true },
        { 1500, 1000, 0, 0, 900.0 / 700.0, false },
        { 1160, 900, 0, 0, 900.0 / 700.0, false },     // two pixels off
        { 900, 663, 10, 37, 910.0 / 700.0, true },     // the frame counts in the ratio
        { 900, 700, 10, 37, 910.0 / 700.0, false },
        { 1500, 1000, 0, 0, 0.0, true },               // no ratio locked
        { 0, 0, 0, 0, 1.3, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MainWindowGeometry::keepsRatio (c.width, c.height, c.frameLeftRight, c.frameTopBottom, c.ratio), c.keeps)
            << c.width << " x " << c.height << " + " << c.frameLeftRight << ", " << c.frameTopBottom << " at " << c.ratio;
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
