#include "widgets/ButtonWithOutline.h"
#include "widgets/StyleDrawing.h"
#include "widgets/TorVanTextButton.h"
#include "rigs/PixelProbe.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace buttonStylesTests
{

using namespace PixelProbe;

namespace
{
    struct StyledButton
    {
        StyledButton (juce::LookAndFeel& style, int w, int h)
        {
            button.setLookAndFeel (&style);
            button.setBounds (0, 0, w, h);
        }
        ~StyledButton() { button.setLookAndFeel (nullptr); }

        juce::TextButton button;
    };
}

TEST (ButtonStyles, TextButtonOutlinesRedWhenOnElseInTheDefaultOutlineColour)
{
    TorVanTextButton style;
    StyledButton b (style, 100, 40);

    b.button.setToggleState (true, juce::dontSendNotification);
    auto image = snapshot (b.button);
    EXPECT_TRUE (isReddish (image.getPixelAt (1, 20)));
    EXPECT_TRUE (isNear (image.getPixelAt (50, 20), StyleDrawing::nearBlack));

    // Off, with no colour set on the button: the framework's default outline,
    // not white and not red.
    b.button.setToggleState (false, juce::dontSendNotification);
    image = snapshot (b.button);
    const auto defaultOutline = juce::LookAndFeel_V4().findColour (juce::ComboBox::outlineColourId);
    const auto edge = image.getPixelAt (1, 20);
    EXPECT_FALSE (isReddish (edge));
    EXPECT_FALSE (isWhitish (edge));
    const auto expected = StyleDrawing::nearBlack.interpolatedWith (defaultOutline, 0.5f);
    EXPECT_TRUE (isNear (edge, expected, 24)) << edge.toDisplayString (true) << " vs " << expected.toDisplayString (true);

    // The style comes with its own button colours; the face stays near-black
    // whatever background colour the owner sets on the style.
    for (const auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId })
        EXPECT_EQ (style.findColour (id), StyleDrawing::nearBlack);
    for (const auto id : { juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        EXPECT_EQ (style.findColour (id), StyleDrawing::white);
    style.setColour (juce::TextButton::buttonColourId, juce::Colours::green);
    image = snapshot (b.button);
    EXPECT_TRUE (isNear (image.getPixelAt (50, 20), StyleDrawing::nearBlack));
}

TEST (ButtonStyles, TextButtonWithAConnectedEdgeIsSquareOnThatSide)
{
    TorVanTextButton style;
    StyledButton b (style, 100, 40);
    b.button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto image = snapshot (b.button);

    // The top-left corner is square, the top-right one rounded.
    EXPECT_GT (image.getPixelAt (1, 1).getAlpha(), 0xc0);
    EXPECT_EQ (image.getPixelAt (98, 1).getAlpha(), 0);
}

TEST (ButtonStyles, OutlinedRoundButton)
{
    EXPECT_FLOAT_EQ (ButtonWithOutline::captionHeight ("ON", false), 11.0f);
    EXPECT_FLOAT_EQ (ButtonWithOutline::captionHeight ("ON", true), 9.0f);
    EXPECT_FLOAT_EQ (ButtonWithOutline::captionHeight ("BANK", false), 9.0f);
    EXPECT_FLOAT_EQ (ButtonWithOutline::captionHeight ("BANK", true), 7.0f);

    ButtonWithOutline style;
    StyledButton b (style, 40, 40);
    b.button.setColour (juce::TextButton::buttonOnColourId, StyleDrawing::red);
    b.button.setColour (juce::TextButton::buttonColourId, StyleDrawing::darkGrey);

    // Ellipse (2, 2, 36, 36): the outer outline over x 1.5 to 2.5, the
    // coloured ring inside it, the near-black face from x 7 on.
    b.button.setToggleState (true, juce::dontSendNotification);
    auto image = snapshot (b.button);
    EXPECT_TRUE (isWhitish (image.getPixelAt (1, 20), 0x60));
    EXPECT_TRUE (isReddish (image.getPixelAt (4, 20)));
    EXPECT_TRUE (isNear (image.getPixelAt (10, 20), StyleDrawing::nearBlack));

    b.button.setToggleState (false, juce::dontSendNotification);
    image = snapshot (b.button);
    EXPECT_TRUE (isNear (image.getPixelAt (4, 20), StyleDrawing::darkGrey));
}
// The bank button's caption in each language stands on the face: no light
// pixel of it on the coloured ring, nor on the face's last pixel before the
// inner outline, up and down.
TEST (ButtonStyles, OutlinedRoundButtonKeepsItsCaptionOnTheFace)
{
    ButtonWithOutline style;
    for (const auto* caption : { "BANK", "BANCO", "BANQUE" })
        for (const bool down : { false, true })
        {
            SCOPED_TRACE (juce::String (caption) + (down ? " down" : " up"));
            StyledButton b (style, 38, 38);   // the amplifier panel's bank button
            b.button.setButtonText (caption);
            b.button.setColour (juce::TextButton::buttonColourId, StyleDrawing::red);
            b.button.setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);

            juce::Image image (juce::Image::ARGB, 38, 38, true);
            {
                juce::Graphics g (image);
                style.drawButtonBackground (g, b.button, {}, false, down);
            }
            keep (image, juce::String ("round-button-") + caption + (down ? "-down" : "-up") + ".png");

            // Ellipse (2, 2, 34, 34) about (19, 19): the outer outline at
            // radius 17, the inner one at 17 - inset, the face inside that.
            const auto inset = down ? 5.0f : 4.0f;
            int lightOnRing = 0, lightAtEdge = 0;
            for (int y = 12; y < 27; ++y)
                for (int x = 0; x < 38; ++x)
                {
                    const auto r = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom ({ 19.0f, 19.0f });
                    const auto pixel = image.getPixelAt (x, y);
                    if (r > 17.0f - inset + 1.0f && r < 16.0f && isWhitish (pixel))
                        ++lightOnRing;
                    if (r > 17.0f - inset - 1.6f && r < 17.0f - inset - 0.9f && isWhitish (pixel, 0xb0))
                        ++lightAtEdge;
                }
            EXPECT_EQ (lightOnRing, 0);
            EXPECT_EQ (lightAtEdge, 0);
        }
}
} // namespace buttonStylesTests
