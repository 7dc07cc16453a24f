#include "app/ui/model/MainComponentLayout.h"
#include "app/ui/model/NotConnectedLayout.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace mainComponentLayoutTests
{

namespace
{
    using R = juce::Rectangle<int>;

    MainComponentLayout::Result layout (int w, int h, bool cabSim, bool patches, bool lite)
    {
        MainComponentLayout::Inputs in;
        in.width = w;
        in.height = h;
        in.cabSimFamily = cabSim;
        in.patchesPanelVisible = patches;
        in.liteViewVisible = lite;
        return MainComponentLayout::compute (in);
    }
}

TEST (MainComponentLayout, AmplifierWithAndWithoutTheRightHandStrip)
{
    auto r = layout (1250, 700, false, false, false);
    EXPECT_EQ (r.topBar, R (0, 0, 1250, 50));
    EXPECT_EQ (r.views, R (0, 50, 1250, 650));
    EXPECT_EQ (r.ampPanel, R (0, 50, 1250, 214));      // 650 * 0.33 = 214.5
    EXPECT_EQ (r.effects, R (0, 264, 1250, 436));
    EXPECT_TRUE (r.patchesPanel.isEmpty());
    EXPECT_TRUE (r.liteView.isEmpty());

    r = layout (1250, 700, false, true, true);          // product 18 with the library shown
    EXPECT_EQ (r.topBar, R (0, 0, 1250, 50));           // the bar spans the whole width
    EXPECT_EQ (r.patchesPanel, R (940, 50, 310, 650));
    EXPECT_TRUE (r.liteView.isEmpty());
    EXPECT_TRUE (r.hideLiteView);
    EXPECT_EQ (r.views, R (0, 50, 940, 650));

    r = layout (1250, 700, false, false, true);         // product 18, compact panel
    EXPECT_EQ (r.liteView, R (940, 50, 310, 650));
    EXPECT_FALSE (r.hideLiteView);
    EXPECT_EQ (r.ampPanel.getWidth(), 940);
}

// The community page (a window of its own over the main window) never covers
// the resize corner at the bottom right: it stops above it where it reaches
// it, and keeps the views' place where something else stands there.
TEST (MainComponentLayout, CommunityPageLeavesTheResizeCornerFree)
{
    struct Case { int w, h; bool patches; R views, community; };
    const Case cases[] = {
        { 1250, 700, false, R (0, 50, 1250, 650), R (0, 50, 1250, 632) },   // the page runs to the corner
        { 1250, 700, true, R (0, 50, 940, 650), R (0, 50, 940, 650) },      // the library holds the corner
        { 1250, 60, false, R (0, 50, 1250, 10), R (0, 50, 1250, 0) },       // less height than the corner
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h) + (c.patches ? " with the library" : ""));
        const auto r = layout (c.w, c.h, false, c.patches, false);
        EXPECT_EQ (r.views, c.views);
        EXPECT_EQ (r.community, c.community);
        const R corner (c.w - MainComponentLayout::resizeCornerSize, c.h - MainComponentLayout::resizeCornerSize,
                        MainComponentLayout::resizeCornerSize, MainComponentLayout::resizeCornerSize);
        EXPECT_FALSE (r.community.intersects (corner));
    }
}

TEST (MainComponentLayout, CabinetFamilyBarStopsAtTheStrip)
{
    auto r = layout (950, 693, true, true, false);
    EXPECT_EQ (r.patchesPanel, R (700, 0, 250, 693));   // full height, 250 wide
    EXPECT_EQ (r.topBar, R (0, 0, 700, 50));
    EXPECT_EQ (r.views, R (0, 50, 700, 643));

    r = layout (700, 693, true, false, false);
    EXPECT_EQ (r.topBar, R (0, 0, 700, 50));
    EXPECT_EQ (r.views, R (0, 50, 700, 643));
}

TEST (MainComponentLayout, TinySizesNeverGoNegative)
{
    auto r = layout (200, 30, false, true, false);       // lower than the bar
    EXPECT_EQ (r.topBar, R (0, 0, 200, 30));
    EXPECT_EQ (r.views.getHeight(), 0);
    EXPECT_EQ (r.patchesPanel, R (0, 30, 200, 0));       // the strip takes what is left
    EXPECT_EQ (r.views.getWidth(), 0);
    EXPECT_EQ (r.effects.getHeight(), 0);

    r = layout (0, 0, true, true, false);
    EXPECT_TRUE (r.views.isEmpty());
    EXPECT_GE (r.effects.getHeight(), 0);
}

TEST (NotConnectedLayout, BoxesFollowTheParentBounds)
{
    const auto r = NotConnectedLayout::compute ({ 0, 0, 1250, 700 });
    EXPECT_FLOAT_EQ (r.usbBox.getWidth(), 337.5f);
    EXPECT_FLOAT_EQ (r.usbBox.getX(), 625.0f - 168.75f);
    EXPECT_FLOAT_EQ (r.usbBox.getHeight(), 283.5f);
    EXPECT_EQ (r.breakBox, juce::Rectangle<float> (625 - 208, 175, 416, 175));
    // lower half: f = 350 from y 350; label 52 high; logo 67; button from the rest
    EXPECT_EQ (r.messageLabel, R (250, 350, 750, 52));
    EXPECT_EQ (r.logoBox, juce::Rectangle<float> (0, 402, 1250, 67));
    EXPECT_EQ (r.troubleshootButton, R (406, 350 + 52 + 67 + 39 + 15, 1250 - 812, 75 - 30));

    // The parent's origin moves every box.
    const auto moved = NotConnectedLayout::compute ({ 10, 20, 1250, 700 });
    EXPECT_EQ (moved.messageLabel, r.messageLabel.translated (10, 20));
    EXPECT_EQ (moved.troubleshootButton, r.troubleshootButton.translated (10, 20));

    // Nothing negative on a parent of no size.
    const auto none = NotConnectedLayout::compute ({ 0, 0, 0, 0 });
    EXPECT_GE (none.troubleshootButton.getWidth(), 0);
    EXPECT_GE (none.troubleshootButton.getHeight(), 0);
    EXPECT_GE (none.messageLabel.getHeight(), 0);
}

TEST (NotConnectedLayout, ShapesSurviveAnEmptyBox)
{
    juce::Path shape;
    shape.addRectangle (0.0f, 0.0f, 20.0f, 10.0f);

    NotConnectedLayout::fitInto (shape, { 100.0f, 100.0f, 100.0f, 100.0f });
    EXPECT_EQ (shape.getBounds(), juce::Rectangle<float> (100.0f, 125.0f, 100.0f, 50.0f));

    // A layout at size 0 must not collapse the shape for good: it is
    // transformed in place and later layouts start from what is left.
    NotConnectedLayout::fitInto (shape, {});
    NotConnectedLayout::fitInto (shape, { 0.0f, 0.0f, 40.0f, 40.0f });
    EXPECT_EQ (shape.getBounds(), juce::Rectangle<float> (0.0f, 10.0f, 40.0f, 20.0f));
}
} // namespace mainComponentLayoutTests

// A size that breaks the locked ratio: everything is laid out at the ratio,
// as large as fits, centred; a pixel of rounding uses the whole size.
TEST (MainComponentLayout, ASizeBreakingTheLockedRatioLaysOutAtTheRatioCentred)
{
    struct Case { juce::Rectangle<int> bounds; juce::Point<int> ratio; juce::Rectangle<int> expected; };
    const Case cases[] = {
        { { 0, 0, 1500, 1000 }, { 900, 700 }, { 107, 0, 1286, 1000 } },
        { { 0, 0, 900, 1000 }, { 900, 700 }, { 0, 150, 900, 700 } },
        { { 0, 0, 700, 693 }, { 700, 693 }, { 0, 0, 700, 693 } },
        { { 0, 0, 701, 693 }, { 700, 693 }, { 0, 0, 701, 693 } },        // rounding
        { { 0, 0, 1500, 1000 }, {}, { 0, 0, 1500, 1000 } },               // no ratio locked
        { { 0, 0, 0, 0 }, { 900, 700 }, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MainComponentLayout::contentArea (c.bounds, c.ratio), c.expected) << c.bounds.toString();

    MainComponentLayout::Inputs in;
    in.width = 1920;
    in.height = 1040;
    in.cabSimFamily = true;
    in.patchesPanelVisible = true;
    in.lockedRatio = { 950, 693 };
    const auto r = MainComponentLayout::compute (in);
    EXPECT_EQ (r.content.getHeight(), 1040);
    EXPECT_EQ (r.content.getCentreX(), 960);
    EXPECT_EQ (r.patchesPanel, juce::Rectangle<int> (r.content.getRight() - 250, 0, 250, 1040));
    EXPECT_EQ (r.topBar, juce::Rectangle<int> (r.content.getX(), 0, r.content.getWidth() - 250, 50));
    EXPECT_EQ (r.views, juce::Rectangle<int> (r.content.getX(), 50, r.content.getWidth() - 250, 990));
}
