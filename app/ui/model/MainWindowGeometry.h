#pragma once

#include <juce_graphics/juce_graphics.h>

// The main window's sizes as plain functions of their inputs, so that they
// are decided (and tested) without a window: the size limits of each product,
// how much wider a cabinet simulator's window gets for its patches panel,
// and the fixed width-to-height ratio of those products.
class MainWindowGeometry
{
public:
    // The window's size limits and the work area they were computed for.
    struct SizeLimits
    {
        int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
        juce::Rectangle<int> workArea;

        bool operator== (const SizeLimits& o) const
        {
            return minWidth == o.minWidth && minHeight == o.minHeight
                && maxWidth == o.maxWidth && maxHeight == o.maxHeight && workArea == o.workArea;
        }
    };

    // The width the patches panel adds to a cabinet-simulation window.
    static constexpr int patchesPanelWidth = 250;

    // The size the window opens with before a stored position is restored.
    static constexpr int initialWidth = 1250, initialHeight = 700;

    // The limits for a product on a work area. Each limit is the product's
    // number capped by the work area's width or height. A product without
    // limits of its own keeps the previous limits (only the work area is
    // taken over). showPatchesPanel only matters for a product with the
    // cabinet editor (`hasCabinetEditor`).
    static SizeLimits sizeLimitsFor (int productId, bool showPatchesPanel,
                                     juce::Rectangle<int> workArea, const SizeLimits& previous);

    // True for the products that have limits of their own.
    static bool hasOwnLimits (int productId) noexcept;

    // The window width after showing or hiding the patches panel. The width
    // only changes when the request differs from the panel's present state,
    // so repeated requests cannot make the window drift by 250 px each time.
    static int widthForPatchesPanel (int currentWidth, bool panelShownNow, bool show) noexcept;

    // The fixed ratio of the whole window (frame included) for a content size.
    static double aspectRatio (int contentWidth, int contentHeight,
                               int frameLeftRight, int frameTopBottom) noexcept;

    // Whether a content size keeps a fixed ratio of the whole window (0: no
    // ratio, every size keeps it), allowing the pixel that rounding either
    // side to whole pixels takes.
    static bool keepsRatio (int contentWidth, int contentHeight,
                            int frameLeftRight, int frameTopBottom, double ratio) noexcept;

    // Where the window opens: centred on the display area at the initial
    // size, then 15 px lower.
    static juce::Rectangle<int> initialBounds (juce::Rectangle<int> displayArea) noexcept;

    // Where the window will open, read before it exists (the splash screen
    // goes on its display): the rectangle of a stored window state ("x y w h",
    // after "fs" for a full-screen window, as the framework writes it) when
    // it names one that is not empty, else the initial bounds.
    static juce::Rectangle<int> openingBounds (juce::Rectangle<int> displayArea,
                                               const juce::String& storedState);
};
