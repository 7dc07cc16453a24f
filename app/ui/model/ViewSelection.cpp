#include "app/ui/model/ViewSelection.h"

namespace
{
    constexpr int orlanProduct = 90;
    constexpr int dovaneProduct = 128;
    constexpr int brellmorProduct = 144;
    constexpr int liteProduct = 18;

    // The patches library never shows without an identified model (it would
    // sit beside the not-connected view) and never on the board, which has
    // no patches, whichever announcement asks.
    bool patchesPanelAllowed (const ViewSelection::Inputs& in) noexcept
    {
        return in.showPatchesPanel && in.identified && in.productId != orlanProduct;
    }
}

bool ViewSelection::defaultShowPatchesPanel (int productId) noexcept
{
    return productId != liteProduct;
}

ViewSelection::Visibility ViewSelection::select (Source source, const Inputs& in)
{
    Visibility v;
    const bool lite = in.identified && in.productId == liteProduct;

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
                v.notConnected = in.updateMode;
                v.ampPanel = v.effects = ! in.cabSimFamily;
                v.orlanView = in.productId == orlanProduct;
                v.dovaneView = in.productId == dovaneProduct;
                v.brellmorView = in.productId == brellmorProduct;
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
                v.patchesPanel = false;
                v.liteView = false;
            }
            else
            {
                v.patchesPanel = patchesPanelAllowed (in);
                v.liteView = lite && ! *v.patchesPanel;
            }
            break;
    }

    return v;
}
