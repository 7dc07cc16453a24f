#include <juce_core/juce_core.h>
#include "app/ui/model/ViewSelection.h"
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace viewSelectionTests
{

namespace
{
    using Source = ViewSelection::Source;
    using Inputs = ViewSelection::Inputs;

    bool cabSim (int product) { return product == 90 || product == 112 || product == 114 || product == 128 || product == 144; }

    Inputs identifiedAs (int product, bool showPanel = true)
    {
        Inputs in;
        in.identified = true;
        in.productId = product;
        in.traits = ProductRules::traits (product);
        in.cabSimFamily = cabSim (product);
        in.showPatchesPanel = showPanel;
        return in;
    }

    // '-' unchanged, '1' shown, '0' hidden
    char code (const std::optional<bool>& v) { return v ? (*v ? '1' : '0') : '-'; }

    // notConnected ampPanel effects orlan dovane brellmor community patches lite
    std::string row (const ViewSelection::Visibility& v)
    {
        return { code (v.notConnected), code (v.ampPanel), code (v.effects), code (v.orlanView),
                 code (v.dovaneView), code (v.brellmorView), code (v.community),
                 code (v.patchesPanel), code (v.liteView) };
    }
}

TEST (ViewSelection, ConnectionAnnouncementForEveryProduct)
{
    struct Case { int product; bool panel; const char* expected; };
    //                     nc amp fx orl dov bre com pat lite
    const Case cases[] = {
        { 1,   true,  "011000-10" },
        { 1,   false, "011000-00" },
        { 16,  true,  "011000-10" },
        { 17,  true,  "011000-10" },
        { 18,  true,  "011000-11" },   // the layout gives the strip to the library
        { 18,  false, "011000-01" },
        { 32,  true,  "011000-10" },
        { 48,  false, "011000-00" },
        { 90,  true,  "000100-00" },   // no patches library on the board
        { 128, true,  "000010-10" },
        { 128, false, "000010-00" },
        { 144, true,  "000001-10" },
        { 144, false, "000001-00" },
        { 112, true,  "000000-10" },   // cabinet family without a view of its own
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.product);
        const auto v = ViewSelection::select (Source::connection, identifiedAs (c.product, c.panel));
        EXPECT_EQ (row (v), c.expected);
        EXPECT_FALSE (v.fadeInNotConnected);
        EXPECT_FALSE (v.hideSidePanel);
    }
}

// A product made up from the pedal's record: the cabinet view goes by the
// editor's channel count, whatever the product's form.
TEST (ViewSelection, TheCabinetViewFollowsTheChannelCountNotThePedalForm)
{
    struct Case { bool pedal; int channels; const char* expected; };
    //                       nc amp fx orl dov bre com pat lite
    const Case cases[] = {
        { true,  2, "000010-10" },   // a pedal with two channels: the two-channel view
        { true,  1, "000001-10" },   // the pedal as it is
        { false, 1, "000001-10" },   // a one-channel simulator in another form
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channels) + (c.pedal ? " pedal" : ""));
        auto in = identifiedAs (144);
        in.traits.isPedal = c.pedal;
        in.traits.cabinetChannels = c.channels;
        EXPECT_EQ (row (ViewSelection::select (Source::connection, in)), c.expected);
    }
}

TEST (ViewSelection, WithoutAModelOnlyTheNotConnectedViewShows)
{
    for (int product : { 0, 1, 18, 90, 128, 144 })
        for (bool panel : { false, true })
            for (bool community : { false, true })
            {
                Inputs in;
                in.productId = product;       // a device may be open but not yet identified
                in.traits = ProductRules::traits (product);
                in.cabSimFamily = cabSim (product);
                in.showPatchesPanel = panel;
                in.communityVisible = community;

                const auto v = ViewSelection::select (Source::connection, in);
                EXPECT_EQ (row (v), "100000000") << product << panel << community;
                EXPECT_TRUE (v.fadeInNotConnected);

                // The library and the compact panel stay away from the
                // not-connected view whichever source announces.
                for (auto source : { Source::systemList, Source::community })
                {
                    const auto other = ViewSelection::select (source, in);
                    EXPECT_EQ (code (other.patchesPanel), '0');
                    EXPECT_EQ (code (other.liteView), '0');
                }
            }
}

TEST (ViewSelection, UpdateModeAndUpgradeRunning)
{
    auto in = identifiedAs (1);
    in.updateMode = true;
    auto v = ViewSelection::select (Source::connection, in);
    EXPECT_EQ (row (v), "111000-10");           // the editor stays under the not-connected view
    EXPECT_FALSE (v.fadeInNotConnected);

    in = identifiedAs (144);
    in.updateMode = true;
    EXPECT_EQ (row (ViewSelection::select (Source::connection, in)), "100001-10");

    in.upgradeRunning = true;
    EXPECT_TRUE (ViewSelection::select (Source::connection, in).hideSidePanel);

    // A disconnect during an upgrade closes the side panel too.
    Inputs lost;
    lost.upgradeRunning = true;
    v = ViewSelection::select (Source::connection, lost);
    EXPECT_TRUE (v.hideSidePanel);
    EXPECT_TRUE (v.fadeInNotConnected);

    // Only the connection's own announcement touches the side panel.
    EXPECT_FALSE (ViewSelection::select (Source::systemList, in).hideSidePanel);
    EXPECT_FALSE (ViewSelection::select (Source::community, in).hideSidePanel);
}

TEST (ViewSelection, SystemListAndCommunityTouchOnlyTheRightHandStrip)
{
    struct Case { Source source; int product; bool panel; bool community; char patches; char lite; };
    const Case cases[] = {
        { Source::systemList, 1,   true,  false, '1', '0' },
        { Source::systemList, 1,   false, false, '0', '0' },
        { Source::systemList, 18,  true,  false, '1', '1' },
        { Source::systemList, 18,  false, false, '0', '1' },
        { Source::systemList, 90,  true,  false, '0', '0' },   // the board has no library
        { Source::systemList, 128, true,  true,  '1', '0' },
        { Source::community,  1,   true,  true,  '0', '0' },   // the page takes the room
        { Source::community,  18,  true,  true,  '0', '0' },
        { Source::community,  1,   true,  false, '1', '0' },
        { Source::community,  18,  true,  false, '1', '0' },   // library wins over the compact panel
        { Source::community,  18,  false, false, '0', '1' },
        { Source::community,  90,  true,  false, '0', '0' },
        { Source::community,  144, true,  false, '1', '0' },
        { Source::community,  144, false, true,  '0', '0' },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.source) + " " + juce::String (c.product) + " " + juce::String ((int) c.panel)
                      + juce::String ((int) c.community));
        auto in = identifiedAs (c.product, c.panel);
        in.communityVisible = c.community;
        const auto v = ViewSelection::select (c.source, in);
        EXPECT_EQ (code (v.patchesPanel), c.patches);
        EXPECT_EQ (code (v.liteView), c.lite);
        EXPECT_EQ (row (v).substr (0, 7), "-------");
    }
}

TEST (ViewSelection, CompactCabinetProductDefaultsToItsOwnPanel)
{
    EXPECT_FALSE (ViewSelection::defaultShowPatchesPanel (18));
    for (int product : { 0, 1, 16, 17, 32, 48, 90, 128, 144 })
        EXPECT_TRUE (ViewSelection::defaultShowPatchesPanel (product)) << product;
}
} // namespace viewSelectionTests
