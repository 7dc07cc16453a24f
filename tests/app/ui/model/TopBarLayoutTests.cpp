#include "app/ui/model/TopBarLayout.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace topBarLayoutTests
{

namespace
{
    using R = juce::Rectangle<int>;

    // showSidePanel close back forward save patchLabel patches community lite
    std::string shown (const TopBarLayout::Visibility& v)
    {
        std::string s;
        for (bool b : { v.showSidePanel, v.closeCommunity, v.back, v.forward, v.save, v.patchLabel,
                        v.patches, v.community, v.lite })
            s += b ? '1' : '0';
        return s;
    }
}

TEST (TopBarLayout, VisibilityPerProductAndCommunityPage)
{
    struct Case { bool identified; int product; bool cabSim; bool page; const char* expected; };
    const Case cases[] = {
        { false, 0,   false, false, "100000000" },   // settings button only
        { false, 0,   false, true,  "000000000" },   // a page without a model shows no page buttons
        { true,  1,   false, false, "100011110" },
        { true,  18,  false, false, "100011111" },   // compact-cabinet button
        { true,  48,  false, false, "100011110" },
        { true,  90,  true,  false, "100000000" },   // the board: settings button only
        { true,  128, true,  false, "100011100" },   // no community button for the cabinet family
        { true,  144, true,  false, "100011100" },
        { true,  1,   false, true,  "011100000" },   // Close, Back, Forward in place of the rest
        { true,  18,  false, true,  "011100000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.product) + (c.page ? " page" : "") + (c.identified ? "" : " none"));
        EXPECT_EQ (shown (TopBarLayout::visibility (c.identified, c.product, c.cabSim, c.page)), c.expected);
    }
}

TEST (TopBarLayout, SlotsFromTheRightEdgeForAnAmplifier)
{
    const auto v = TopBarLayout::visibility (true, 18, false, false);
    const auto b = TopBarLayout::compute ({ 0, 0, 1250, 50 }, false, v);

    EXPECT_EQ (b.logo, R (20, 0, 30, 50));
    EXPECT_EQ (b.patchLabel, R (475, 10, 300, 30));     // centred in 20..1230
    EXPECT_EQ (b.save, R (785, 10, 30, 30));
    EXPECT_EQ (b.showSidePanel, R (1200, 0, 30, 50));  // the full slot
    EXPECT_EQ (b.community, R (1155, 10, 30, 30));      // after a gap of 15
    EXPECT_EQ (b.patches, R (1111, 11, 28, 28));
    EXPECT_EQ (b.lite, R (1065, 10, 30, 30));
    EXPECT_EQ (b.title, R (60, 8, 250, 34));            // after the logo and a gap of 10
    EXPECT_EQ (b.modelChooser, R (60, 10, 250, 30));
    EXPECT_TRUE (b.closeCommunity.isEmpty());
    EXPECT_TRUE (b.back.isEmpty());
}

TEST (TopBarLayout, CommunityPageAndCabinetFamilySlots)
{
    auto b = TopBarLayout::compute ({ 0, 0, 1250, 50 }, false, TopBarLayout::visibility (true, 1, false, true));
    EXPECT_EQ (b.closeCommunity, R (1205, 15, 20, 20));
    EXPECT_EQ (b.forward, R (1168, 15, 20, 20));        // gap of 7
    EXPECT_EQ (b.back, R (1131, 15, 20, 20));
    EXPECT_TRUE (b.showSidePanel.isEmpty());

    // The cabinet family's bar stops at its library: a third of the work
    // area for the patch name, a title of 35 % of what is left.
    b = TopBarLayout::compute ({ 0, 0, 1000, 50 }, true, TopBarLayout::visibility (true, 128, true, false));
    EXPECT_EQ (b.patchLabel, R (340, 10, 320, 30));
    EXPECT_EQ (b.patches, R (906, 11, 28, 28));
    EXPECT_EQ (b.title, R (60, 10, 290, 30));           // (1000-40-30-30-15-30-15-10) * 0.35 = 290.5
}

TEST (TopBarLayout, TinyBarsNeverGiveNegativeSizes)
{
    for (auto bar : { R (0, 0, 0, 0), R (0, 0, 35, 10), R (0, 0, 80, 16), R (0, 0, 120, 50) })
    {
        for (bool cabSim : { false, true })
        {
            const auto b = TopBarLayout::compute (bar, cabSim, TopBarLayout::visibility (true, 18, cabSim, false));
            for (const auto& r : { b.logo, b.title, b.modelChooser, b.showSidePanel, b.community, b.patches, b.lite })
            {
                EXPECT_GE (r.getWidth(), 0);
                EXPECT_GE (r.getHeight(), 0);
            }
        }
    }
}

TEST (TopBarLayout, StripTogglesFollowTheRequest)
{
    using T = TopBarLayout::StripToggles;
    // With the compact-cabinet button: the two are exclusive, and asking for
    // the one already on changes nothing.
    EXPECT_EQ (TopBarLayout::showPatchesPanel ({ false, true }, true, true), (T { true, false }));
    EXPECT_EQ (TopBarLayout::showPatchesPanel ({ true, false }, true, false), (T { false, true }));
    EXPECT_EQ (TopBarLayout::showPatchesPanel ({ true, false }, true, true), (T { true, false }));
    // Without it each click flips the library.
    EXPECT_EQ (TopBarLayout::showPatchesPanel ({ true, false }, false, true), (T { false, false }));
    EXPECT_EQ (TopBarLayout::showPatchesPanel ({ false, false }, false, true), (T { true, false }));

    EXPECT_TRUE (TopBarLayout::isManualMode (false, 0));
    EXPECT_FALSE (TopBarLayout::isManualMode (true, 0));
    EXPECT_FALSE (TopBarLayout::isManualMode (false, 3));
}

TEST (TopBarLayout, APatchNameIsDrawnOnOneLine)
{
    struct Case { const char* name; const char* shown; };
    const Case cases[] = {
        { "Lead", "Lead" },
        { "Clean\nLead", "Clean Lead" },
        { "Clean\r\n\tLead", "Clean Lead" },     // one blank for a run
        { "\x1b[31mRed", " [31mRed" },
        { "Tab\x7f", "Tab " },
        { "  two  blanks  ", "  two  blanks  " }, // blanks are the name's own
    };
    for (const auto& c : cases)
        EXPECT_EQ (TopBarLayout::oneLine (juce::String::fromUTF8 (c.name)), juce::String::fromUTF8 (c.shown)) << c.name;

    const auto separated = juce::String ("A") + juce::String::charToString (0x2028) + "B";
    EXPECT_EQ (TopBarLayout::oneLine (separated), "A B");
}
} // namespace topBarLayoutTests
