/*
 * Converts a knob level to the byte it sends, and places the board picture and every control for a
 * view size by taking points measured on a fixed reference drawing onto the picture as fitted now.
 */
#include "editor/model/OrlanBoardRules.h"

#include <cmath>

// Example: −243 dB sends 0, 0 dB sends 243 and 12 dB sends 255; −3.4 rounds to −3 and sends 240.
int OrlanBoardRules::knobByte (double value) noexcept
{
    // Whole decibels: the sum is exact, with no rounding of a ratio to fear.
    return juce::jlimit (0, 255, (int) std::lround (value) - knobMinimum);
}

OrlanBoardRules::Layout OrlanBoardRules::layout (int width, int height)
{
    Layout l;

    const auto w = (float) juce::jmax (width - 2 * margin, 0);
    const auto h = (float) juce::jmax (height - 2 * margin, 0);

    // The centred placement scales the picture up or down to fit the area while keeping its
    // proportions.
    const auto fitted = [] (float areaWidth, float areaHeight)
    {
        const juce::Rectangle<float> area ((float) margin, (float) margin, areaWidth, areaHeight);
        return juce::RectanglePlacement (juce::RectanglePlacement::centred)
                   .appliedTo (juce::Rectangle<float> ((float) pictureWidth, (float) pictureHeight), area);
    };
    l.picture = fitted (w, h);
    // In the reference area the picture scales by 630 / 756, about 0.833, to roughly 759 × 630 and
    // starts about 70 pixels from the left edge, margin included; at a 900 × 650 view the scale
    // below is 1 and every control sits on its measured point.
    const auto reference = fitted ((float) referenceWidth, (float) referenceHeight);

    // From the reference drawing to the picture as drawn now.
    const auto scale = l.picture.getWidth() / reference.getWidth();
    const auto place = [&] (float referenceX, float referenceY)
    {
        return juce::Point<int> (juce::roundToInt (l.picture.getX() + (referenceX - reference.getX()) * scale),
                                 juce::roundToInt (l.picture.getY() + (referenceY - reference.getY()) * scale));
    };
    // Column k lies at 129 + 100k on the reference drawing; the left BALANCED switches use the
    // even columns, the right and lower ones the odd columns.
    const auto column = [&] (int k) { return firstColumnX + (float) k * columnStep; };

    const auto across = (float) referenceWidth * scale, down = (float) referenceHeight * scale;
    // At scale 1 a knob is 110 × 78 and a switch 52 × 40 pixels, each size truncated.
    const juce::Rectangle<int> knob (0, 0, (int) (across * 0.125f), (int) (down * 0.125f));
    const juce::Rectangle<int> toggle (0, 0, (int) (across * 0.06f), (int) (down * 0.064f));
    const auto at = [&] (juce::Rectangle<int> size, float referenceX, float referenceY)
    {
        return size.withCentre (place (referenceX, referenceY));
    };

    for (int k = 0; k < pairCount; ++k)
    {
        l.balancedLeft[(size_t) k] = at (toggle, column (2 * k), pairRowY);
        l.balancedRight[(size_t) k] = at (toggle, column (2 * k + 1), pairRowY);
    }

    for (int k = 0; k < 6; ++k)
        l.knobs[(size_t) k] = at (knob, column (k), knobRowOneY);

    l.toAll = at (toggle, column (0) + toAllOffset, toAllRowY);

    // Knobs 6 to 9 fill the second row; knobs 10 and 11 keep empty rectangles.
    for (int k = 0; k < 4; ++k)
        l.knobs[(size_t) (6 + k)] = at (knob, column (k), knobRowTwoY);

    for (int i = 0; i < usbInCount; ++i)
        l.usbIn[(size_t) i] = at (toggle, column (i), usbRowY);

    for (int k = 0; k < lowerBalancedCount; ++k)
        l.balancedLower[(size_t) k] = at (toggle, column (2 * k + 1), lowerBalancedRowY);

    l.knobTextBoxWidth = (int) (across * 0.1125f);
    l.knobTextBoxHeight = (int) (down * 0.0325f);
    return l;
}
