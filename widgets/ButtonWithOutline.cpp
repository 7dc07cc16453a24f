/*
 * Draws the button face through StyleDrawing::drawRingButton, taking the ring colour from the
 * button's own on or off colour rather than the colour passed in.
 */
#include "widgets/ButtonWithOutline.h"

#include "widgets/StyleDrawing.h"

float ButtonWithOutline::captionHeight (const juce::String& caption, bool down) noexcept
{
    // For example, "OK" is drawn 11 high, or 9 while pressed; "Save" is drawn 9, or 7 while
    // pressed.
    return (down ? 7.0f : 9.0f) + (caption.length() < 4 ? 2.0f : 0.0f);
}

void ButtonWithOutline::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool down)
{
    const auto ring = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                 : juce::TextButton::buttonColourId);
    StyleDrawing::drawRingButton (g, button.getWidth(), button.getHeight(), ring, StyleDrawing::nearBlack,
                                  down ? 5.0f : 4.0f, button.getButtonText(),
                                  captionHeight (button.getButtonText(), down), showsKeyFocus (button));
}
