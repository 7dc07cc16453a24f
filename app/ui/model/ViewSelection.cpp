/*
 * Works out which main-window views show after an announcement, from the connection's inputs.
 * select starts from an empty Visibility and fills only the fields its source concerns. A
 * connection announcement decides every view, with community only when no model is identified. The
 * system list and the community page decide only the patches panel and the lite view.
 * patchesPanelAllowed is the one gate for the library in every case.
 */
#include "app/ui/model/ViewSelection.h"

#include "device/state/ProductRules.h"

namespace
{
    // The patches library never shows without an identified model (it would
    // sit beside the not-connected view) and never on the board, which has
    // no patches, whichever announcement asks.
    bool patchesPanelAllowed (const ViewSelection::Inputs& in) noexcept
    {
        return in.showPatchesPanel && in.identified && ViewSelection::productShowsLibrary (in.traits);
    }
}

bool ViewSelection::productShowsLibrary (const ProductTraits& traits) noexcept
{
    return ! traits.isBoard;
}

bool ViewSelection::defaultShowPatchesPanel (const ProductTraits& traits) noexcept
{
    return ! traits.hasLiteCabinet;
}

bool ViewSelection::defaultShowPatchesPanel (int productId) noexcept
{
    return defaultShowPatchesPanel (ProductRules::traits (productId));
}

ViewSelection::Visibility ViewSelection::select (Source source, const Inputs& in)
{
    Visibility v;
    // Traits of an unidentified connection are ignored, so the lite view never shows without a
    // model.
    const bool lite = in.identified && in.traits.hasLiteCabinet;

    switch (source)
    {
        case Source::connection:
            v.hideSidePanel = in.upgradeRunning;

            if (! in.identified)
            {
                v.fadeInNotConnected = true;
                v.notConnected = true;
                v.ampPanel = v.effects = v.orlanView = v.dovaneView = v.brellmorView = false;
                v.community = false;
            }
            else
            {
                // An identified device in update mode keeps the not-connected view showing.
                v.notConnected = in.updateMode;
                // A cab-sim family device hides both the amp panel and the effects together.
                v.ampPanel = v.effects = ! in.cabSimFamily;
                v.orlanView = in.traits.isBoard;
                // The cabinet views go by the editor's channel count.
                v.dovaneView = in.traits.hasCabinetEditor && in.traits.cabinetChannels == 2;
                v.brellmorView = in.traits.hasCabinetEditor && in.traits.cabinetChannels == 1;
            }

            v.patchesPanel = patchesPanelAllowed (in);
            v.liteView = lite;
            break;

        case Source::systemList:
            v.patchesPanel = patchesPanelAllowed (in);
            v.liteView = lite;
            break;

        case Source::community:
            if (in.communityVisible)
            {
                // An open community page hides both the library and the lite view, whatever the
                // setting says.
                v.patchesPanel = false;
                v.liteView = false;
            }
            else
            {
                v.patchesPanel = patchesPanelAllowed (in);
                // The lite view gives way to the library: an identified lite, non-board product
                // with the setting on shows the library and hides the lite view. patchesPanel was
                // filled just above, so dereferencing it is fine.
                v.liteView = lite && ! *v.patchesPanel;
            }
            break;
    }

    return v;
}
