#include "widgets/TorVanTextButton.h"

#include "widgets/StyleDrawing.h"
#include "widgets/WendlebryLookAndFeel.h"

TorVanTextButton::TorVanTextButton()
{
    setColour (juce::TextButton::buttonColourId, StyleDrawing::nearBlack);
    setColour (juce::TextButton::buttonOnColourId, StyleDrawing::nearBlack);
    setColour (juce::TextButton::textColourOffId, StyleDrawing::white);
    setColour (juce::TextButton::textColourOnId, StyleDrawing::white);
}

void TorVanTextButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const juce::Rectangle<float> bounds (1.0f, 1.0f,
                                         (float) juce::jmax (0, button.getWidth() - 2),
                                         (float) juce::jmax (0, button.getHeight() - 2));
    constexpr float corner = 6.0f;
    const auto outline = button.findColour (juce::ComboBox::outlineColourId);
    g.setColour (StyleDrawing::nearBlack);

    if (! isConnectedToNeighbour (button))
    {
        g.fillRoundedRectangle (bounds, corner);
        g.setColour (button.getToggleState() ? StyleDrawing::red : outline);
        g.drawRoundedRectangle (bounds, corner, 1.0f);
        return;
    }

    const auto path = createButtonShape (button, bounds, corner);
    g.fillPath (path);
    g.setColour (outline);
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

juce::Font TorVanTextButton::getTextButtonFont (juce::TextButton&, int)
{
    return StyleDrawing::bookFont (16.0f);
}
