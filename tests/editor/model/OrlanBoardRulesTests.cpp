#include "editor/model/OrlanBoardRules.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace orlanBoardRulesTests
{

using Rules = OrlanBoardRules;

namespace
{
    using R = juce::Rectangle<int>;
}

TEST (OrlanBoardRules, ControlsStandForTheirPatchParameters)
{
    EXPECT_EQ (Rules::toAllParameter, 0);
    const int usb[] { 1, 2, 3, 4 }, pairs[] { 5, 6, 7 }, lower[] { 8, 9, 10 };
    for (int i = 0; i < Rules::usbInCount; ++i)
        EXPECT_EQ (Rules::usbInParameter (i), usb[i]) << i;
    for (int k = 0; k < Rules::pairCount; ++k)
    {
        EXPECT_EQ (Rules::pairParameter (k), pairs[k]) << k;
        EXPECT_EQ (Rules::lowerBalancedParameter (k), lower[k]) << k;
    }
    for (int k = 0; k < Rules::knobCount; ++k)
        EXPECT_EQ (Rules::knobParameter (k), 11 + k) << k;
}

TEST (OrlanBoardRules, KnobLevelsBecomeBytesHeldToTheirRange)
{
    const std::pair<double, int> cases[] {
        { -243.0, 0 }, { -242.0, 1 }, { -1.0, 242 }, { 0.0, 243 }, { 1.0, 244 }, { 11.0, 254 }, { 12.0, 255 },
        { -300.0, 0 }, { 40.0, 255 }, { -0.4, 243 }, { 0.6, 244 },
    };
    for (const auto& [value, byte] : cases)
        EXPECT_EQ (Rules::knobByte (value), byte) << value;
}

// The view below the top bar at the board window's smallest size (900 x 700),
// where it is the reference drawing itself, its largest (1800 x 1400) and one
// between them.
TEST (OrlanBoardRules, LayoutAtTheBoardWindowSizes)
{
    struct Case
    {
        int width, height;
        R knob1, knob6, knob7, knob10, pairLeft1, pairRight3, toAll, usb1, usb4, lower1, lower3;
        int textBoxWidth, textBoxHeight;
    };
    const Case cases[] {
        { 900, 650,
          { 74, 148, 110, 78 }, { 574, 148, 110, 78 }, { 74, 423, 110, 78 }, { 374, 423, 110, 78 },
          { 103, 93, 52, 40 }, { 603, 93, 52, 40 }, { 156, 254, 52, 40 }, { 103, 354, 52, 40 },
          { 403, 354, 52, 40 }, { 203, 539, 52, 40 }, { 603, 539, 52, 40 },
          99, 20 },
        // Wider than the reference drawing: the picture is fitted by its
        // height (2.1111 times its reference size) and centred across, and
        // the controls go with it, sized by the area it stands for.
        { 1800, 1350,
          { 106, 301, 232, 166 }, { 1162, 301, 232, 166 }, { 106, 881, 232, 166 }, { 740, 881, 232, 166 },
          { 167, 185, 111, 85 }, { 1223, 185, 111, 85 }, { 279, 525, 111, 85 }, { 167, 736, 111, 85 },
          { 801, 736, 111, 85 }, { 378, 1127, 111, 85 }, { 1223, 1127, 111, 85 },
          209, 43 },
        // 1260 x 950: the picture 1.4762 times its reference size; "TO ALL"
        // keeps its place beside the first column at that scale too.
        { 1260, 950,
          { 75, 213, 162, 116 }, { 813, 213, 162, 116 }, { 75, 619, 162, 116 }, { 518, 619, 162, 116 },
          { 118, 133, 77, 59 }, { 856, 133, 77, 59 }, { 196, 371, 77, 59 }, { 118, 518, 77, 59 },
          { 561, 518, 77, 59 }, { 266, 791, 77, 59 }, { 856, 791, 77, 59 },
          146, 30 },
    };

    for (const auto& c : cases)
    {
        const auto l = Rules::layout (c.width, c.height);
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        EXPECT_EQ (l.knobs[0], c.knob1);
        EXPECT_EQ (l.knobs[5], c.knob6);
        EXPECT_EQ (l.knobs[6], c.knob7);
        EXPECT_EQ (l.knobs[9], c.knob10);
        EXPECT_TRUE (l.knobs[10].isEmpty());
        EXPECT_TRUE (l.knobs[11].isEmpty());
        EXPECT_EQ (l.balancedLeft[0], c.pairLeft1);
        EXPECT_EQ (l.balancedRight[2], c.pairRight3);
        EXPECT_EQ (l.toAll, c.toAll);
        EXPECT_EQ (l.usbIn[0], c.usb1);
        EXPECT_EQ (l.usbIn[3], c.usb4);
        EXPECT_EQ (l.balancedLower[0], c.lower1);
        EXPECT_EQ (l.balancedLower[2], c.lower3);
        EXPECT_EQ (l.knobTextBoxWidth, c.textBoxWidth);
        EXPECT_EQ (l.knobTextBoxHeight, c.textBoxHeight);
    }
}

TEST (OrlanBoardRules, RowsAndColumnsLineUp)
{
    const auto l = Rules::layout (1260, 950);
    for (int k = 0; k < 6; ++k)
    {
        const auto column = l.knobs[(size_t) k].getCentreX();
        EXPECT_EQ (l.knobs[(size_t) k].getY(), l.knobs[0].getY()) << k;
        EXPECT_EQ ((k % 2 == 0 ? l.balancedLeft : l.balancedRight)[(size_t) k / 2].getCentreX(), column) << k;
        if (k < 4)
        {
            EXPECT_EQ (l.knobs[(size_t) (6 + k)].getCentreX(), column) << k;
            EXPECT_EQ (l.usbIn[(size_t) k].getCentreX(), column) << k;
        }
        if (k % 2 == 1)
        {
            EXPECT_EQ (l.balancedLower[(size_t) k / 2].getCentreX(), column) << k;
        }
    }
}

TEST (OrlanBoardRules, PictureFitsCentredInsideTheMargins)
{
    struct Case { int width, height; juce::Rectangle<float> picture; };
    const Case cases[] {
        // Height decides: 630 / 756 of the picture, centred across.
        { 900, 650, { 10.0f + (880.0f - 911.0f * 630.0f / 756.0f) / 2.0f, 10.0f, 911.0f * 630.0f / 756.0f, 630.0f } },
        // Width decides: a tall view centres it down.
        { 931, 1200, { 10.0f, 10.0f + (1180.0f - 756.0f) / 2.0f, 911.0f, 756.0f } },
    };
    for (const auto& c : cases)
    {
        const auto p = Rules::layout (c.width, c.height).picture;
        EXPECT_NEAR (p.getX(), c.picture.getX(), 0.01f) << c.width;
        EXPECT_NEAR (p.getY(), c.picture.getY(), 0.01f) << c.width;
        EXPECT_NEAR (p.getWidth(), c.picture.getWidth(), 0.01f) << c.width;
        EXPECT_NEAR (p.getHeight(), c.picture.getHeight(), 0.01f) << c.width;
    }
}

TEST (OrlanBoardRules, TinyAndZeroSizesCollapseWithoutGoingNegative)
{
    for (auto [w, h] : { std::pair { 0, 0 }, std::pair { 5, 5 }, std::pair { 20, 20 }, std::pair { -10, 40 } })
    {
        const auto l = Rules::layout (w, h);
        for (const auto& r : l.knobs)
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << w;
        EXPECT_EQ (l.toAll.getWidth(), 0) << w;
        EXPECT_EQ (l.knobTextBoxWidth, 0) << w;
        EXPECT_FALSE (std::isnan (l.picture.getX())) << w;
    }
}
} // namespace orlanBoardRulesTests
