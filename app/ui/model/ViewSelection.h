#pragma once

#include "device/state/ProductTraits.h"

#include <optional>

// Which of the main component's views show, as a plain function of the
// connection's state, the setting showPatchesPanel and the community page.
// Each announcement re-decides only the views it concerns; a view left
// empty (no value) keeps its present visibility.
class ViewSelection
{
public:
    // Who announced the change.
    enum class Source { connection, systemList, community };

    struct Inputs
    {
        bool identified = false;        // the connection has a model record
        int productId = 0;
        ProductTraits traits;           // of productId
        bool cabSimFamily = false;      // AmpConnection::isCabSimFamily
        bool updateMode = false;        // the identified device is in update mode
        bool upgradeRunning = false;    // a firmware upgrade is running
        bool showPatchesPanel = true;   // the setting, as read for this product
        bool communityVisible = false;  // the community page is open
    };

    struct Visibility
    {
        // Fade the not-connected view in and restart its animation.
        bool fadeInNotConnected = false;
        // Close the side panel.
        bool hideSidePanel = false;

        std::optional<bool> notConnected, ampPanel, effects, orlanView,
                            dovaneView, brellmorView, community, patchesPanel, liteView;
    };

    static Visibility select (Source source, const Inputs& in);

    // Whether the patches library ever shows beside this product's views:
    // never beside the board, which has no patches. The main window makes
    // room for the library only where it can show.
    static bool productShowsLibrary (const ProductTraits& traits) noexcept;

    // The default of showPatchesPanel: the compact cabinet product starts
    // with its cabinet panel rather than the patches library.
    static bool defaultShowPatchesPanel (const ProductTraits& traits) noexcept;
    static bool defaultShowPatchesPanel (int productId) noexcept;
};
