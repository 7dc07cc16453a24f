/*
 * Decides which top-bar controls show and lays them out. visibility derives the flags from the
 * connection, the product and the community page. compute places the logo and the patch label
 * first, then takes 30-pixel slots from the right end in a fixed order, leaving the rest to the
 * title and model chooser. showPatchesPanel updates the two strip toggles for a click, and oneLine
 * flattens a patch name.
 */
#include "app/ui/model/TopBarLayout.h"

#include "device/state/ProductRules.h"

TopBarLayout::Visibility TopBarLayout::visibility (bool identified, int productId, bool cabSimFamily,
                                                   bool communityVisible) noexcept
{
    const auto traits = ProductRules::traits (productId);
    Visibility v;
    // The community page's buttons need an identified model, while the side-panel button shows
    // whenever the page is closed, even before identification.
    const bool page = identified && communityVisible;
    v.closeCommunity = v.back = v.forward = page;
    v.showSidePanel = ! communityVisible;

    // Boards never show the patch controls. The community button is also withheld from the
    // cabinet-simulation family, which is taken from the parameter, not the traits.
    const bool editing = identified && ! communityVisible && ! traits.isBoard;
    v.save = v.patchLabel = v.patches = editing;
    v.community = editing && ! cabSimFamily;
    v.lite = identified && ! communityVisible && traits.hasLiteCabinet;
    return v;
}

namespace
{
    using R = juce::Rectangle<int>;

    constexpr int slotWidth = 30;

    // The next strip of full height from the right end of the area.
    R takeSlot (R& area)
    {
        return area.removeFromRight (juce::jmin (slotWidth, area.getWidth()));
    }

    void takeGap (R& area, int gap)
    {
        area.removeFromRight (juce::jmin (gap, area.getWidth()));
    }

    R centred (R slot, int size)
    {
        return slot.withSizeKeepingCentre (size, size);
    }
}

TopBarLayout::Bounds TopBarLayout::compute (R bar, bool cabSimFamily, const Visibility& v)
{
    Bounds b;
    const int y = bar.getY();
    const int H = juce::jmax (0, bar.getHeight());
    // The area leaves 20 pixels at each side. The logo takes its first 30 pixels. The patch label
    // is centred on the whole area before any slot is taken, so it does not move with them.
    R area (bar.getX() + 20, y, juce::jmax (0, bar.getWidth() - 40), H);

    b.logo = area.withWidth (juce::jmin (area.getWidth(), slotWidth));
    const int labelWidth = cabSimFamily ? area.getWidth() / 3 : 300;
    b.patchLabel = area.withSizeKeepingCentre (labelWidth, 30);
    area.removeFromLeft (b.logo.getWidth());

    // Slots are taken right to left, each pair of alternatives sharing a place: settings or Close,
    // community, patches or Forward, lite or Back. Each slot is 30 wide, shrunk to what remains,
    // with its button centred at the given size.
    if (v.showSidePanel)
    {
        b.showSidePanel = takeSlot (area);
        takeGap (area, 15);
    }
    else if (v.closeCommunity)
    {
        b.closeCommunity = centred (takeSlot (area), 20);
        takeGap (area, 7);
    }

    if (v.community)
    {
        b.community = centred (takeSlot (area), 30);
        takeGap (area, 15);
    }

    if (v.patches)
    {
        b.patches = centred (takeSlot (area), 28);
        takeGap (area, 15);
    }
    else if (v.forward)
    {
        b.forward = centred (takeSlot (area), 20);
        takeGap (area, 7);
    }

    if (v.lite)
        b.lite = centred (takeSlot (area), 30);
    else if (v.back)
        b.back = centred (takeSlot (area), 20);

    // Save always sits 10 pixels right of the patch label, whatever the slots took.
    b.save = R (b.patchLabel.getRight() + 10, b.patchLabel.getY(), 30, 30);

    // The title starts 10 pixels after the logo. For the cabinet family it takes 35% of what
    // remains, inset vertically by 20% of the bar's height at top and bottom; otherwise it is up
    // to 250 wide, inset 8.
    area.removeFromLeft (juce::jmin (10, area.getWidth()));
    const int f = area.getWidth();

    if (cabSimFamily)
    {
        const int inset = (int) (0.2 * H);
        b.title = area.withWidth (juce::jmin (f, (int) (0.35 * f)))
                      .withTrimmedTop (inset).withHeight (juce::jmax (0, H - 2 * inset));
    }
    else
    {
        b.title = R (area.getX(), y + 8, juce::jmin (f, 250), juce::jmax (0, H - 16));
    }

    // The chooser lies over the title, 2 pixels smaller at top and bottom.
    b.modelChooser = b.title.withTrimmedTop (2).withHeight (juce::jmax (0, b.title.getHeight() - 4));
    return b;
}

TopBarLayout::StripToggles TopBarLayout::showPatchesPanel (StripToggles now, bool liteVisible, bool show) noexcept
{
    // With the compact-panel button, a request that changes the library's state sets the library
    // and gives the compact panel the opposite, and a matching request changes nothing. Without
    // that button the request is ignored and the library toggle flips.
    if (liteVisible)
    {
        if (now.patches != show)
            return { show, ! show };
        return now;
    }

    return { ! now.patches, now.lite };
}

juce::String TopBarLayout::oneLine (const juce::String& name)
{
    juce::String shown;
    bool inControls = false;
    for (auto p = name.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        // C0 and C1 control codes and the Unicode line and paragraph separators count as control.
        // A run of them writes one blank, so "A\r\nB" becomes "A B".
        const bool control = c < 32 || (c >= 127 && c < 160) || c == 0x2028 || c == 0x2029;
        if (control && ! inControls)
            shown << ' ';
        else if (! control)
            shown << juce::String::charToString (c);
        inControls = control;
    }
    return shown;
}
