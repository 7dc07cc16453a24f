/*
 * Draws text buttons as near-black rounded boxes. The outline turns red when a free-standing
 * button is toggled on, and a red focus ring is added under key focus. Joined buttons get a shape
 * with square corners where they touch. Captions use a fixed 16-pixel book font and are placed
 * with indents taken from the button's size. Before drawing, the caption is measured to choose
 * between one narrowed line and up to two wrapped lines.
 */
#include "widgets/TorVanTextButton.h"

#include "widgets/StyleDrawing.h"
#include "widgets/WendlebryLookAndFeel.h"

// These colours are set on the look-and-feel, so a button that sets its own colour for the same
// IDs overrides them.
TorVanTextButton::TorVanTextButton()
{
    setColour (juce::TextButton::buttonColourId, StyleDrawing::nearBlack);
    setColour (juce::TextButton::buttonOnColourId, StyleDrawing::nearBlack);
    setColour (juce::TextButton::textColourOffId, StyleDrawing::white);
    setColour (juce::TextButton::textColourOnId, StyleDrawing::white);
}

// The given background colour and the highlight and press flags are ignored, so hovering and
// pressing change nothing here.
void TorVanTextButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const juce::Rectangle<float> bounds (1.0f, 1.0f,
                                         (float) juce::jmax (0, button.getWidth() - 2),
                                         (float) juce::jmax (0, button.getHeight() - 2));
    constexpr float corner = 6.0f;
    const auto outline = button.findColour (juce::ComboBox::outlineColourId);
    g.setColour (StyleDrawing::nearBlack);

    // Only a free-standing button shows its toggle state in red. A joined one always keeps the
    // outline colour.
    if (! isConnectedToNeighbour (button))
    {
        g.fillRoundedRectangle (bounds, corner);
        g.setColour (button.getToggleState() ? StyleDrawing::red : outline);
        g.drawRoundedRectangle (bounds, corner, 1.0f);
    }
    else
    {
        const auto path = createButtonShape (button, bounds, corner);
        g.fillPath (path);
        g.setColour (outline);
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }

    if (showsKeyFocus (button))
        drawKeyFocusRing (g, bounds, corner, StyleDrawing::nearBlack);
}

juce::Font TorVanTextButton::getTextButtonFont (juce::TextButton&, int)
{
    return StyleDrawing::bookFont (16.0f);
}

void TorVanTextButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    // For a 100 × 30 button with a 16-pixel font: yIndent = min(4, 9) = 4, cornerSize = 15,
    // fontHeight = round(9.6) = 10. Each side indent is min(10, 2 + 7) = 9, which leaves textWidth
    // 82 and textHeight 22.
    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    // An empty button, or one too narrow for its indents, gets no caption.
    if (textWidth <= 0)
        return;

    // A caption wider than its button is wrapped onto two lines where two
    // lines of the font stand in the button's height. Where they do not, a
    // caption that misses one line by a little stays one line, narrowed:
    // two lines shrunk into the height of one would be letters too small to
    // read. One that misses by more still wraps, as its neighbours do.
    const float squeeze = juce::Font::getDefaultMinimumHorizontalScaleFactor();
    const auto text = button.getButtonText().trim();
    const auto oneLine = font.getStringWidthFloat (text);
    const auto textHeight = button.getHeight() - yIndent * 2;
    const bool wouldBeSqueezed = oneLine > (float) textWidth && oneLine * squeeze < (float) textWidth;
    constexpr float nearlyWhole = 0.9f;
    // In the 100 × 30 example, 22 < 2 × 16, so two lines do not fit. A caption without a space can
    // never count as two lines.
    const bool twoLinesStand = text.containsChar (' ') && (float) textHeight >= 2.0f * font.getHeight();

    // In the example, a caption measuring between 82 and 82 / 0.9 ≈ 91.1 pixels is drawn on one
    // line by drawCaption.
    if (oneLine > (float) textWidth && ! twoLinesStand && oneLine * nearlyWhole <= (float) textWidth)
    {
        StyleDrawing::drawCaption (g, text, juce::Rectangle<int> (leftIndent, yIndent, textWidth, textHeight).toFloat(),
                                   juce::Justification::centred);
        return;
    }

    // A caption with a space that would otherwise be squeezed gets a minimum scale of 1.
    // drawFittedText then has to break it onto its two lines instead of narrowing it.
    const float minimumScale = wouldBeSqueezed && text.containsChar (' ') ? 1.0f : squeeze;
    g.drawFittedText (text, leftIndent, yIndent, textWidth, textHeight, juce::Justification::centred, 2, minimumScale);
}
