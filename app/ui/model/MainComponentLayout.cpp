#include "app/ui/model/MainComponentLayout.h"

#include "app/ui/model/MainWindowGeometry.h"

MainComponentLayout::Result MainComponentLayout::compute (const Inputs& in)
{
    Result r;
    int w = juce::jmax (0, in.width);
    int h = juce::jmax (0, in.height);
    int top = 0;

    auto placeTopBar = [&]
    {
        const int barHeight = juce::jmin (h, topBarHeight);
        r.topBar = { 0, top, w, barHeight };
        h -= barHeight;
        top += barHeight;
    };

    if (! in.cabSimFamily)
        placeTopBar();

    auto takeRightStrip = [&] (int stripWidth)
    {
        const int width = juce::jmin (w, stripWidth);
        w -= width;
        return juce::Rectangle<int> (w, top, width, h);
    };

    if (in.patchesPanelVisible)
    {
        r.patchesPanel = takeRightStrip (in.cabSimFamily ? MainWindowGeometry::patchesPanelWidth : rightStripWidth);
        r.hideLiteView = true;
    }
    else if (in.liteViewVisible)
    {
        r.liteView = takeRightStrip (rightStripWidth);
    }

    if (in.cabSimFamily)
        placeTopBar();

    r.views = { 0, top, w, h };

    const int ampHeight = juce::jmin (h, (int) (h * 0.33));
    r.ampPanel = { 0, top, w, ampHeight };
    r.effects = { 0, top + ampHeight, w, h - ampHeight };
    return r;
}
