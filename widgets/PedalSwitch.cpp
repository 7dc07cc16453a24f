#include "widgets/PedalSwitch.h"

#include "widgets/WendlebryLookAndFeel.h"

#include <algorithm>

juce::Path PedalSwitch::hexagon (juce::Rectangle<float> area, int buttonWidth)
{
    const auto radius = std::max (0.0f, (float) (buttonWidth - 2) / 2.0f - 2.0f);
    juce::Path p;
    // Corner 0 at the top: addPolygon starts at twelve o'clock for angle 0.
    p.addPolygon (area.getCentre(), 6, radius, 0.0f);
    return p;
}

void PedalSwitch::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                        bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const juce::Rectangle<float> r (1.0f, 1.0f, (float) std::max (0, w - 2), (float) std::max (0, h - 2));
    const juce::Colour line (lineColour);

    g.setColour (juce::Colour (discColour));
    g.fillEllipse (r);
    g.setColour (line);
    g.drawEllipse (r, 1.0f);

    // The switch that takes the keys draws its hexagon red, as a knob that
    // takes them draws its circle red.
    const auto focused = showsKeyFocus (button);
    g.setColour (focused ? juce::Colour (WendlebryLookAndFeel::red) : line);
    g.strokePath (hexagon (r, w), juce::PathStrokeType (focused ? 2.0f : 1.0f));
    g.setColour (line);

    const auto inner = r.reduced (innerInset (shouldDrawButtonAsHighlighted));
    if (button.getToggleState())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.fillEllipse (inner);
    }
    g.setColour (line);
    g.drawEllipse (inner, 2.0f);
}
