/*
 * Computes the lite panel's rectangles. A fixed header row of buttons and title comes first, then
 * a picture area a third of the height tall, then selectors, knobs and the level fader stacked
 * below it. Negative sizes are clamped to zero first. Column hands out heights that shrink to
 * whatever remains, so a short panel squeezes the lower controls instead of pushing them past the
 * bottom.
 */
#include "cabsim/model/LitePanelLayout.h"

#include <cmath>

namespace
{
    // Takes up to n pixels from the top of what is left below y.
    struct Column
    {
        int y, rest;

        std::pair<int, int> take (int n)
        {
            // Clamped to what remains, so once rest is 0 every later take returns height 0 at the
            // same y.
            const auto h = juce::jmin (n, rest);
            const auto top = y;
            y += h;
            rest -= h;
            return { top, h };
        }
    };
}

LitePanelLayout::Result LitePanelLayout::compute (int w, int h, bool randomButtonVisible, int offAxisCaptionWidth)
{
    w = juce::jmax (0, w);
    h = juce::jmax (0, h);
    Result r;

    r.randomButton = { w - 50, 10, 30, 30 };

    // The header row lies between 20-pixel margins. For example, w 400 with the random button
    // gives 360, less 35 for that button, leaving 325. Save takes 60 (15 %), leaving 265, so save
    // sits at x 285.
    auto row = juce::jmax (0, w - 40);
    row -= juce::jmin (row, randomButtonVisible ? 35 : 10);
    const auto save = juce::jmin (row, (int) (0.15 * w));
    row -= save;
    r.saveButton = { 20 + row, 10, save, 30 };

    // The title box grown by a fifth about its centre and moved right.
    const auto titleWidth = (int) (1.2 * row);
    r.title = { 20 + (row - titleWidth) / 2 + (int) (0.075 * w), 7, titleWidth, 36 };

    const auto t = juce::jmin (h, (int) (0.33 * h));
    r.topAreaHeight = t;

    const auto fw = (float) w;
    r.cabinetArea = { 0.125f * fw, juce::jmin ((float) t, 0.15f * fw), 0.75f * fw, 150.0f };
    r.microphoneArea = { 0.125f * fw, r.cabinetArea.getY() + 0.375f * fw, 0.75f * fw, 75.0f };

    Column c { t, h - t };
    const auto x0 = (w - 200) / 2;

    c.take (20);
    auto [cabTop, cabHeight] = c.take (30);
    // The offset is 0 while the full 30 fits. On a squeezed panel it turns negative and lifts the
    // selector above its slot.
    r.cabinetSelector = { x0, cabTop + (cabHeight - 30) / 2, 200, 30 };

    c.take (20);
    auto [micTop, micHeight] = c.take (30);
    const auto micY = micTop + (micHeight - 30) / 2;
    r.microphoneSelector = { x0, micY, 150, 30 };
    const auto offAxisRoom = juce::jmax (40, w - (x0 + 160) - 10);
    r.offAxisButton = { x0 + 160, micY, juce::jlimit (40, offAxisRoom, offAxisCaptionWidth), 30 };

    c.take (10);
    auto [knobTop, knobHeight] = c.take (90);
    const auto kx = (w - 180) / 2;
    const auto ky = knobTop + (knobHeight - 90) / 2;
    r.lowKnob = { kx, ky, 90, 90 };
    r.highKnob = { kx + 90, ky, 90, 90 };

    // A margin below the fader, taken from its height only.
    c.rest -= juce::jmin (20, c.rest);
    r.levelFader = { 0, c.y, w, juce::jmin (300, c.rest) };

    r.infoButton = juce::Rectangle<int> (15, 15).withCentre ({ r.cabinetSelector.getRight() + 16,
                                                                r.cabinetSelector.getCentreY() - 1 });
    return r;
}

int LitePanelLayout::offAxisWidthFor (float captionWidth)
{
    return (int) std::ceil (0.7f * juce::jmax (0.0f, captionWidth)) + 1 + 2 * 9;
}

juce::Rectangle<float> LitePanelLayout::cabinetMaskRect (int cabinet, juce::Rectangle<float> drawRect)
{
    if (cabinet == 3)
        drawRect.removeFromRight (juce::jmin (drawRect.getWidth(), 0.025f * drawRect.getWidth()));
    return drawRect;
}
