#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the main component's children go, as rectangles computed from its
// size and what is shown. The top bar spans the whole width for the
// amplifiers; for the cabinet-simulation family it stops at the right-hand
// strip (patches library or compact cabinet panel). The cabinet-simulation
// library is MainWindowGeometry::patchesPanelWidth wide: the window grows by
// exactly that much when it shows. A window whose product locks a
// width-to-height ratio may still be given another size (maximised, full
// screen, tiled, a window manager that ignores the ratio): everything is then
// laid out at the locked ratio, as large as fits, centred on the component's
// ground.
class MainComponentLayout
{
public:
    static constexpr int topBarHeight = 50;
    static constexpr int rightStripWidth = 310;
    // The framework's resize corner at the main window's bottom right.
    static constexpr int resizeCornerSize = 18;

    struct Inputs
    {
        int width = 0, height = 0;
        bool cabSimFamily = false;
        bool patchesPanelVisible = false;
        bool liteViewVisible = false;
        // The locked ratio as a width and a height; zero: none, the whole
        // component is used.
        juce::Point<int> lockedRatio;
    };

    struct Result
    {
        juce::Rectangle<int> content;        // where everything below is laid out
        juce::Rectangle<int> topBar;
        juce::Rectangle<int> patchesPanel;   // empty unless the library shows
        juce::Rectangle<int> liteView;       // empty unless the compact panel shows
        juce::Rectangle<int> views;          // the full-size views
        juce::Rectangle<int> community;      // the views' place, less a strip that would cover the resize corner
        juce::Rectangle<int> ampPanel, effects;
        bool hideLiteView = false;           // the library takes the compact panel's place
    };

    static Result compute (const Inputs& in);

    // The largest rectangle of the ratio inside the bounds, centred; the
    // whole bounds without a ratio, or when they miss it by a pixel at most
    // (rounding to whole pixels).
    static juce::Rectangle<int> contentArea (juce::Rectangle<int> bounds, juce::Point<int> ratio);
};
