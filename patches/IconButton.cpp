/*
 * Draws a round icon button. The outline is rendered once, in iconInk, into a transparent square
 * image of iconImageSize pixels. Each paint asks lookFor for the disc's area, colour and opacity
 * in the current state, clips to that disc, fills it, and draws the cached image inside with the
 * same opacity.
 */
#include "patches/IconButton.h"

namespace
{
    // Multiplies each colour channel by the factor and keeps alpha, so a factor below 1 darkens;
    // for example, red 255 times 2/3 gives 170.
    juce::Colour scaled (juce::Colour c, float factor)
    {
        return juce::Colour::fromRGBA ((juce::uint8) juce::roundToInt (c.getRed() * factor),
                                       (juce::uint8) juce::roundToInt (c.getGreen() * factor),
                                       (juce::uint8) juce::roundToInt (c.getBlue() * factor),
                                       c.getAlpha());
    }
}

IconButton::IconButton (const juce::String& name, const juce::Path& iconOutline)
    : juce::Button (name), icon (iconOutline)
{
    renderIcon();
}

void IconButton::setDiscColour (juce::Colour newColour)
{
    colour = newColour;
    colourSet = true;
    repaint();
}

void IconButton::lookAndFeelChanged()
{
    // Unless setDiscColour has been called, the disc falls back to white at every look-and-feel
    // change.
    if (! colourSet)
        colour = juce::Colour (0xffffffff);
    if (! icon.isEmpty())
        renderIcon();
    repaint();
}

void IconButton::renderIcon()
{
    // The image is made afresh and cleared even for an empty outline, so an empty path leaves a
    // fully transparent image.
    iconImage = juce::Image (juce::Image::ARGB, iconImageSize, iconImageSize, true);
    if (icon.isEmpty())
        return;

    juce::Graphics g (iconImage);
    g.setColour (juce::Colour (iconInk));
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) iconImageSize, (float) iconImageSize);
    g.fillPath (icon, icon.getTransformToScaleToFit (bounds, true));
}

IconButton::Look IconButton::lookFor (int w, int h, juce::Colour colour, bool enabled, bool highlighted, bool down)
{
    // Disabled: the whole area in the plain colour, with disc and icon at 0.2 opacity.
    if (! enabled)
        return { { 0, 0, w, h }, colour, 0.2f };

    if (down)
    {
        // Pressed: the disc shrinks by 2 px on each side and darkens to 2/3. A 30x20 button gives
        // (2,2,26,16); a side under 5 gives an empty area, and nothing is painted.
        const auto area = (w < 5 || h < 5) ? juce::Rectangle<int>() : juce::Rectangle<int> (2, 2, w - 4, h - 4);
        return { area, scaled (colour, 2.0f / 3.0f), 1.0f };
    }

    return { { 0, 0, w, h }, highlighted ? scaled (colour, 5.0f / 6.0f) : colour, 1.0f };
}

void IconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto look = lookFor (getWidth(), getHeight(), colour, isEnabled(), highlighted, down);
    if (look.area.isEmpty())
        return;

    juce::Graphics::ScopedSaveState state (g);
    juce::Path disc;
    disc.addEllipse (look.area.toFloat());
    // The clip keeps the icon image from spilling outside the disc.
    g.reduceClipRegion (disc);

    g.setColour (look.fill.withAlpha (look.opacity));
    g.fillEllipse (look.area.toFloat());

    // The margin is capped at half of each side, so the icon area never turns negative; a 3 px
    // wide disc with margin 2 is reduced by 1.
    const auto iconArea = look.area.reduced (juce::jmin (margin, look.area.getWidth() / 2),
                                             juce::jmin (margin, look.area.getHeight() / 2));
    g.setOpacity (look.opacity);
    g.drawImage (iconImage, iconArea.toFloat(), juce::RectanglePlacement::centred);
}
