/*
 * Splits the main window into the top bar, a right-hand strip (the patches panel or the lite
 * view), the view area with the amp panel over the effects, and the community web view. The
 * content is first fitted to the locked aspect ratio and centred. Every part is laid out from the
 * origin and then shifted by the content's position. In the cab-sim family the strip is taken
 * first, so it runs full height and the top bar spans only the width left.
 */
#include "app/ui/model/MainComponentLayout.h"

#include "app/ui/model/MainWindowGeometry.h"

MainComponentLayout::Result MainComponentLayout::compute (const Inputs& in)
{
    Result r;
    r.content = contentArea ({ juce::jmax (0, in.width), juce::jmax (0, in.height) }, in.lockedRatio);
    int w = r.content.getWidth();
    int h = r.content.getHeight();
    int top = 0;

    auto placeTopBar = [&]
    {
        // Clamping to the height left keeps h from going negative in a very short window.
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
        // The patches panel wins over the lite view and hides it.
        r.hideLiteView = true;
    }
    else if (in.liteViewVisible)
    {
        r.liteView = takeRightStrip (rightStripWidth);
    }

    if (in.cabSimFamily)
        placeTopBar();

    r.views = { 0, top, w, h };

    // The amp panel takes a third of the height, truncated: at h = 600 it is 198 and the effects
    // get 402.
    const int ampHeight = juce::jmin (h, (int) (h * 0.33));
    r.ampPanel = { 0, top, w, ampHeight };
    r.effects = { 0, top + ampHeight, w, h - ampHeight };

    const auto offset = r.content.getPosition();
    for (auto* place : { &r.topBar, &r.patchesPanel, &r.liteView, &r.views, &r.ampPanel, &r.effects })
        *place += offset;

    // The web view is a window of its own, drawn over every component of
    // the main window, the resize corner included: it stops above the
    // corner where it would cover it.
    const juce::Rectangle<int> corner (in.width - resizeCornerSize, in.height - resizeCornerSize, resizeCornerSize,
                                       resizeCornerSize);
    r.community = r.views;
    if (r.views.intersects (corner))
        r.community.setBottom (juce::jmax (r.views.getY(), corner.getY()));
    return r;
}

juce::Rectangle<int> MainComponentLayout::contentArea (juce::Rectangle<int> bounds, juce::Point<int> ratio)
{
    if (ratio.x <= 0 || ratio.y <= 0 || bounds.isEmpty())
        return bounds;

    // Compared in whole numbers: w / h against ratio.x / ratio.y.
    const auto w = (juce::int64) bounds.getWidth(), h = (juce::int64) bounds.getHeight();
    auto area = bounds;
    // At 1000 x 600 with ratio 4:3, 3000 > 2400, so the width becomes (2400 + 1) / 3 = 800 and is
    // centred 100 px in.
    if (w * ratio.y > h * ratio.x)
        area = area.withSizeKeepingCentre ((int) ((h * ratio.x + ratio.y / 2) / ratio.y), (int) h);
    else
        area = area.withSizeKeepingCentre ((int) w, (int) ((w * ratio.y + ratio.x / 2) / ratio.x));

    // A trim of at most one pixel each way is rounding, so the full bounds are kept instead.
    if (bounds.getWidth() - area.getWidth() <= 1 && bounds.getHeight() - area.getHeight() <= 1)
        return bounds;
    return area;
}
