/*
 * Tests for the effects row, each on a live row wired to an offline connection: which pedals it
 * shows for each product and voice, how they are laid out, and what its random button sends. Row
 * builds the row, announces the connection and system values as a first connection would, and
 * records the send count, so later checks count only what a test itself causes. Patch sends read
 * as the first id, the count, then one byte per id.
 */
#include "editor/FXComponent.h"
#include "editor/FXPedalTwoKnob.h"

#include "rigs/PedalHarness.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

#include <map>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace fXComponentTests
{

using namespace PedalHarness;

namespace
{
    using Pedal = EffectsRowRules::Pedal;
    using Shown = std::array<bool, EffectsRowRules::pedalCount>;

    // A row of pedals on its own connection, sized as in the editor.
    struct Row
    {
        // Declared before the row, so the connection exists when the row takes a reference to it.
        OfflineConnection link;
        FXComponent row { link.connection };
        // Sends made during setup; tests compare against this, not against zero.
        size_t first = 0;

        Row (int product, int range) : link (product, range)
        {
            row.setSize (1200, 460);
            // Both change messages and the pump let the row pick its pedals before any test looks
            // at it.
            link.connection.sendChangeMessage();
            link.connection.getSystemParams().sendChangeMessage();
            pump();
            first = link.sentCount();
        }

        Shown shown() const
        {
            Shown s {};
            for (int i = 0; i < EffectsRowRules::pedalCount; ++i)
                s[(size_t) i] = row.pedal ((Pedal) i).isVisible();
            return s;
        }

        // Reports a voice as the device would; the true flag notifies listeners, and the pump
        // delivers the change.
        void voice (int value)
        {
            link.connection.getPatchParams().setValue (1, (unsigned char) value, true);
            pump();
        }
    };

    //                  tuner  gate   mod   delay  reverb distortion
    constexpr Shown plain { true, false, true, true, true,  false };
    // Product 18 adds the noise gate to the plain row.
    constexpr Shown gated { true, true,  true, true, true,  false };
    // The bass voices swap reverb for distortion.
    constexpr Shown bass  { true, false, true, true, false, true  };
}

TEST (FXComponent, PedalsFollowTheProductAndTheBassVoices)
{
    struct Case { int product, range; std::vector<std::pair<int, Shown>> voices; };
    // Product 32 moves in and out of the bass voices and back again, so the swap is undone as well
    // as made.
    const Case cases[] = {
        { 1, 15, { { 0, plain }, { 11, plain } } },
        { 18, 10, { { 0, gated }, { 11, gated } } },
        { 48, 80, { { 5, plain } } },
        { 32, 10, { { 0, plain }, { 10, bass }, { 11, bass }, { 9, plain }, { 10, bass } } },
    };
    for (const auto& c : cases)
    {
        Row r (c.product, c.range);
        for (const auto& [voice, shown] : c.voices)
        {
            SCOPED_TRACE (juce::String (c.product) + " voice " + juce::String (voice));
            r.voice (voice);
            EXPECT_EQ (r.shown(), shown);
        }
        // The row changes with the device's values and never writes them back.
        EXPECT_EQ (r.link.sentCount(), r.first);   // showing pedals sends nothing
    }
}

TEST (FXComponent, TheSmallPedalsAreEachOfTheirOwnClass)
{
    Row r (32, 10);
    auto* gate = dynamic_cast<FXPedalNoiseGate*> (&r.row.pedal (Pedal::noiseGate));
    auto* reverb = dynamic_cast<FXPedalReverb*> (&r.row.pedal (Pedal::reverb));
    auto* distortion = dynamic_cast<FXPedalDistortion*> (&r.row.pedal (Pedal::distortion));
    ASSERT_NE (gate, nullptr);
    ASSERT_NE (reverb, nullptr);
    ASSERT_NE (distortion, nullptr);
    EXPECT_EQ (gate->getKind(), TwoKnobPedalRules::Kind::noiseGate);
    EXPECT_EQ (reverb->getKind(), TwoKnobPedalRules::Kind::reverb);
    EXPECT_EQ (distortion->getKind(), TwoKnobPedalRules::Kind::distortion);
}

TEST (FXComponent, ShownPedalsSitInOneCentredRow)
{
    // Product 18 shows five pedals.
    Row gated (18, 10);
    const auto& tuner = gated.row.pedal (Pedal::tuner);
    // Five pedals: 5 x 172 = 860 in 1200, 170 on each side, each pedal 6 further in.
    EXPECT_EQ (tuner.getBounds(), juce::Rectangle<int> (176, 42, 160, 375));
    // 170 + 860 - 6 = 1024, so the right margin matches the left.
    EXPECT_EQ (gated.row.pedal (Pedal::reverb).getRight(), 1200 - 176);

    // Four: 688 in 1200, 256 on each side.
    Row plainRow (1, 15);
    // 256 + 6 = 262.
    EXPECT_EQ (plainRow.row.pedal (Pedal::tuner).getX(), 262);
    EXPECT_EQ (plainRow.row.randomButton.getBounds(), juce::Rectangle<int> (1150, 10, 30, 30));
}

TEST (FXComponent, RandomSendsOnlyEffectValuesInRange)
{
    for (int product : { 1, 18, 32 })
    {
        SCOPED_TRACE (product);
        Row r (product, product == 1 ? 15 : 10);
        // A sound slot is chosen first, as a model and a slot must be known before random sends.
        AmpConnectionTestSeam::setCurrentSlot (r.link.connection, 2);
        pump();
        const auto before = r.link.connection.getPatchParams().getValues (0);
        const auto first = r.link.sentCount();

        r.row.randomButton.triggerClick();
        pump();

        const auto sends = patchSends (r.link.sender, first);
        ASSERT_EQ (sends.size(), 1u);
        // One message from id 1 covering all 43 patch values.
        ASSERT_EQ (sends[0][0], 1);
        ASSERT_EQ (sends[0][1], 43);
        const auto after = r.link.connection.getPatchParams().getValues (0);

        // Inclusive limits for each effect id; any id not listed must come back unchanged.
        const std::map<int, std::pair<int, int>> ranges {
            { 15, { 0, 1 } }, { 16, { 0, 1 } }, { 17, { 0, 1 } },
            { 18, { 0, 3 } }, { 23, { 0, 3 } }, { 29, { 0, 3 } },
            { 19, { 0, 31 } }, { 24, { 0, 31 } }, { 30, { 0, 31 } },
            { 20, { 0, 127 } }, { 21, { 10, 127 } }, { 22, { 0, 127 } }, { 25, { 0, 127 } },
            { 26, { 10, 127 } }, { 31, { 0, 127 } }, { 32, { 10, 127 } },
            { 27, { 0, 255 } }, { 28, { 0, 7 } },
        };
        for (int id = 1; id <= 43; ++id)
        {
            // Byte of id n sits at index n + 1, after the first id and the count.
            const int sent = sends[0][(size_t) (id + 1)];
            EXPECT_EQ (sent, (int) after[id]) << id;
            if (const auto range = ranges.find (id); range != ranges.end())
            {
                EXPECT_GE (sent, range->second.first) << id;
                EXPECT_LE (sent, range->second.second) << id;
            }
            else
            {
                EXPECT_EQ (sent, (int) before[id]) << "not an effect value: " << id;
            }
        }
        // Delay time is split low byte at id 27 and high byte at id 28.
        const int time = sends[0][28 + 1] * 256 + sends[0][27 + 1];
        EXPECT_GE (time, 100);
        EXPECT_LT (time, product == 1 ? 2000 : 1000);
        EXPECT_TRUE (r.link.connection.isPatchEdited());
    }
}

TEST (FXComponent, RandomDoesNothingBeforeAModel)
{
    Row r (18, 10);
    // Without a model, the click must send nothing at all.
    r.link.connection.disconnected();
    pump();
    const auto first = r.link.sentCount();
    r.row.randomButton.triggerClick();
    pump();
    EXPECT_EQ (r.link.sentCount(), first);
}
} // namespace fXComponentTests
