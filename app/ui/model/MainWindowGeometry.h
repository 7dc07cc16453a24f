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

    // The window width after showing or hiding the patches panel: the
    // height's width at the product's ratio with or without the panel
    // (ratioAfter, a width and a height), which at the product's own height
    // is the panel's width more or less. The width only changes when the
    // request differs from the panel's present state, so repeated requests
    // cannot make the window drift each time.
    static int widthForPatchesPanel (int currentWidth, int height, juce::Point<int> ratioAfter,
                                     bool panelShownNow, bool show) noexcept;



    // Fits a client size asked for by a drag of the window's own resize
    // corner (or of any edges: those named move, the others stay put): within
    // the limits, at the locked ratio (ratio as a width and a height; zero:
    // none) and with the whole frame inside the area (a display's work area).
    // The edge that moved most leads the ratio; a size beyond a limit or the
    // area is brought back along the ratio. All sizes are the client's,
    // without the frame.
    struct Edges { bool top = false, left = false, bottom = false, right = false; };
    static juce::Rectangle<int> fitClient (juce::Rectangle<int> asked, juce::Rectangle<int> before,
                                           const SizeLimits& limits, juce::Point<int> ratio,
                                           juce::BorderSize<int> frame, juce::Rectangle<int> area,
                                           Edges moving) noexcept;

    // The client rectangle moved (and, only if it cannot fit, shrunk) so that
    // it and its frame lie inside the area. An empty area changes nothing.
    static juce::Rectangle<int> keptInside (juce::Rectangle<int> client, juce::BorderSize<int> frame,
                                            juce::Rectangle<int> area) noexcept;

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
