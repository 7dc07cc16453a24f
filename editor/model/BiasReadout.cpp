/*
 * Colours the bias bar by threshold and lays out the readout's parts, all as fractions of its
 * size.
 */
#include "editor/model/BiasReadout.h"

#include <algorithm>

juce::Colour BiasReadout::colourFor (double value) noexcept
{
    // Bands are half-open: 18.9 takes the first colour, while 19.0 through 24.99 take the second.
    if (value < 19.0)
        return juce::Colour (0xff6495ed);
    if (value < 25.0)
        return juce::Colour (0xff3cb371);
    return juce::Colour (0xffd80a2e);
}

// For 300 x 350: the label is 35 high, the bar starts at x 97 and y 30, and the Hot/Cold rows are
// 93 high starting at y 35.
BiasReadout::Layout BiasReadout::layout (int w, int h) noexcept
{
    Layout l;
    w = std::max (0, w);
    h = std::max (0, h);

    const int labelHeight = std::min (h, (int) (h * 0.1));
    l.label = { 0, h - labelHeight, w, labelHeight };

    const int above = h - labelHeight;
    const int barX = (int) (w * 0.325);
    const int barY = 2 * (int) (above * 0.05);
    l.bar = { barX, barY, std::max (0, w - 2 * barX), std::max (0, above - barY) };

    l.info = { w - std::min (w, 25), 0, std::min (w, 25), std::min (h, 25) };

    const int columnWidth = (int) (w * 0.25);
    const int columnX = w - columnWidth;
    const int top = (int) (h * 0.1);
    const int row = std::max (h - 2 * top, 0) / 3;
    l.hotRow = { columnX, top, columnWidth, row };
    l.coldRow = { columnX, top + 2 * row, columnWidth, row };

    const auto tickAt = [&] (int y) { return juce::Line<float> ((float) (columnX - 15), (float) y, (float) (columnX - 5), (float) y); };
    l.topTick = tickAt (top + (int) (row * 0.08));
    l.bottomTick = tickAt (top + row + (int) (row * 0.9125));
    return l;
}
