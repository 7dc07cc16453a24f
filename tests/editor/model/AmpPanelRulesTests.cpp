#include "editor/model/AmpPanelRules.h"

#include "device/state/DeviceTable.h"
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampPanelRulesTests
{

using Rules = AmpPanelRules;

namespace
{
    // The rules as the panel asks them for a product and its model's row
    // (range -1: no model identified yet).
    Rules::Visibility visibilityFor (int productId, int rangeId)
    {
        return Rules::visibilityFor (ProductRules::traits (productId),
                                     rangeId < 0 ? ModelTraits {} : DeviceTable::modelTraits (productId, rangeId));
    }
}

TEST (AmpPanelRules, KnobsStandForTheirPatchParameters)
{
    const int expected[Rules::knobCount] { 1, 2, 3, 4, 5, 6, 7, 8, 11, 12 };
    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto knob = (Rules::Knob) k;
        EXPECT_EQ (Rules::parameterOf (knob), expected[k]) << k;
        EXPECT_EQ (Rules::minimumOf (knob), Rules::isSelector (knob) ? 1 : 0) << k;
        EXPECT_EQ (Rules::maximumOf (knob), Rules::isSelector (knob) ? 6 : 127) << k;
    }
}

TEST (AmpPanelRules, VoiceAndBankMapBothWays)
{
    struct Case { int position; bool bank; int sent; };
    const Case sends[] {
        { 1, false, 0 }, { 3, false, 2 }, { 6, false, 5 },
        { 1, true, 6 }, { 3, true, 8 }, { 6, true, 11 },
    };
    for (const auto& c : sends)
        EXPECT_EQ (Rules::valueToSend (Rules::voice, c.position, c.bank), c.sent) << c.position << " " << c.bank;

    struct Shown { int product; int device; int position; bool bank; };
    const Shown shown[] {
        { 32, 7, 2, true },     // second bank, Acoustic 2
        { 32, 2, 3, false },
        { 32, 6, 1, true },
        { 32, 11, 6, true },
        { 32, 5, 6, false },
        { 1, 7, 2, false },     // other products show the voice modulo the bank, never Bank
        { 18, 13, 2, false },
    };
    for (const auto& c : shown)
    {
        SCOPED_TRACE (testing::Message() << "product " << c.product << " value " << c.device);
        EXPECT_EQ (Rules::positionFromDevice (Rules::voice, c.device), c.position);
        EXPECT_EQ (Rules::bankFromDevice (ProductRules::traits (c.product), c.device), c.bank);
    }
}

TEST (AmpPanelRules, DeviceValuesAreLimitedToTheKnobs)
{
    EXPECT_EQ (Rules::positionFromDevice (Rules::vxt, 5), 6);      // KT88, the sixth entry
    EXPECT_EQ (Rules::positionFromDevice (Rules::vxt, 0), 1);
    EXPECT_EQ (Rules::positionFromDevice (Rules::vxt, 21), 6);
    EXPECT_EQ (Rules::positionFromDevice (Rules::gain, 100), 100);
    EXPECT_EQ (Rules::positionFromDevice (Rules::gain, 200), 127);
    EXPECT_EQ (Rules::valueToSend (Rules::vxt, 3, true), 2);
    EXPECT_EQ (Rules::valueToSend (Rules::gain, 100, true), 100);
}

TEST (AmpPanelRules, VxtSelectorSendsTheValveThenSwitchesVxtOn)
{
    using Sends = std::vector<std::pair<int, int>>;
    EXPECT_EQ (Rules::vxtSelectorSends (3, false), (Sends { { 8, 2 }, { 14, 1 } }));
    EXPECT_EQ (Rules::vxtSelectorSends (3, true), (Sends { { 8, 2 } }));
    EXPECT_EQ (Rules::vxtSelectorSends (6, false), (Sends { { 8, 5 }, { 14, 1 } }));
}

TEST (AmpPanelRules, VisibilityFollowsTheProduct)
{
    struct Case { int product; int range; bool vxt; bool resonance; bool bank; bool vxtButton; };
    const Case cases[] {
        { 1, 15, true, false, false, true },      // a QX Series model
        { 1, 120, true, false, false, true },
        { 1, 148, true, false, false, false },    // Greymantle: the selector without the switch
        { 1, -1, true, false, false, false },     // not identified yet
        { 17, 40, false, false, false, false },
        { 18, 40, false, true, false, false },
        { 32, 10, false, false, true, false },
        { 48, 80, false, false, false, false },
        { 0, -1, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "product " << c.product << " range " << c.range);
        const auto v = visibilityFor (c.product, c.range);
        for (int k = Rules::voice; k <= Rules::ksh; ++k)
            EXPECT_TRUE (v.knobs[(size_t) k]);
        EXPECT_EQ (v.knobs[Rules::vxt], c.vxt);
        EXPECT_EQ (v.vxtCaption, c.vxt);
        EXPECT_EQ (v.knobs[Rules::resonance], c.resonance);
        EXPECT_EQ (v.knobs[Rules::presence], c.resonance);
        EXPECT_EQ (v.bankButton, c.bank);
        EXPECT_EQ (v.vxtButton, c.vxtButton);
    }
}

TEST (AmpPanelRules, ValueTextIsTheValueOnAScaleOfTen)
{
    const std::pair<double, const char*> cases[] {
        { 0, "0.0" }, { 64, "5.0" }, { 127, "10.0" }, { 100, "7.9" }, { 1, "0.1" }, { 13, "1.0" },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ (Rules::knobValueText (value), juce::String (text)) << value;
}

TEST (AmpPanelRules, SelectorArcSpansItsEntries)
{
    const auto [start, end] = Rules::selectorArc (6);
    EXPECT_NEAR (juce::radiansToDegrees (start), 195.0f, 0.01f);
    EXPECT_NEAR (juce::radiansToDegrees (end), 342.0f, 0.01f);
}

TEST (AmpPanelRules, PickByHeightTakesTheHighestEntryAtTheTop)
{
    // A selector 200 x 90: its knob square is the right-most 90 pixels, of
    // which the inner 50 (inset 20) turn the knob.
    struct Case { float x, y; std::optional<int> entry; };
    const Case cases[] {
        { 10, 10, 6 },
        { 10, 80, 1 },
        { 10, 45, 3 },       // (1 - 45 / 99) x 6 = 3.27
        { 10, 0, 6 },
        { 130, 20, std::nullopt },   // the inset's corner belongs to the knob
        { 179, 69, std::nullopt },
        { 129, 45, 3 },      // just left of the inset
        { 180, 45, 3 },      // just right of it
        { 150, 19, 5 },      // just above it
        { 150, 70, 2 },      // just below it
        { 129.6f, 45, std::nullopt },   // rounded into the inset
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.x << ", " << c.y);
        const auto pick = Rules::pickByHeight (200, 90, c.x, c.y, 6);
        ASSERT_EQ (pick.has_value(), c.entry.has_value());
        if (pick.has_value())
            EXPECT_EQ (juce::roundToInt (*pick), *c.entry);
    }

    // Too small for an inset: every press picks.
    EXPECT_TRUE (Rules::pickByHeight (30, 30, 25.0f, 25.0f, 6).has_value());
}

TEST (AmpPanelRules, SevenKnobsOfProduct17AreCentredAsOneRow)
{
    const auto v = visibilityFor (17, 40);
    const auto layout = Rules::layout (940, 214, v.knobs);

    // 200 + 30, 75, 75 + 20, 3 x 75, 75 + 20 = 720 pixels, 110 on either side.
    EXPECT_EQ (layout.knobs[Rules::voice], juce::Rectangle<int> (110, 62, 200, 90));
    EXPECT_EQ (layout.knobs[Rules::gain], juce::Rectangle<int> (340, 62, 75, 90));
    EXPECT_EQ (layout.knobs[Rules::volume], juce::Rectangle<int> (415, 62, 75, 90));
    EXPECT_EQ (layout.knobs[Rules::bass], juce::Rectangle<int> (510, 62, 75, 90));
    EXPECT_EQ (layout.knobs[Rules::ksh], juce::Rectangle<int> (735, 62, 75, 90));
    EXPECT_EQ (940 - (layout.knobs[Rules::ksh].getRight() + 20), 110);
    for (int k : { Rules::vxt, Rules::resonance, Rules::presence })
        EXPECT_TRUE (layout.knobs[(size_t) k].isEmpty());

    // Buttons and captions sit on points taken from the knobs.
    EXPECT_EQ (layout.bankButton, juce::Rectangle<int> (210 + 90 - 19, 62 + 70 - 19, 38, 38));
    EXPECT_EQ (layout.captions[Rules::voiceCaption], juce::Rectangle<int> (245 - 100, 47 - 17, 200, 34));
    EXPECT_EQ (layout.captions[Rules::gainCaption].getCentre(), juce::Point<int> (377, 47));
    EXPECT_EQ (layout.captions[Rules::equalisationCaption].getCentre(), juce::Point<int> ((622 + 697) / 2, 47));
}

TEST (AmpPanelRules, ACaptionsRoomEndsAGapBeforeHalfWayToTheNearestShownCaptionOnItsRow)
{
    // Product 1 at 940: voice 45..245, gain and volume 75 apart, the
    // equalisation caption between middle and treble, the valve caption.
    const auto layout = Rules::layout (940, 214, visibilityFor (1, 15).knobs);
    std::array<bool, Rules::captionCount> shown { true, true, true, true, true };
    const auto gap = 9;
    const auto distance = [&] (int a, int b) { return std::abs (layout.captions[(size_t) a].getCentreX() - layout.captions[(size_t) b].getCentreX()); };

    EXPECT_EQ (distance (Rules::gainCaption, Rules::volumeCaption), 75);
    EXPECT_EQ (Rules::captionRoom (layout, Rules::gainCaption, shown, gap), 75 - gap);
    EXPECT_EQ (Rules::captionRoom (layout, Rules::volumeCaption, shown, gap), 75 - gap);
    EXPECT_EQ (Rules::captionRoom (layout, Rules::voiceCaption, shown, gap),
               distance (Rules::voiceCaption, Rules::gainCaption) - gap);

    // A hidden neighbour leaves its room; no shown neighbour within reach of
    // the caption's own width leaves it whole.
    shown[Rules::volumeCaption] = false;
    EXPECT_EQ (Rules::captionRoom (layout, Rules::gainCaption, shown, gap),
               std::min (distance (Rules::gainCaption, Rules::voiceCaption), distance (Rules::gainCaption, Rules::equalisationCaption)) - gap);
    std::array<bool, Rules::captionCount> alone {};
    alone[Rules::gainCaption] = true;
    EXPECT_EQ (Rules::captionRoom (layout, Rules::gainCaption, alone, gap), Rules::captionWidth);
}

TEST (AmpPanelRules, EveryKnobOfProduct1AndTheResonanceItemsFitTheirRow)
{
    // Product 1: the valve selector, and the VXT button under it.
    const auto v1 = visibilityFor (1, 15);
    const auto one = Rules::layout (940, 214, v1.knobs);
    EXPECT_EQ (one.knobs[Rules::voice].getX(), 45);                    // (940 - 850) / 2
    EXPECT_EQ (one.knobs[Rules::vxt], juce::Rectangle<int> (765, 62, 130, 90));
    EXPECT_EQ (one.vxtButton.getCentre(), juce::Point<int> (830 + 20, 62 + 120));
    EXPECT_EQ (one.captions[Rules::vxtCaption].getCentre(), juce::Point<int> (840, 47));

    // Product 18: the fractional resonance item leaves whole-pixel edges.
    const auto v18 = visibilityFor (18, 40);
    const auto eighteen = Rules::layout (940, 214, v18.knobs);
    const auto& res = eighteen.knobs[Rules::resonance];
    const auto& pres = eighteen.knobs[Rules::presence];
    EXPECT_EQ (res.getY(), 62);
    EXPECT_LE (res.getRight(), pres.getX());
    EXPECT_EQ (pres.getWidth(), 90);
    EXPECT_NEAR (940 - pres.getRight(), eighteen.knobs[Rules::voice].getX(), 1);
}
} // namespace ampPanelRulesTests
