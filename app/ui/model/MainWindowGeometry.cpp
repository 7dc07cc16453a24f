/*
 * Computes main-window sizes without a window. limitsOf maps a product's traits to fixed size
 * limits, widened by the patches panel for cabinet editors. sizeLimitsFor caps those limits to the
 * work area, and hasOwnLimits uses them as a yes/no test. fitClient clamps a size asked by a drag
 * to those limits and to the room left in the work area, holds the locked ratio, and, when nothing
 * is being stretched, keeps the frame inside the area through keptInside. initialBounds and
 * openingBounds decide where the window first appears, the latter from a stored state string when
 * it holds a rectangle.
 */
#include "app/ui/model/MainWindowGeometry.h"

#include "device/state/ProductRules.h"

#include <cmath>
#include <cstdlib>

namespace
{
    struct ProductLimits
    {
        double minWidth, minHeight, maxWidth, maxHeight;
    };

    // Returns true and fills out for amplifiers, boards and products with a cabinet editor,
    // checked in that order, so a product with several traits takes the first match. Any other
    // product returns false and leaves out untouched. For a cabinet editor the panel's width is
    // added to the minimum and maximum width only: a one-channel product with the panel shown gets
    // minimum 525 + 250 = 775 and maximum 1880 + 250 = 2130.
    bool limitsOf (int productId, bool showPatchesPanel, ProductLimits& out) noexcept
    {
        const double panel = showPatchesPanel ? MainWindowGeometry::patchesPanelWidth : 0;

        const auto traits = ProductRules::traits (productId);

        if (traits.isAmplifier)
            out = { 1250, 700, 2500, 1400 };
        else if (traits.isBoard)
            out = { 900, 700, 1800, 1400 };
        else if (traits.hasCabinetEditor)
            out = { (traits.cabinetChannels == 1 ? 525 : 700) + panel, 693, 1880 + panel, 1520 };
        else
            return false;

        return true;
    }
}

bool MainWindowGeometry::hasOwnLimits (int productId) noexcept
{
    // Only the return value matters here; the panel flag does not change which products have
    // limits.
    ProductLimits unused;
    return limitsOf (productId, false, unused);
}

MainWindowGeometry::SizeLimits MainWindowGeometry::sizeLimitsFor (int productId, bool showPatchesPanel,
                                                                  juce::Rectangle<int> workArea,
                                                                  const SizeLimits& previous)
{
    // Starting from previous keeps its four limits for a product without its own, while the work
    // area is always replaced.
    auto result = previous;
    result.workArea = workArea;

    ProductLimits limits;
    if (! limitsOf (productId, showPatchesPanel, limits))
        return result;

    const auto w = (double) workArea.getWidth();
    const auto h = (double) workArea.getHeight();
    // Each limit is capped separately by the work area, so on a 1000-pixel-wide area an amplifier
    // gets minWidth and maxWidth both 1000; this capping does not keep the product's proportions.
    result.minWidth  = (int) juce::jmin (limits.minWidth, w);
    result.minHeight = (int) juce::jmin (limits.minHeight, h);
    result.maxWidth  = (int) juce::jmin (limits.maxWidth, w);
    result.maxHeight = (int) juce::jmin (limits.maxHeight, h);
    return result;
}

int MainWindowGeometry::widthForPatchesPanel (int currentWidth, int height, juce::Point<int> ratioAfter,
                                              bool panelShownNow, bool show) noexcept
{
    // Nothing changes for a request matching the present state or for a missing ratio. Otherwise
    // the width follows from the height alone, and currentWidth plays no part: height 700 at ratio
    // 16:9 gives round(700 * 16 / 9) = 1244.
    if (show == panelShownNow || ratioAfter.x <= 0 || ratioAfter.y <= 0)
        return currentWidth;

    return juce::roundToInt ((double) height * ratioAfter.x / ratioAfter.y);
}

juce::Rectangle<int> MainWindowGeometry::fitClient (juce::Rectangle<int> asked, juce::Rectangle<int> before,
                                                   const SizeLimits& limits, juce::Point<int> ratio,
                                                   juce::BorderSize<int> frame, juce::Rectangle<int> area,
                                                   Edges moving) noexcept
{
    // With no edge moving, the asked rectangle is sized freely and then moved inside the area;
    // with edges moving, the fixed edges stay where asked.
    const bool stretching = moving.top || moving.left || moving.bottom || moving.right;
    // An empty area stands for no known display: the room is far larger than any window, so only
    // the limits bound the size.
    const auto room = area.isEmpty() ? juce::Rectangle<int> (-100000, -100000, 200000, 200000)
                                     : frame.subtractedFrom (area);

    // The fixed edges stay; the room for the size runs from them to the
    // area's far side.
    const int roomWidth = ! stretching ? room.getWidth()
                        : moving.left ? asked.getRight() - room.getX() : room.getRight() - asked.getX();
    const int roomHeight = ! stretching ? room.getHeight()
                         : moving.top ? asked.getBottom() - room.getY() : room.getBottom() - asked.getY();

    // A limit of zero or below leaves the minimum at one pixel and the maximum at the room. The
    // maximum never falls below the minimum, so jlimit gets a valid range even when the room is
    // smaller than the minimum.
    const int minW = juce::jmax (1, limits.minWidth), minH = juce::jmax (1, limits.minHeight);
    const int maxW = juce::jmax (minW, juce::jmin (limits.maxWidth > 0 ? limits.maxWidth : roomWidth, roomWidth));
    const int maxH = juce::jmax (minH, juce::jmin (limits.maxHeight > 0 ? limits.maxHeight : roomHeight, roomHeight));

    int w = juce::jlimit (minW, maxW, asked.getWidth());
    int h = juce::jlimit (minH, maxH, asked.getHeight());

    if (ratio.x > 0 && ratio.y > 0)
    {
        // Which side leads decides which one is derived. A drag of only side edges makes width
        // lead, and a drag of only top or bottom makes height lead. For a corner or no edge, the
        // changes are compared, with the height change weighted by the ratio to put both in width
        // pixels: at 2:1, a width change of 30 against a height change of 10 (20 in width) lets
        // width lead.
        const double r = (double) ratio.x / (double) ratio.y;
        const bool sideways = (moving.left || moving.right) && ! (moving.top || moving.bottom);
        const bool upDown = (moving.top || moving.bottom) && ! (moving.left || moving.right);
        const double widthChange = std::abs ((double) (asked.getWidth() - before.getWidth()));
        const double heightChange = std::abs ((double) (asked.getHeight() - before.getHeight())) * r;
        const bool widthLeads = sideways || (! upDown && widthChange >= heightChange);

        if (widthLeads)
            h = juce::roundToInt (w / r);
        else
            w = juce::roundToInt (h * r);

        // Back along the ratio within the limits and the room.
        if (w > maxW) { w = maxW; h = juce::roundToInt (w / r); }
        if (h > maxH) { h = maxH; w = juce::roundToInt (h * r); }
        if (w < minW) { w = minW; h = juce::roundToInt (w / r); }
        if (h < minH) { h = minH; w = juce::roundToInt (h * r); }
        // After the four steps one side can still exceed its maximum when minimum and maximum
        // conflict at this ratio; these last caps put the maximums before the ratio.
        w = juce::jmin (w, maxW);
        h = juce::jmin (h, maxH);
    }

    // A moving left or top edge anchors the result at the asked right or bottom edge, so the
    // opposite side stays fixed as the size changes.
    juce::Rectangle<int> result (moving.left ? asked.getRight() - w : asked.getX(),
                                 moving.top ? asked.getBottom() - h : asked.getY(), w, h);
    // Only a window not being stretched is moved back inside the area; during a drag the room
    // computed above already bounded the size.
    return stretching || area.isEmpty() ? result : keptInside (result, frame, area);
}

juce::Rectangle<int> MainWindowGeometry::keptInside (juce::Rectangle<int> client, juce::BorderSize<int> frame,
                                                     juce::Rectangle<int> area) noexcept
{
    if (area.isEmpty())
        return client;

    const auto room = frame.subtractedFrom (area);
    // The size shrinks only when it exceeds the room, and never below one pixel. The position is
    // then clamped so that right and bottom stay inside the room, with the left or top edge
    // winning when the room is the smaller.
    client.setSize (juce::jmin (client.getWidth(), juce::jmax (1, room.getWidth())),
                    juce::jmin (client.getHeight(), juce::jmax (1, room.getHeight())));
    client.setPosition (juce::jlimit (room.getX(), juce::jmax (room.getX(), room.getRight() - client.getWidth()), client.getX()),
                        juce::jlimit (room.getY(), juce::jmax (room.getY(), room.getBottom() - client.getHeight()), client.getY()));
    return client;
}

juce::Rectangle<int> MainWindowGeometry::initialBounds (juce::Rectangle<int> displayArea) noexcept
{
    // A display area smaller than 1250 x 700 leaves the centred window reaching past it on each
    // side.
    return juce::Rectangle<int> (initialWidth, initialHeight)
               .withCentre (displayArea.getCentre())
               .translated (0, 15);
}

juce::Rectangle<int> MainWindowGeometry::openingBounds (juce::Rectangle<int> displayArea,
                                                       const juce::String& storedState)
{
    // Read as the framework reads the state when it restores the window.
    juce::StringArray tokens;
    // Splitting on whitespace without keeping quoted strings, then dropping empty tokens, leaves
    // the numbers as the only tokens after an optional full-screen marker.
    tokens.addTokens (storedState, false);
    tokens.removeEmptyStrings();
    tokens.trim();

    // A first token starting with fs, in any case, is skipped, so "fs 10 20 800 600" and "10 20
    // 800 600" give the same rectangle.
    const int first = tokens[0].startsWithIgnoreCase ("fs") ? 1 : 0;
    if (tokens.size() >= first + 4)
    {
        const juce::Rectangle<int> stored (tokens[first].getIntValue(), tokens[first + 1].getIntValue(),
                                           tokens[first + 2].getIntValue(), tokens[first + 3].getIntValue());
        // A width or height of zero or below, or a number that does not parse and reads as 0,
        // makes the stored rectangle empty and falls through to the initial bounds.
        if (! stored.isEmpty())
            return stored;
    }

    return initialBounds (displayArea);
}
