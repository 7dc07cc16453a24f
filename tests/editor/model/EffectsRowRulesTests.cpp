#include "editor/model/EffectsRowRules.h"

#include "app/ui/model/MainComponentLayout.h"
#include "app/ui/model/MainWindowGeometry.h"
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

#include <algorithm>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace effectsRowRulesTests
{

namespace
{
    using Rules = EffectsRowRules;
    using Shown = std::array<bool, Rules::pedalCount>;

    //                  tuner  gate   mod   delay  reverb distortion
    constexpr Shown plain { true, false, true, true, true,  false };
    constexpr Shown gated { true, true,  true, true, true,  false };
    constexpr Shown bass  { true, false, true, true, false, true  };
}

TEST (EffectsRowRules, WhichPedalsShowPerProductAndVoice)
{
    struct Row { int product; int voice; Shown shown; };
    const Row rows[] = {
        { 1, 0, plain }, { 1, 11, plain },          // voice values past 9 mean nothing here
        { 16, 5, plain }, { 17, 5, plain }, { 48, 5, plain },
        { 18, 0, gated }, { 18, 11, gated },
        { 32, 0, plain }, { 32, 9, plain },         // the last voice of the first bank
        { 32, 10, bass }, { 32, 11, bass },         // the bass voices of the second bank
        { 32, 200, bass },
        { 0, 10, plain },                           // nothing identified yet
    };
    for (const auto& row : rows)
    {
        const auto traits = ProductRules::traits (row.product);
        const auto shown = Rules::shownPedals (traits, Rules::isBassVoice (traits, row.voice));
        EXPECT_EQ (shown, row.shown) << "product " << row.product << " voice " << row.voice;
        // The reverb and the distortion share their parameters: exactly one shows.
        EXPECT_NE (shown[(size_t) Rules::Pedal::reverb], shown[(size_t) Rules::Pedal::distortion]);
    }
}

// The row at the smallest and largest window of every amplifier product, with
// the patches panel shown and hidden: the pedals keep their order, never
// overlap, stay inside the row, are centred as a group and centred in height,
// and keep 160 x 375 wherever the row is wide enough (else all shrink alike).
TEST (EffectsRowRules, RowLayoutAtEveryProductsWindowSizes)
{
    const juce::Rectangle<int> workArea { 0, 0, 3000, 2000 };
    for (int product : { 1, 16, 17, 18, 32, 48 })
    {
        const auto limits = MainWindowGeometry::sizeLimitsFor (product, true, workArea, {});
        for (auto size : { juce::Point<int> (limits.minWidth, limits.minHeight), juce::Point<int> (limits.maxWidth, limits.maxHeight) })
            for (bool panel : { true, false })
                for (bool bassVoice : { false, true })
                {
                    MainComponentLayout::Inputs in;
                    in.width = size.x;
                    in.height = size.y;
                    in.patchesPanelVisible = panel;
                    const auto row = MainComponentLayout::compute (in).effects;

                    const auto shown = Rules::shownPedals (ProductRules::traits (product), bassVoice);
                    const auto count = (int) std::count (shown.begin(), shown.end(), true);
                    const auto places = Rules::pedalBounds (count, row.getWidth(), row.getHeight());

                    SCOPED_TRACE (juce::String (product) + " " + juce::String (size.x) + "x" + juce::String (size.y)
                                  + (panel ? " panel" : "") + (bassVoice ? " bass" : ""));
                    ASSERT_EQ ((int) places.size(), count);

                    const auto needed = count * (Rules::pedalWidth + 2 * Rules::pedalMargin);
                    const auto expectedWidth = needed <= row.getWidth()
                        ? Rules::pedalWidth
                        : row.getWidth() / count - 2 * Rules::pedalMargin;

                    for (size_t i = 0; i < places.size(); ++i)
                    {
                        const auto& p = places[i];
                        EXPECT_NEAR (p.getWidth(), expectedWidth, 2);
                        EXPECT_EQ (p.getHeight(), Rules::pedalHeight);
                        EXPECT_NEAR (p.getCentreY(), row.getHeight() / 2, 1);
                        EXPECT_GE (p.getX(), 0);
                        EXPECT_LE (p.getRight(), row.getWidth());
                        if (i > 0)
                            EXPECT_GE (p.getX() - places[i - 1].getRight(), 2 * Rules::pedalMargin - 2);
                    }
                    const auto left = places.front().getX();
                    const auto right = row.getWidth() - places.back().getRight();
                    EXPECT_NEAR (left, right, 2);
                    // The row's height holds the pedals at every size.
                    EXPECT_GE (row.getHeight(), Rules::pedalHeight);
                }
    }
}

TEST (EffectsRowRules, RowReCentresWhenAPedalIsAdded)
{
    const auto five = Rules::pedalBounds (5, 1200, 400);
    const auto six = Rules::pedalBounds (6, 1200, 400);
    // 5 x 172 = 860 in 1200: 170 on each side, the first pedal 6 further in.
    EXPECT_EQ (five.front(), juce::Rectangle<int> (176, 12, 160, 375));
    // 6 x 172 = 1032 in 1200: 84 on each side.
    EXPECT_EQ (six.front(), juce::Rectangle<int> (90, 12, 160, 375));
    EXPECT_EQ (six.back().getRight(), 1200 - 90);
    EXPECT_TRUE (Rules::pedalBounds (0, 1200, 400).empty());
}
} // namespace effectsRowRulesTests
