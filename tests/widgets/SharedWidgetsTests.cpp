#include <gtest/gtest.h>

#include "widgets/AnimatedToggleButton.h"
#include "widgets/ButtonWithIcon.h"
#include "rigs/UiTestHelpers.h"

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace sharedWidgetsTests
{

using namespace juce;
using namespace UiTestHelpers;

namespace
{
    Path square()
    {
        Path p;
        p.addRectangle (0.0f, 0.0f, 50.0f, 100.0f);
        return p;
    }
}

class SharedWidgetsTest : public ::testing::Test
{
protected:
    ScopedAppLookAndFeel lookAndFeel;
};

TEST_F (SharedWidgetsTest, IconSitsInASquareAtTheLeftEdge)
{
    ButtonWithIcon button (square(), "Save");
    EXPECT_EQ (button.getButtonText(), "Save");

    button.setSize (200, 40);
    // Area (8, 8, 24, 24); a 1:2 shape keeps its proportions, centred.
    EXPECT_EQ (button.getIcon().getBounds(), Rectangle<float> (14.0f, 8.0f, 12.0f, 24.0f));

    const auto image = button.createComponentSnapshot (button.getLocalBounds());
    EXPECT_TRUE (near (image.getPixelAt (20, 20), Colours::white));
    EXPECT_EQ (image.getPixelAt (100, 5).getAlpha(), 0);

    // Too small for an icon: it fits into an area of width 0.
    button.setSize (16, 40);
    EXPECT_EQ (button.getIcon().getBounds().getWidth(), 0.0f);

    // Grown again, the icon comes back.
    button.setSize (200, 40);
    EXPECT_EQ (button.getIcon().getBounds(), Rectangle<float> (14.0f, 8.0f, 12.0f, 24.0f));
}

TEST_F (SharedWidgetsTest, SwitchCreatedOffIsDrawnOff)
{
    AnimatedToggleButton toggle;
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (toggle.getSlidePosition(), 1.0f);

    // Default layout, height 30: d = 24.15, track (4, 2.9, 48.3, 24.15); the
    // thumb is white at the left end when off.
    toggle.setSize (200, 30);
    const auto image = toggle.createComponentSnapshot (toggle.getLocalBounds());
    EXPECT_TRUE (near (image.getPixelAt (16, 15), Colours::white));
    EXPECT_FALSE (near (image.getPixelAt (40, 15), Colours::white));
}

TEST_F (SharedWidgetsTest, SwitchSlidesWithoutTellingListeners)
{
    AnimatedToggleButton toggle;
    int clicks = 0;
    toggle.onClick = [&] { ++clicks; };

    toggle.setToggleStateAnimated (true);
    EXPECT_TRUE (toggle.getToggleState());
    ASSERT_TRUE (pumpUntil ([&] { return toggle.getSlidePosition() == 0.0f; }));
    EXPECT_EQ (clicks, 0);

    // Reversed half-way, it turns back from where it is and stops at the end.
    toggle.setToggleStateAnimated (false);
    ASSERT_TRUE (pumpUntil ([&] { return toggle.getSlidePosition() > 0.25f; }));
    const auto turnedAt = toggle.getSlidePosition();
    toggle.setToggleStateAnimated (true);
    ASSERT_TRUE (pumpUntil ([&] { return toggle.getSlidePosition() == 0.0f; }));
    EXPECT_GT (turnedAt, 0.0f);
    EXPECT_LT (turnedAt, 1.0f);

    // Three more ticks of the switch's 20 ms animation timer, had it kept
    // running, would have moved it on.
    waitForTicksBehind (20, 3);
    EXPECT_EQ (toggle.getSlidePosition(), 0.0f);
    EXPECT_EQ (clicks, 0);
}

TEST_F (SharedWidgetsTest, ClickingTogglesAndNotifies)
{
    AnimatedToggleButton toggle;
    int clicks = 0;
    toggle.onClick = [&] { ++clicks; };

    toggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return clicks == 1; }));
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (pumpUntil ([&] { return toggle.getSlidePosition() == 0.0f; }));
}
} // namespace sharedWidgetsTests
