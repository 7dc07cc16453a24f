/*
 * Tests EqualiserModel: the parameter id of each equaliser control on cabinet channels one and two
 * and on the master (channel 3), which depends on the product's traits. It also covers the raw
 * values each named preset converts to, the high-cut knob's skew, when a cut knob may turn, and
 * the pixel layout of the equaliser panel. Products are passed by number to ProductRules::traits.
 * Preset positions follow the eqVoicings list, so reordering that list breaks the preset test.
 */
#include "cabsim/model/EqualiserModel.h"

#include "cabsim/model/CabinetLists.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

#include <cmath>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace equaliserModelTests
{

using namespace EqualiserModel;

TEST (EqualiserModel, ParameterIdsOfEveryControlOnEveryChannel)
{
    // Of the products checked below, only 128 and 144 have a master bypass id, and they differ in
    // it.
    const auto two = ProductRules::traits (128);
    const auto pedal = ProductRules::traits (144);

    struct Row { Control control; int one, two, master; };
    // For every control, channel two's id is channel one's plus 28 and the master's is channel
    // one's plus 56; for example, low is 14, 42 and 70.
    const Row rows[] {
        { Control::low, 14, 42, 70 },
        { Control::lowMid, 17, 45, 73 },
        { Control::highMid, 21, 49, 77 },
        { Control::high, 25, 53, 81 },
        { Control::lowCut, 11, 39, 67 },
        { Control::highCut, 27, 55, 83 },
        { Control::lowCutOn, 10, 38, 66 },
        { Control::highCutOn, 26, 54, 82 },
        { Control::bypass, 18, 46, 74 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE ((int) row.control);
        EXPECT_EQ (parameterId (row.control, 1, two), row.one);
        EXPECT_EQ (parameterId (row.control, 2, two), row.two);
        EXPECT_EQ (parameterId (row.control, 3, two), row.master);

        // The pedal differs only in its master bypass.
        EXPECT_EQ (parameterId (row.control, 1, pedal), row.one);
        // On product 144 the master bypass is 80 (the id pinned as masterEqBypassOneChannel)
        // instead of 74.
        EXPECT_EQ (parameterId (row.control, 3, pedal), row.control == Control::bypass ? 80 : row.master);

        // No equaliser chosen, or a channel number past the three.
        for (int channel : { 0, 4, -1 })
            EXPECT_FALSE (parameterId (row.control, channel, two).has_value()) << channel;
    }
}

TEST (EqualiserModel, MasterBypassOnlyWhereTheProductHasOne)
{
    struct Row { int product; std::optional<int> id; };
    // Products without a master equaliser bypass give no id on channel 3, while channel two's 46
    // holds for every one of them.
    const Row rows[] { { 128, 74 }, { 144, 80 }, { 18, std::nullopt }, { 90, std::nullopt },
                       { 112, std::nullopt }, { 1, std::nullopt }, { 0, std::nullopt } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        const auto traits = ProductRules::traits (row.product);
        EXPECT_EQ (parameterId (Control::bypass, 3, traits), row.id);
        // The cabinet channels' bypass does not depend on the product.
        EXPECT_EQ (parameterId (Control::bypass, 2, traits), 46);
    }
}

TEST (EqualiserModel, PresetsConvertToTheirRawValues)
{
    struct Row { const char* name; EqPreset preset; };
    // Each row holds low, lowMid, highMid and high gains, the low-cut and high-cut frequencies and
    // two on/off flags, all as raw device values; they agree with the conversions pinned in the
    // value-text tests, where 0.0 dB is 127 and 20000 Hz is 255.
    const Row rows[] {
        { "Flattened",       { 127, 127, 127, 127, 0, 255, false, false } },
        { "Cab In The Room", { 159, 145, 127, 109, 0, 127, false, true } },
        { "Focussed",        { 145, 99, 127, 154, 130, 106, true, true } },
        { "Bass Boost",      { 164, 100, 127, 127, 64, 255, true, false } },
        { "Treble Boost",    { 127, 127, 159, 179, 0, 132, false, true } },
        { "Mid Scoop",       { 127, 99, 73, 127, 0, 255, false, false } },
        { "Cocked Wah",      { 102, 168, 255, 71, 64, 75, true, true } },
        { "Lo-Fi",           { 0, 214, 170, 127, 255, 17, true, true } },
        { "Dynamic 57",      { 127, 127, 127, 70, 0, 93, false, true } },
        { "Dynamic 421",     { 102, 127, 127, 89, 0, 107, false, true } },
        { "Condenser 67",    { 127, 127, 127, 95, 0, 255, false, false } },
        { "Condenser 414",   { 63, 127, 127, 127, 0, 120, false, true } },
        { "Ribbon 121",      { 51, 127, 127, 127, 0, 134, false, true } },
        { "Ribbon 160",      { 89, 127, 127, 127, 0, 134, false, true } },
    };
    // The table must have exactly presetCount rows, checked at compile time.
    static_assert (std::size (rows) == presetCount);

    for (int position = 0; position < presetCount; ++position)
    {
        const auto& row = rows[position];
        SCOPED_TRACE (row.name);
        // The menu shows the presets in the order of the voicing list.
        EXPECT_EQ (eqVoicings()[position], row.name);

        // makePreset takes a position in the voicing list and returns nothing for positions
        // outside 0 to presetCount - 1, as the two checks after the loop show.
        const auto preset = makePreset (position);
        ASSERT_TRUE (preset.has_value());
        EXPECT_EQ (*preset, row.preset)
            << preset->low << " " << preset->lowMid << " " << preset->highMid << " " << preset->high << " "
            << preset->lowCutFrequency << " " << preset->highCutFrequency;
    }

    EXPECT_FALSE (makePreset (-1).has_value());
    EXPECT_FALSE (makePreset (presetCount).has_value());
}

TEST (EqualiserModel, FocussedLowCutReadsBackAsShownOnTheKnob)
{
    // 189 Hz becomes raw 130, which the knob shows as 188 Hz.
    EXPECT_EQ (CabinetValueText::frequencyText (makePreset (2)->lowCutFrequency,
                                                CabinetValueText::lowCutMinHz, CabinetValueText::lowCutMaxHz), "188 Hz");
}

TEST (EqualiserModel, HighCutMiddleIsRawForty)
{
    // With skew s, convertFrom0to1 maps p to 255 * p^(1/s): 0.5^(1/0.3742) is about 0.157, and
    // 0.157 * 255 gives raw 40, which the value-text tests show as 3.98 kHz.
    juce::NormalisableRange<double> range (0.0, 255.0, 1.0);
    range.skew = highCutSkewFactor();
    EXPECT_NEAR (range.convertFrom0to1 (0.5), 40.0, 1.0e-9);
    EXPECT_NEAR (highCutSkewFactor(), 0.3742, 1.0e-4);
}

TEST (EqualiserModel, CutKnobTurnsOnlyWithItsFilterOnAndNoBypass)
{
    struct Row { bool on, bypassed, enabled; };
    // A cut knob turns only when its filter is on and the equaliser is not bypassed, so three of
    // the four combinations disable it.
    const Row rows[] { { true, false, true }, { true, true, false }, { false, false, false }, { false, true, false } };
    for (const auto& row : rows)
        EXPECT_EQ (cutKnobEnabled (row.on, row.bypassed), row.enabled) << row.on << row.bypassed;
}

TEST (EqualiserModel, Layout)
{
    using R = juce::Rectangle<int>;

    {
        SCOPED_TRACE ("1000 x 300");
        // Here the margins are 50 on each side, and the 900 between them splits into six columns
        // of 150: bypass and low cut in the first, the four faders, then the preset box and high
        // cut in the last.
        const auto l = layout (1000, 300);
        EXPECT_EQ (l.bypassButton, R (50, 35, 150, 37));
        EXPECT_EQ (l.presetBox, R (800, 35, 150, 37));
        EXPECT_EQ (l.lowCutButton, R (65, 204, 120, 37));
        EXPECT_EQ (l.highCutButton, R (815, 204, 120, 37));
        EXPECT_EQ (l.lowCutKnob, R (50, 115, 150, 90));
        EXPECT_EQ (l.highCutKnob, R (800, 115, 150, 90));
        const int xs[] { 200, 350, 500, 650 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (l.faders[(size_t) i], R (xs[i], 44, 150, 250)) << i;
        EXPECT_EQ (l.dismissButton, R (970, 6, 27, 20));
    }

    {
        // A width that does not divide by six: the faders keep the column
        // width and the middle's remainder is left free.
        SCOPED_TRACE ("803 x 401");
        // Margins of 40 leave 723, six columns of 120 use 720, and the 3 px left over sit between
        // the last fader (right edge 640) and the preset box (x 643).
        const auto l = layout (803, 401);
        EXPECT_EQ (l.bypassButton, R (40, 47, 120, 50));
        EXPECT_EQ (l.presetBox, R (643, 47, 120, 50));
        EXPECT_EQ (l.faders[0].getX(), 160);
        EXPECT_EQ (l.faders[3].getRight(), 640);
        EXPECT_EQ (l.faders[3].getWidth(), 120);
    }

    // Zero, tiny and one-pixel-wide panels must still give a non-negative width and height for
    // every rectangle.
    for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (5, 3), juce::Point<int> (1, 1000) })
    {
        SCOPED_TRACE (size.toString());
        const auto l = layout (size.x, size.y);
        for (const auto& r : { l.bypassButton, l.presetBox, l.lowCutButton, l.highCutButton,
                               l.lowCutKnob, l.highCutKnob, l.dismissButton, l.faders[0], l.faders[3] })
        {
            EXPECT_GE (r.getWidth(), 0);
            EXPECT_GE (r.getHeight(), 0);
        }
    }
}
} // namespace equaliserModelTests
