#pragma once

#include <juce_graphics/juce_graphics.h>

// What the top bar shows and where, as plain functions of the connection's
// state and the community page. Left to right: the logo, the title (or the
// model chooser in its place), the patch name with its save button, and from
// the right edge the settings button, the community button, the patches
// button and the compact-cabinet button; while the community page is open
// the page's Close, Forward and Back buttons take the right end.
class TopBarLayout
{
public:
    static constexpr int height = 50;

    struct Visibility
    {
        bool showSidePanel = true;
        bool closeCommunity = false, back = false, forward = false;
        bool save = false, patchLabel = false, patches = false;
        bool community = false, lite = false;
    };

    static Visibility visibility (bool identified, int productId, bool cabSimFamily, bool communityVisible) noexcept;

    struct Bounds
    {
        juce::Rectangle<int> logo, title, modelChooser, patchLabel, save;
        juce::Rectangle<int> showSidePanel, closeCommunity, community, patches, forward, lite, back;
    };

    // The bar's own bounds, the product's family and what is visible.
    static Bounds compute (juce::Rectangle<int> bar, bool cabSimFamily, const Visibility& visible);

    // The patch name as the bar draws it, always on one line: each run of
    // control characters (a line break, a tab...) a name may hold becomes
    // one blank. The label would draw each line of the name in its one
    // line's height: past one break, the first and the last lines are cut.
    static juce::String oneLine (const juce::String& name);

    // Manual mode: neither a patch file nor a device slot is the current sound.
    static bool isManualMode (bool localPatchActive, int currentSlot) noexcept { return ! localPatchActive && currentSlot == 0; }

    // The two exclusive buttons that choose what the right-hand strip holds:
    // the patches library or, on the compact-cabinet product, its panel.
    struct StripToggles
    {
        bool patches = false, lite = false;
        bool operator== (const StripToggles& o) const noexcept { return patches == o.patches && lite == o.lite; }
    };

    // A click that asks to show (or hide) the library. With the compact-panel
    // button present the two buttons are set from the request; without it
    // the library button simply flips.
    static StripToggles showPatchesPanel (StripToggles now, bool liteVisible, bool show) noexcept;
};
