#include "app/ui/HoverTooltips.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
    // A mouse event on a component at a position in its own space.
    juce::MouseEvent mouseEventOn (juce::Component& c, juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &c, &c, now, at, now, 0, false };
    }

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
            return mouseEventOn (child, { x - (float) child.getX(), y - (float) child.getY() });
        }

        juce::Component owner, child;
        HoverTooltips tooltips { owner, 500 };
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

namespace
{
    // An owner window on the desktop, in front (the framework shows tips only
    // for the program in front), with a button that has a tip in its top-left
    // corner, a neighbour with another tip right of it and a plain child
    // right of that.
    struct TipAtRestTest : public ::testing::Test
    {
        TipAtRestTest()
        {
            owner.setBounds (100, 100, 400, 300);
            owner.addAndMakeVisible (button);
            button.setBounds (0, 0, 100, 100);
            button.setTooltip ("Show/Hide the EQ panel");
            owner.addAndMakeVisible (neighbour);
            neighbour.setBounds (100, 0, 100, 100);
            neighbour.setTooltip ("Solo this channel");
            owner.addAndMakeVisible (plain);
            plain.setBounds (200, 0, 100, 100);
            owner.addToDesktop (0);
            owner.setVisible (true);
            owner.toFront (true);
            UiTestHelpers::deliverPending();
        }

        ~TipAtRestTest() override { owner.removeFromDesktop(); }

        // An event on a child at a position in the child's own space.
        juce::MouseEvent on (juce::Component& c, float x, float y) { return mouseEventOn (c, { x, y }); }

        bool tipShows() { return tooltips.getTipShowing().isNotEmpty(); }

        // Whether the tip's window still watches the pointer on its own timer.
        bool tipWindowPolls() const
        {
            const auto* w = tooltips.getTipWindow();
            return w != nullptr && ((const juce::Timer*) w)->isTimerRunning();
        }

        UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
        juce::Component owner;
        juce::TextButton button { "EQ" };
        juce::TextButton neighbour { "S" };
        juce::Component plain;
        HoverTooltips tooltips { owner, 500 };
    };
}

TEST_F (TipAtRestTest, ATipShowsOnceBesideTheRestingPointerAndNothingPollsWhileItStays)
{
    tooltips.mouseEnter (on (button, 10, 10));
    EXPECT_FALSE (tipShows()) << "a tip waits for the pointer to rest";
    ASSERT_TRUE (UiTestHelpers::waitFor ("the tip", [this] { return tipShows(); }));

    EXPECT_EQ (tooltips.getTipShowing(), "Show/Hide the EQ panel");
    // Beside the pointer at (110, 110), where the framework puts a tip in the
    // screen's upper left; 7.5 pixels a character wide, 25 high.
    const auto* tipWindow = tooltips.getTipWindow();
    ASSERT_NE (tipWindow, nullptr);
    EXPECT_TRUE (tipWindow->isOnDesktop());
    EXPECT_EQ (tipWindow->getScreenBounds(), juce::Rectangle<int> (134, 116, 165, 25));

    // Nothing runs that could take it away or wake the program: no timer of
    // this object, none of the tip's window.
    EXPECT_FALSE (tooltips.isActive());
    EXPECT_FALSE (tipWindowPolls());

    // The moves the framework makes up where the pointer stands (a component
    // shown or moved) leave the same tip in the same window.
    tooltips.mouseMove (on (button, 10, 10));
    UiTestHelpers::deliverPending();
    EXPECT_EQ (tooltips.getTipWindow(), tipWindow);
    EXPECT_TRUE (tipShows());
    EXPECT_FALSE (tooltips.isActive());
}

// As the framework's tooltip window does: the tip stays while the pointer
// moves over its component (following it, so that it stays beside the
// pointer) and passes at once to a neighbour's tip, in the same window; a
// component without a tip takes it away.
TEST_F (TipAtRestTest, TheTipStaysOverItsControlAndPassesToTheNeighbours)
{
    tooltips.mouseEnter (on (button, 10, 10));
    ASSERT_TRUE (UiTestHelpers::waitFor ("the tip", [this] { return tipShows(); }));
    const auto* tipWindow = tooltips.getTipWindow();

    // Within the button: the same tip in the same window, beside the pointer
    // at (140, 160), with nothing waiting.
    tooltips.mouseMove (on (button, 40, 60));
    EXPECT_EQ (tooltips.getTipShowing(), "Show/Hide the EQ panel");
    EXPECT_EQ (tooltips.getTipWindow(), tipWindow);
    EXPECT_EQ (tipWindow->getScreenBounds().getPosition(), juce::Point<int> (164, 166));
    EXPECT_FALSE (tooltips.isActive());
    EXPECT_FALSE (tipWindowPolls());

    // Onto the neighbour: its tip at once, beside the pointer at (220, 160).
    tooltips.mouseExit (on (button, 120, 60));
    EXPECT_EQ (tooltips.getTipShowing(), "Show/Hide the EQ panel") << "the entry into the neighbour decides";
    tooltips.mouseEnter (on (neighbour, 20, 60));
    EXPECT_EQ (tooltips.getTipShowing(), "Solo this channel");
    EXPECT_EQ (tooltips.getTipWindow(), tipWindow);
    EXPECT_EQ (tipWindow->getScreenBounds().getPosition(), juce::Point<int> (244, 166));
    EXPECT_FALSE (tooltips.isActive());

    // And back onto the button.
    tooltips.mouseExit (on (neighbour, -5, 60));
    tooltips.mouseEnter (on (button, 95, 60));
    EXPECT_EQ (tooltips.getTipShowing(), "Show/Hide the EQ panel");
    EXPECT_EQ (tooltips.getTipWindow(), tipWindow);

    // Onto a child without a tip: the tip goes, and nothing shows when the
    // pointer rests there.
    tooltips.mouseExit (on (button, 150, 60));
    tooltips.mouseEnter (on (plain, 20, 20));
    EXPECT_FALSE (tipShows());
    EXPECT_EQ (tooltips.getTipWindow(), nullptr);
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([this] { return ! tooltips.isActive(); }));
    EXPECT_FALSE (tipShows());

    // After a press, as the framework's window does: the tip the press took
    // away passes at once to a neighbour reached within passOnMs, never back
    // to the button pressed; once that moment has gone, a neighbour's tip
    // waits for a rest as a first tip does.
    tooltips.mouseEnter (on (button, 10, 10));
    ASSERT_TRUE (UiTestHelpers::waitFor ("the tip again", [this] { return tipShows(); }));
    const auto pressed = juce::Time::getMillisecondCounter();
    tooltips.mouseDown (on (button, 10, 10));
    tooltips.mouseMove (on (button, 12, 10));
    EXPECT_FALSE (tipShows()) << "the button pressed shows its tip only after a rest";
    tooltips.mouseExit (on (button, 120, 10));
    tooltips.mouseEnter (on (neighbour, 20, 10));
    // A machine too busy to make these calls within the moment gets the rule
    // of a later move, which is checked below in any case.
    if (juce::Time::getMillisecondCounter() - pressed < HoverTooltips::passOnMs)
    {
        EXPECT_EQ (tooltips.getTipShowing(), "Solo this channel") << "the neighbour's tip at once";
        EXPECT_FALSE (tooltips.isActive());
    }

    // Timed once the press has been taken: the moment counts from then.
    tooltips.mouseDown (on (neighbour, 20, 10));
    const auto pressedAgain = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (UiTestHelpers::waitFor ("the moment for passing a tip on to go", [pressedAgain]
    {
        return juce::Time::getMillisecondCounter() - pressedAgain > HoverTooltips::passOnMs;
    }));
    tooltips.mouseExit (on (neighbour, -5, 10));
    tooltips.mouseEnter (on (button, 95, 10));
    EXPECT_FALSE (tipShows());
    EXPECT_TRUE (tooltips.isActive());
    ASSERT_TRUE (UiTestHelpers::waitFor ("the button's tip after a rest", [this] { return tipShows(); }));
    EXPECT_EQ (tooltips.getTipShowing(), "Show/Hide the EQ panel");
}

TEST_F (TipAtRestTest, LeavingPressingOrDraggingTakesTheTipAway)
{
    struct Case { const char* what; std::function<void (TipAtRestTest&)> act; };
    const Case cases[] = {
        { "leaving the owner", [] (TipAtRestTest& t) { t.tooltips.mouseExit (t.on (t.button, 10, -20)); } },
        { "a press", [] (TipAtRestTest& t) { t.tooltips.mouseDown (t.on (t.button, 10, 10)); } },
        { "a drag", [] (TipAtRestTest& t) { t.tooltips.mouseDrag (t.on (t.button, 10, 10)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        tooltips.mouseMove (on (button, 5, 5));
        tooltips.mouseMove (on (button, 10, 10));
        ASSERT_TRUE (UiTestHelpers::waitFor ("the tip", [this] { return tipShows(); }));

        c.act (*this);
        EXPECT_FALSE (tipShows());
        EXPECT_EQ (tooltips.getTipWindow(), nullptr);
        EXPECT_FALSE (tooltips.isActive()) << "nothing waits until the pointer moves again";
    }

    // A move the framework makes up where the pointer pressed (the click
    // changed what shows) brings no tip back there; a real move does.
    tooltips.mouseMove (on (button, 10, 10));
    tooltips.mouseDown (on (button, 10, 10));
    tooltips.mouseMove (on (button, 10, 10));
    EXPECT_FALSE (tooltips.isActive());
    tooltips.mouseMove (on (button, 12, 10));
    EXPECT_TRUE (tooltips.isActive());
}
