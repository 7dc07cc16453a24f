#include "app/ui/HoverTooltips.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    // An owner with one child in its top-left quarter.
    struct HoverTooltipsTest : public ::testing::Test
    {
        HoverTooltipsTest()
        {
            owner.setBounds (0, 0, 200, 200);
            owner.addAndMakeVisible (child);
            child.setBounds (0, 0, 100, 100);
        }

        // An event on the child at a position given in the owner's space.
        juce::MouseEvent onChild (float x, float y)
        {
            const auto now = juce::Time::getCurrentTime();
            const juce::Point<float> inChild { x - (float) child.getX(), y - (float) child.getY() };
            return { juce::Desktop::getInstance().getMainMouseSource(), inChild, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                     &child, &child, now, inChild, now, 0, false };
        }

        juce::Component owner, child;
        HoverTooltips tooltips { owner, 500, 200 };
    };
}

TEST_F (HoverTooltipsTest, ATooltipWindowLivesOnlyWhileThePointerIsInsideTheOwner)
{
    EXPECT_FALSE (tooltips.isActive()) << "nobody has pointed at the window yet";

    tooltips.mouseEnter (onChild (10, 10));
    EXPECT_TRUE (tooltips.isActive());

    // Leaving the child for another spot of the owner keeps the tooltips.
    tooltips.mouseExit (onChild (150, 150));
    EXPECT_TRUE (tooltips.isActive());

    // Leaving the owner ends them; a move inside brings them back.
    tooltips.mouseExit (onChild (250, 50));
    EXPECT_FALSE (tooltips.isActive());
    tooltips.mouseMove (onChild (20, 20));
    EXPECT_TRUE (tooltips.isActive());
}

TEST_F (HoverTooltipsTest, APointerThatRestsEndsTheTooltipsUntilItMovesAgain)
{
    tooltips.mouseEnter (onChild (10, 10));
    ASSERT_TRUE (tooltips.isActive());

    EXPECT_TRUE (UiTestHelpers::pumpUntil ([this] { return ! tooltips.isActive(); }))
        << "a resting pointer must not keep the polling window alive";

    tooltips.mouseMove (onChild (12, 10));
    EXPECT_TRUE (tooltips.isActive());
}
