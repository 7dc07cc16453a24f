/*
 * Refits a copy of the icon as given on every resize, then paints the background, the white icon
 * and the caption through the look-and-feel, in that order.
 */
#include "widgets/ButtonWithIcon.h"

using namespace juce;

ButtonWithIcon::ButtonWithIcon (const Path& iconToUse, const String& text)
    : originalIcon (iconToUse), icon (iconToUse)
{
    originalIcon.setUsingNonZeroWinding (true);
    icon.setUsingNonZeroWinding (true);
    setButtonText (text);
}

void ButtonWithIcon::resized()
{
    const auto side = jmin (getWidth(), getHeight());
    // Width is the smaller side less 16 and height the full height less 16: a 100 by 40 button
    // gets a 24 by 24 area at (8, 8), and scaleToFit keeps the icon's proportions within it.
    const Rectangle<float> area (8.0f, 8.0f, (float) jmax (0, side - 16), (float) jmax (0, getHeight() - 16));

    // No room: nothing to draw (fitting into an empty area would leave the
    // outline at its original size).
    icon = area.isEmpty() ? juce::Path() : originalIcon;

    if (! icon.isEmpty())
        icon.scaleToFit (area.getX(), area.getY(), area.getWidth(), area.getHeight(), true);
}

void ButtonWithIcon::paintButton (Graphics& g, bool highlighted, bool down)
{
    auto& lf = getLookAndFeel();

    lf.drawButtonBackground (g, *this,
                             findColour (getToggleState() ? TextButton::buttonOnColourId : TextButton::buttonColourId),
                             highlighted, down);

    if (! g.getClipBounds().isEmpty() && ! icon.isEmpty())
    {
        g.setColour (Colours::white);
        g.fillPath (icon);
    }

    lf.drawButtonText (g, *this, highlighted, down);
}
