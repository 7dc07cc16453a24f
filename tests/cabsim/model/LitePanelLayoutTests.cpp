#include "cabsim/model/LitePanelLayout.h"

#include <gtest/gtest.h>

namespace
{
    using I = juce::Rectangle<int>;
}

TEST (LitePanelLayout, PlacesEveryControlForPanelSizes)
{
    struct Row
    {
        int w, h;
        bool dice;
        I save, title, cabinet, microphone, offAxis, low, high, level, info;
        int top;
    };

    const Row rows[] = {
        // The panel as the main window shows it: room for everything.
        { 310, 700, true, { 209, 10, 46, 30 }, { 25, 7, 226, 36 }, { 55, 251, 200, 30 }, { 55, 301, 150, 30 },
          { 215, 301, 40, 30 }, { 65, 341, 90, 90 }, { 155, 341, 90, 90 }, { 0, 431, 310, 249 },
          { 264, 258, 15, 15 }, 231 },
        // A tall panel: the fader stops at 300.
        { 310, 1200, true, { 209, 10, 46, 30 }, { 25, 7, 226, 36 }, { 55, 416, 200, 30 }, { 55, 466, 150, 30 },
          { 215, 466, 40, 30 }, { 65, 506, 90, 90 }, { 155, 506, 90, 90 }, { 0, 596, 310, 300 },
          { 264, 423, 15, 15 }, 396 },
        // Tiny and without the dice: the rows run out of height, a row
        // without height centres its controls on its top, divisions
        // truncate toward zero.
        { 100, 100, false, { 55, 10, 15, 30 }, { 24, 7, 42, 36 }, { -50, 53, 200, 30 }, { -50, 85, 150, 30 },
          { 110, 85, 40, 30 }, { -40, 55, 90, 90 }, { 50, 55, 90, 90 }, { 0, 100, 100, 0 },
          { 159, 60, 15, 15 }, 33 },
        // Narrower than the margins: the title row keeps no width.
        { 30, 60, true, { 20, 10, 0, 30 }, { 22, 7, 0, 36 }, { -85, 35, 200, 30 }, { -85, 45, 150, 30 },
          { 75, 45, 40, 30 }, { -75, 15, 90, 90 }, { 15, 15, 90, 90 }, { 0, 60, 30, 0 },
          { 124, 42, 15, 15 }, 19 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.w) + " x " + juce::String (row.h));
        const auto r = LitePanelLayout::compute (row.w, row.h, row.dice);
        EXPECT_EQ (r.randomButton, I (row.w - 50, 10, 30, 30));
        EXPECT_EQ (r.saveButton, row.save);
        EXPECT_EQ (r.title, row.title);
        EXPECT_EQ (r.cabinetSelector, row.cabinet);
        EXPECT_EQ (r.microphoneSelector, row.microphone);
        EXPECT_EQ (r.offAxisButton, row.offAxis);
        EXPECT_EQ (r.lowKnob, row.low);
        EXPECT_EQ (r.highKnob, row.high);
        EXPECT_EQ (r.levelFader, row.level);
        EXPECT_EQ (r.infoButton, row.info);
        EXPECT_EQ (r.topAreaHeight, row.top);
    }
}

// The off-axis button grows to the right to what its caption needs on one
// line, from its 40 pixels up to 10 pixels before the panel's edge.
TEST (LitePanelLayout, TheOffAxisButtonGrowsToItsCaptionWithinThePanel)
{
    struct Row
    {
        int panelWidth;
        float captionWidth;
        int buttonWidth;
    };
    const Row rows[] = {
        { 310, 0.0f, 40 },      // nothing to show: the panel's own size
        { 310, 30.0f, 40 },     // 21 + 1 + 18 fits in 40
        { 310, 60.0f, 61 },     // 42 + 1 + 18
        { 310, 85.0f, 79 },     // 60 (59.5 rounded up) + 1 + 18
        { 310, 200.0f, 85 },    // 310 - (55 + 160) - 10
        { 200, 85.0f, 40 },     // no room beside the row: as it was
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.panelWidth) + " wide, caption " + juce::String (row.captionWidth));
        const auto r = LitePanelLayout::compute (row.panelWidth, 700, true, LitePanelLayout::offAxisWidthFor (row.captionWidth));
        EXPECT_EQ (r.offAxisButton, I ((row.panelWidth - 200) / 2 + 160, r.microphoneSelector.getY(), row.buttonWidth, 30));
        EXPECT_EQ (r.microphoneSelector.getWidth(), 150);
    }
}

TEST (LitePanelLayout, PictureAreasFollowTheWidthAndTheTopArea)
{
    // The cabinet stands at 0.15 W unless the top area is lower than that.
    const auto wide = LitePanelLayout::compute (310, 700, true);
    EXPECT_EQ (wide.cabinetArea, juce::Rectangle<float> (38.75f, 46.5f, 232.5f, 150.0f));
    EXPECT_EQ (wide.microphoneArea, juce::Rectangle<float> (38.75f, 162.75f, 232.5f, 75.0f));

    const auto low = LitePanelLayout::compute (310, 100, true);
    EXPECT_EQ (low.cabinetArea.getY(), 33.0f);
    EXPECT_EQ (low.microphoneArea.getY(), 33.0f + 116.25f);
}

TEST (LitePanelLayout, OnlyTheOpenBackNarrowsItsMask)
{
    const juce::Rectangle<float> rect { 10.0f, 20.0f, 200.0f, 100.0f };
    for (int cabinet = -1; cabinet <= 9; ++cabinet)
    {
        SCOPED_TRACE (cabinet);
        const auto expected = cabinet == 3 ? juce::Rectangle<float> (10.0f, 20.0f, 195.0f, 100.0f) : rect;
        EXPECT_EQ (LitePanelLayout::cabinetMaskRect (cabinet, rect), expected);
    }
}
