/*
 * Computes each pedal's strips from top to bottom, then derives the tap button and knob centres,
 * the type name's lines, the knob value text and the type list position from plain numbers.
 */
#include "editor/model/PedalRules.h"

#include <algorithm>

PedalRules::Layout PedalRules::layout (int width, int height, bool tapShown) noexcept
{
    Layout l;
    // A zero or negative size leaves every rectangle and point at its default.
    if (width <= 0 || height <= 0)
        return l;

    // Each strip takes what it asks for, or what is left when that is less.
    const auto t = std::min (height, titleHeight);
    l.title = { 0, 0, width, t };
    auto y = t;
    // Example: 200 × 400 gives a title 34 high and a selector strip 30 high, then a gap of 20, so
    // the body area starts at 84 with 316 left.
    auto rest = height - t;

    const auto s = std::min (rest, selectorHeight);
    l.selectorStrip = { 0, y, width, s };
    y += s;
    rest -= s;

    const auto gap = std::min (rest, 20);
    const auto top = y + gap;
    rest -= gap;

    const auto w = (float) width;
    // The body is inset 4 pixels on each side and loses 8 in height; the inner outline starts 10
    // pixels above the body and is 5 narrower on each side. At 200 × 400 they are (4, 88, 192,
    // 308) and (9, 78, 182, 308).
    const auto bodyHeight = (float) std::max (0, rest - 8);
    l.body = { 4.0f, (float) top + 4.0f, std::max (0.0f, w - 8.0f), bodyHeight };
    l.inner = { 9.0f, (float) top - 6.0f, std::max (0.0f, w - 18.0f), bodyHeight };
    l.typeNameAnchor = { l.body.getCentreX(), l.body.getCentreY() + 35.0f };

    // At 200 × 400 with the tap button shown this is (60, 354), and tapButtonCentre then gives
    // (140, 354).
    l.footSwitchCentre = { width / 2 - (tapShown ? 40 : 0), height - 46 };

    const auto half = (float) rest / 2.0f;
    l.iconBox = { 0.0f, (float) top + half + 12.0f, w, half };
    return l;
}

juce::String PedalRules::typeNameLines (const juce::String& typeText)
{
    return typeText.replaceCharacter ('-', '\n');
}

juce::String PedalRules::knobValueText (double value, bool shortRange)
{
    // Example: 15.5 on the short range shows 5.0, and 127 on the long range shows 10.0.
    const auto scaled = (float) value * 10.0f / (float) knobMaximum (shortRange);
    return juce::String (scaled, 1);
}

std::optional<int> PedalRules::typePosition (int deviceValue, int count) noexcept
{
    if (deviceValue < 0 || deviceValue >= count)
        return std::nullopt;
    return deviceValue;
}

juce::Point<int> PedalRules::tapButtonCentre (const Layout& layout) noexcept
{
    return layout.footSwitchCentre.translated (80, 0);
}

juce::Point<int> PedalRules::knobCentre (KnobPlace place, int width, int height) noexcept
{
    const auto x = width / 2;
    const auto upper = height / 2 - 60;
    const auto lower = height / 2 + 15;

    switch (place)
    {
        case KnobPlace::upperLeft:   return { x - knobSpacing / 2, upper };
        case KnobPlace::upperRight:  return { x + knobSpacing / 2, upper };
        case KnobPlace::lowerLeft:   return { x - knobSpacing / 2, lower };
        case KnobPlace::lowerRight:  return { x + knobSpacing / 2, lower };
        case KnobPlace::lowerMiddle: return { x, lower };
    }
    return { x, lower };
}
