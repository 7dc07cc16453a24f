/*
 * Computes control rectangles for the two factory test screens from the screen size alone.
 * oneChannel places its rows, its button and its indicators with fixed pixel heights and
 * proportions of the width. twoChannel slices the area from the top, then splits the rest into a
 * left and a right column.
 */
#include "support/model/TestScreenLayout.h"

namespace TestScreenLayout
{
OneChannel oneChannel (int w, int h, int indicatorCount)
{
    OneChannel l;
    w = juce::jmax (0, w);
    h = juce::jmax (0, h);

    // Rows start 100 px down and are 50 px high, clipped so that short screens give zero-height
    // rows instead of running past the bottom. Example: h = 180 gives rows at 100, 150 (30 high)
    // and 180 (0 high).
    int y = juce::jmin (h, 100);
    const int captionWidth = juce::jmin (w, (int) (w * 0.5));

    for (auto& row : l.rows)
    {
        const int rowHeight = juce::jmin (h - y, 50);
        row.caption = { 0, y, captionWidth, rowHeight };
        row.value = { captionWidth, y, w - captionWidth, rowHeight };
        y += rowHeight;
    }

    const int rest = h - y;
    const int buttonWidth = (int) (w * 0.3);
    const int buttonHeight = (int) (rest * 0.25);
    // The button is centred in the remaining height, then raised by a quarter of it.
    l.testMode = { (w - buttonWidth) / 2, y + (rest - buttonHeight) / 2 - rest / 4, buttonWidth, buttonHeight };

    // The indicators' top is the height left under the rows, measured from
    // the screen's top, as the factory's screens have always placed them.
    for (int i = 0; i < juce::jmin (indicatorCount, (int) l.indicators.size()); ++i)
        l.indicators[(size_t) i] = { (int) (w * 0.3 * i + 30), rest, buttonWidth, 50 };

    return l;
}

TwoChannel twoChannel (int w, int h)
{
    TwoChannel l;
    juce::Rectangle<int> area (0, 0, juce::jmax (0, w), juce::jmax (0, h));

    l.title = area.removeFromTop (50);

    for (auto& row : l.rows)
    {
        auto line = area.removeFromTop (40);
        row.caption = line.removeFromLeft (line.getWidth() / 2);
        row.value = line;
    }

    auto left = area.removeFromLeft (area.getWidth() / 2);
    auto right = area;

    left.reduce ((int) (right.getWidth() * 0.05), 0);
    const int third = left.getHeight() / 3;
    l.testMode = left.removeFromTop (third).reduced (third / 10);
    l.channel = left.removeFromTop (third);
    l.reverb = left;

    right.reduce ((int) (right.getWidth() * 0.1), 0);
    const int line = right.getHeight() / 8;
    l.patchCaption = right.removeFromTop (line);
    l.patchName = right.removeFromTop (line);
    l.voice = right.removeFromTop (line);
    l.biasCaption = right.removeFromBottom (line);
    l.bias = right.reduced ((int) (right.getWidth() * 0.375), 0);
    return l;
}
}
