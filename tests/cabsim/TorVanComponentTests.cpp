/*
 * Tests the shared base of the cabinet-simulator sections through Section, a small subclass that
 * adds two sliders around a button and exposes the base's protected title label and slider styles.
 * The tests check several things: where the title lands as the section and its parent window
 * change height, the title's text, name and justification, that value popups reach every slider
 * except the last child, and the end texts each shared fader and knob style carries.
 */
#include "cabsim/TorVanComponent.h"

#include <gtest/gtest.h>

namespace
{
    // A section with two sliders around a button, the last child a slider.
    struct Section : TorVanComponent
    {
        // The base takes the title text, which TitleTextAndName expects to find as both the
        // label's text and its name.
        Section() : TorVanComponent ("Room")
        {
            addAndMakeVisible (first);
            addAndMakeVisible (button);
            // Added last, so this slider is the final child, which
            // ValuePopupsReachEverySliderButTheLastChild expects to get no popup.
            addAndMakeVisible (last);
        }

        // Overridden with an empty body; nothing in these tests checks a slider menu.
        void showSliderMenu (juce::Slider&, int, int) override {}

        juce::Slider first, last;
        juce::TextButton button;

        using TorVanComponent::titleLabel;
        using TorVanComponent::eqFaderStyle;
        using TorVanComponent::channelFaderStyle;
        using TorVanComponent::masterFaderStyle;
        using TorVanComponent::driveKnobStyle;
    };

    // Presses a slider as a mouse would: a drag begins, and with popups on
    // its value popup opens.
    bool showsPopupWhenPressed (juce::Slider& slider)
    {
        // Five pixels in from the corner, which is inside any slider these tests give 100 by 100
        // bounds.
        const juce::Point<float> at (5.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        // A left-button press with one click, aimed at the slider itself as both event component
        // and original component.
        const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &slider, &slider, now, at, now, 1, false);
        slider.mouseDown (press);
        // Read between down and up, while the drag is live; the mouseUp lets the slider end the
        // drag before the result returns.
        const auto shown = slider.getCurrentPopupDisplay() != nullptr;
        slider.mouseUp (press);
        return shown;
    }
}

TEST (TorVanComponent, TitleFollowsTheWindowsHeight)
{
    // A windowHeight of 0 leaves the section without a parent. Worked example: a 500-high section
    // alone gets a title at y 7, 22 high, while a 300-high section in a 1000-high window gets y
    // 14, 45 high.
    struct Row { int windowHeight; int sectionHeight; juce::Rectangle<int> title; };
    const Row rows[] {
        { 0, 500, { 0, 7, 200, 22 } },       // no parent: its own height
        { 1000, 300, { 0, 14, 200, 45 } },
        { 1000, 30, { 0, 14, 200, 20 } },    // a short section: what is left below the band
        { 1000, 5, { 0, 9, 200, 0 } },
        { 0, 0, { 0, 0, 200, 0 } },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.windowHeight) + " / " + juce::String (row.sectionHeight));
        juce::Component window;
        Section section;

        // Parented before setBounds, so the resize already sees the window's height.
        if (row.windowHeight > 0)
        {
            window.setSize (400, row.windowHeight);
            window.addAndMakeVisible (section);
        }

        section.setBounds (0, 0, 200, row.sectionHeight);
        EXPECT_EQ (section.titleLabel.getBounds(), row.title);
        // Detaches the section from the window before the loop's locals are destroyed.
        window.removeAllChildren();
    }
}

TEST (TorVanComponent, TitleTextAndName)
{
    Section section;
    EXPECT_EQ (section.titleLabel.getText(), "Room");
    EXPECT_EQ (section.titleLabel.getName(), "Room");
    EXPECT_EQ (section.titleLabel.getParentComponent(), &section);
    EXPECT_EQ (section.titleLabel.getJustificationType(), juce::Justification (juce::Justification::centredTop));

    // With no parent and 500 high, the result must match the first row of the height test: 0, 7,
    // 200, 22.
    section.setSize (200, 500);
    section.setTitle ("Master EQ");
    EXPECT_EQ (section.titleLabel.getText(), "Master EQ");
    EXPECT_EQ (section.titleLabel.getName(), "Master EQ");
    EXPECT_EQ (section.titleLabel.getBounds(), juce::Rectangle<int> (0, 7, 200, 22));
}

TEST (TorVanComponent, ValuePopupsReachEverySliderButTheLastChild)
{
    for (bool show : { true, false })
    {
        SCOPED_TRACE (show);
        Section section;
        section.setSize (300, 300);
        // The press point at 5, 5 lands inside both sliders' 100 by 100 bounds.
        section.first.setBounds (0, 0, 100, 100);
        section.last.setBounds (100, 0, 100, 100);

        section.setValuePopupsEnabled (show);
        // The first slider follows the switch; the last one stays without a popup in both passes.
        EXPECT_EQ (showsPopupWhenPressed (section.first), show);
        EXPECT_FALSE (showsPopupWhenPressed (section.last));
    }
}

TEST (TorVanComponent, SharedStylesCarryTheirEndTexts)
{
    Section s;
    // Holds references to the styles Section exposes, so each row reads the live objects.
    struct Row { const TorVanSlider& style; const char* top; const char* bottom; bool shortTravel; };
    const Row rows[] {
        { s.eqFaderStyle, "+10", "-10", true },
        { s.channelFaderStyle, "+12dB", "-12dB", false },
        { s.masterFaderStyle, "+6dB", "-INF", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.top);
        EXPECT_EQ (row.style.topLabel, row.top);
        EXPECT_EQ (row.style.bottomLabel, row.bottom);
        EXPECT_EQ (row.style.shortTravel, row.shortTravel);
        // Every fader style puts its text box below the fader.
        EXPECT_TRUE (row.style.textBoxBelow);
    }
    // The drive knob style uses min and max texts in place of top and bottom.
    EXPECT_EQ (s.driveKnobStyle.maxLabel, "Max");
    EXPECT_EQ (s.driveKnobStyle.minLabel, "Min");
}
