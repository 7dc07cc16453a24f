/*
 * Works from the right edge inward: add button, then caption, then the find box takes what remains
 * on the left.
 */
#include "patches/model/ConcertinaStripLayout.h"

ConcertinaStripLayout ConcertinaStripLayout::compute (int w, int h, Parts parts)
{
    ConcertinaStripLayout layout;
    w = juce::jmax (0, w);
    h = juce::jmax (0, h);

    if (! parts.addButton && ! parts.findBox)
    {
        layout.content = { 0, 0, w, h };
        return layout;
    }

    // Example, 300 by 100 with every part: s is 26, y 76, the add button {274, 76, 21, 22}, the
    // caption {72, 76, 200, 26}, the find box {2, 76, 68, 22} and the content {0, 0, 300, 74}.
    const int s = juce::jmin (h, stripHeight);
    const int y = h - s + 2;
    const int controlHeight = juce::jmax (0, s - 4);
    int b = w - juce::jmin (w, 3);

    if (parts.addButton)
    {
        const int bw = juce::jmin (b, addButtonWidth);
        b -= bw;
        layout.addButton = { b + 2, y, juce::jmax (0, bw - 4), controlHeight };

        if (parts.caption)
        {
            const int lw = juce::jmin (b, maxCaptionWidth);
            b -= lw;
            layout.caption = { b, y, lw, s };
        }
    }

    if (parts.findBox)
        layout.findBox = { 2, y, juce::jmax (0, b - 4), controlHeight };

    layout.content = { 0, 0, w, h - s };
    return layout;
}
