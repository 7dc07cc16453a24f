/*
 * Tests the building blocks of a patch library section. It covers the content strip with its add
 * button, caption and find box, and its ownership of the content. It checks the collapsible
 * header's layout, the direction of its triangle depending on where its holder sits, and its click
 * notification. It also checks the icon button's disc look in each state, along with its rendered
 * icon image and the colour it keeps.
 */
#include "patches/ConcertinaHeader.h"
#include "patches/ConcertinaTreeComponent.h"
#include "patches/IconButton.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "rigs/ChangeCounter.h"
#include "rigs/PixelProbe.h"

#include <gtest/gtest.h>

// The small components the patch library builds its sections from.
namespace
{
    // Builds a one-click mouse release at (20, 20) on the component from the main mouse source.
    // Dragged marks whether the mouse moved while down, and the header must ignore a dragged
    // release.
    juce::MouseEvent releaseOn (juce::Component& c, bool dragged)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f }, {},
                                 juce::MouseInputSource::defaultPressure, 0, 0, 0, 0, &c, &c, now,
                                 { 20.0f, 20.0f }, now, 1, dragged);
    }

    // Content that sets the caller's flag in its destructor, so the test can tell when the section
    // deletes it.
    struct NoteDeletion : juce::Component
    {
        explicit NoteDeletion (bool& flag) : deleted (flag) {}
        ~NoteDeletion() override { deleted = true; }
        bool& deleted;
    };
}

TEST (ConcertinaTreeComponent, LaysOutItsStripAndOwnsWhatItHolds)
{
    bool contentDeleted = false;
    {
        // The section takes the content through the unique_ptr; with both flags true it builds the
        // add button, the find box and the caption.
        ConcertinaTreeComponent section (std::make_unique<NoteDeletion> (contentDeleted), true, true, "Local patches");
        section.setSize (300, 400);

        ASSERT_NE (section.addButton, nullptr);
        ASSERT_NE (section.findBox, nullptr);
        ASSERT_NE (section.captionLabel, nullptr);
        EXPECT_EQ (section.captionLabel->getText(), "LOCAL PATCHES");
        EXPECT_EQ (section.captionLabel->getJustificationType(), juce::Justification::centredRight);
        EXPECT_EQ (section.addButton->getTooltip(), TRANS (UiStrings::add));
        EXPECT_EQ (section.addButton->getName(), "Add");
        EXPECT_EQ (section.addButton->icon.getBounds(), getIcons().plusIcon.getBounds());

        // The strip layout for 300 by 400 with all three controls present; each child's bounds
        // must match it.
        const auto layout = ConcertinaStripLayout::compute (300, 400, { true, true, true });
        EXPECT_EQ (section.content->getBounds(), layout.content);
        EXPECT_EQ (section.addButton->getBounds(), layout.addButton);
        EXPECT_EQ (section.captionLabel->getBounds(), layout.caption);
        EXPECT_EQ (section.findBox->getBounds(), layout.findBox);
        EXPECT_FALSE (section.findBox->onFilterChanged);   // the panel sets it
    }
    // Leaving the scope destroyed the section, which must have deleted the content it owned.
    EXPECT_TRUE (contentDeleted);

    // A caption needs an add button; without controls the content takes everything.
    ConcertinaTreeComponent plain (std::make_unique<juce::Component>(), false, false, "Ignored");
    plain.setSize (300, 400);
    // With both flags false no caption label is made, even though a caption text was given.
    EXPECT_EQ (plain.captionLabel, nullptr);
    EXPECT_EQ (plain.content->getBounds(), juce::Rectangle<int> (0, 0, 300, 400));
}

TEST (ConcertinaHeader, LayoutTriangleAndClicks)
{
    juce::Component holders;
    juce::Component first, second;
    holders.addAndMakeVisible (first);
    holders.addAndMakeVisible (second);
    ConcertinaHeader top ("Device Patches", getIcons().ampPresetsIcon);
    ConcertinaHeader below ("Local Patches", getIcons().localIcon);
    first.addAndMakeVisible (top);
    second.addAndMakeVisible (below);
    // When the holder sits at this y the lower header's triangle points down; pushed lower, it
    // points up.
    below.restOffset = 40;
    top.setSize (300, 40);
    below.setSize (300, 40);

    // For a 300 by 40 header: a 20 px icon inset by 10, the triangle in the last 40 px square, and
    // the label between them with 6 px above and below.
    EXPECT_EQ (top.iconArea, juce::Rectangle<int> (10, 10, 20, 20));
    EXPECT_EQ (top.triangleArea, juce::Rectangle<int> (260, 0, 40, 40));
    EXPECT_EQ (top.headerLabel.getBounds(), juce::Rectangle<int> (40, 6, 220, 28));
    EXPECT_EQ (top.headerLabel.getText(), "Device Patches");
    bool clicksOnLabel = true, clicksOnChildren = true;
    // The label must not take clicks, so presses on it reach the header itself.
    top.headerLabel.getInterceptsMouseClicks (clicksOnLabel, clicksOnChildren);
    EXPECT_FALSE (clicksOnLabel);

    struct Case
    {
        const char* what;
        int secondY;
        bool belowPointsDown;
    };
    const Case cases[] = {
        { "at its rest offset", 40, true },
        { "pushed down by the section above", 300, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Only the holder's y changes; the header's own bounds stay the same in every case.
        second.setBounds (0, c.secondY, 300, 200);
        EXPECT_TRUE (top.pointsDown());
        EXPECT_EQ (below.pointsDown(), c.belowPointsDown);
    }

    // Down: the tip below the centre; up: above.
    const auto down = ConcertinaHeader::makeTriangle ({ 260, 0, 40, 40 }, true).getBounds();
    const auto up = ConcertinaHeader::makeTriangle ({ 260, 0, 40, 40 }, false).getBounds();
    // Both directions share one 12 by 9 box, centred across the 40 px square: 260 + (40 - 12) / 2
    // = 274.
    EXPECT_EQ (down, juce::Rectangle<float> (274.0f, 16.0f, 12.0f, 9.0f));
    EXPECT_EQ (up, down);
    // Near the top edge, off the middle: inside the downward one only.
    EXPECT_TRUE (ConcertinaHeader::makeTriangle ({ 260, 0, 40, 40 }, true).contains (276.0f, 17.0f));
    EXPECT_FALSE (ConcertinaHeader::makeTriangle ({ 260, 0, 40, 40 }, false).contains (276.0f, 17.0f));

    ChangeCounter clicks (top);
    // A release after a drag must not count as a click; pump lets any queued change message arrive
    // before counting.
    top.mouseUp (releaseOn (top, true));
    ChangeCounter::pump();
    EXPECT_EQ (clicks.calls(), 0);
    top.mouseUp (releaseOn (top, false));
    ChangeCounter::pump();
    EXPECT_EQ (clicks.calls(), 1);
}

TEST (IconButton, EachStateDrawsItsDisc)
{
    const juce::Colour white (0xffffffff);
    const juce::Colour red (0x80d80a2e);

    struct Case
    {
        const char* what;
        int w, h;
        juce::Colour colour;
        bool enabled, highlighted, down;
        juce::Rectangle<int> area;
        juce::Colour fill;
        float opacity;
    };

    // Highlighted scales each colour channel by five sixths (255 to 212, 0xd4), and pressed scales
    // it by two thirds (255 to 170, 0xaa) while insetting the disc by 2 on each side. Pressed wins
    // over highlighted. Pressed red keeps its alpha of 0x80 while its channels drop (0xd8 to
    // 0x90). A disc too narrow for the inset gets an empty area, and disabled draws the plain
    // colour at 0.2 opacity whatever the other states are.
    const Case cases[] = {
        { "normal", 21, 22, white, true, false, false, { 0, 0, 21, 22 }, white, 1.0f },
        { "highlighted: five sixths", 21, 22, white, true, true, false, { 0, 0, 21, 22 }, juce::Colour (0xffd4d4d4), 1.0f },
        { "pressed: two thirds, inset 2", 21, 22, white, true, true, true, { 2, 2, 17, 18 }, juce::Colour (0xffaaaaaa), 1.0f },
        { "pressed keeps the alpha", 21, 22, red, true, false, true, { 2, 2, 17, 18 }, juce::Colour (0x8090071f), 1.0f },
        { "pressed and tiny: nothing", 4, 22, white, true, false, true, {}, juce::Colour (0xffaaaaaa), 1.0f },
        { "disabled: faint, whatever else", 21, 22, white, false, true, true, { 0, 0, 21, 22 }, white, 0.2f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // lookFor depends only on the size, colour and states, so the drawing rules can be checked
        // without painting.
        const auto look = IconButton::lookFor (c.w, c.h, c.colour, c.enabled, c.highlighted, c.down);
        EXPECT_EQ (look.area, c.area);
        EXPECT_EQ (look.fill, c.fill) << look.fill.toString();
        EXPECT_FLOAT_EQ (look.opacity, c.opacity);
    }
}

TEST (IconButton, RendersItsIconOnceAndKeepsAChosenColour)
{
    IconButton button ("Add", getIcons().plusIcon);
    const auto& image = button.getIconImage();
    // The icon is rendered into an image iconImageSize wide: ink at (125, 125), transparent at the
    // corner.
    ASSERT_EQ (image.getWidth(), IconButton::iconImageSize);
    EXPECT_EQ (image.getPixelAt (125, 125), juce::Colour (IconButton::iconInk));
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);

    // Writing colour directly is not a chosen colour, so a look-and-feel change resets it to
    // white.
    button.colour = juce::Colours::red;
    button.sendLookAndFeelChange();
    EXPECT_EQ (button.colour, juce::Colour (0xffffffff));   // not chosen: back to white

    // setDiscColour records the choice, so it survives the look-and-feel change.
    button.setDiscColour (juce::Colours::red);
    button.sendLookAndFeelChange();
    EXPECT_EQ (button.colour, juce::Colours::red);

    // Drawn: the disc in its colour, the dark icon at its centre.
    button.setSize (21, 21);
    // At 21 px the disc shows its red at (5, 5), and at (10, 10) the icon ink shows within a
    // tolerance of 40.
    const auto picture = PixelProbe::snapshot (button);
    EXPECT_TRUE (PixelProbe::isReddish (picture.getPixelAt (5, 5)));
    EXPECT_TRUE (PixelProbe::isNear (picture.getPixelAt (10, 10), juce::Colour (IconButton::iconInk), 40));
}
