#include "editor/model/OrlanBoardRules.h"

#include <cmath>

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
    const auto sx = w / (float) referenceWidth;
    const auto sy = h / (float) referenceHeight;

    const auto x0 = firstColumnX * sx;
    const auto step = columnStep * sx;
    const auto column = [&] (int k) { return (int) (x0 + (float) k * step); };
    const auto row = [&] (float referenceY) { return (int) (referenceY * sy); };

    const juce::Rectangle<int> knob (0, 0, (int) (w * 0.125f), (int) (h * 0.125f));
    const juce::Rectangle<int> toggle (0, 0, (int) (w * 0.06f), (int) (h * 0.064f));
    const auto at = [] (juce::Rectangle<int> size, int x, int y) { return size.withCentre ({ x, y }); };

    for (int k = 0; k < pairCount; ++k)
    {
        l.balancedLeft[(size_t) k] = at (toggle, column (2 * k), row (pairRowY));
        l.balancedRight[(size_t) k] = at (toggle, column (2 * k + 1), row (pairRowY));
    }

    for (int k = 0; k < 6; ++k)
        l.knobs[(size_t) k] = at (knob, column (k), row (knobRowOneY));

    l.toAll = at (toggle, (int) (x0 + toAllOffset), row (toAllRowY));

    for (int k = 0; k < 4; ++k)
        l.knobs[(size_t) (6 + k)] = at (knob, column (k), row (knobRowTwoY));

    for (int i = 0; i < usbInCount; ++i)
        l.usbIn[(size_t) i] = at (toggle, column (i), row (usbRowY));

    for (int k = 0; k < lowerBalancedCount; ++k)
        l.balancedLower[(size_t) k] = at (toggle, column (2 * k + 1), row (lowerBalancedRowY));

    l.knobTextBoxWidth = (int) (w * 0.1125f);
    l.knobTextBoxHeight = (int) (h * 0.0325f);

    const juce::Rectangle<float> area ((float) margin, (float) margin, w, h);
    l.picture = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                    .appliedTo (juce::Rectangle<float> ((float) pictureWidth, (float) pictureHeight), area);
    return l;
}
