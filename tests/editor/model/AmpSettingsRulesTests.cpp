/*
 * Tests the rules of the settings column. They decide which rows show for a product, its model's
 * row and its firmware, they convert the line-out level to and from text, and they turn a
 * visibility into rectangles. Each visibility comes from ProductRules::traits and
 * DeviceTable::modelTraits plus an optional firmware version. It is then either reduced to a
 * string of flag names or handed to layout with a page size, whose rectangles are compared
 * exactly.
 */
#include "editor/model/AmpSettingsRules.h"

#include "device/state/DeviceTable.h"
#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace ampSettingsRulesTests
{

namespace
{
    using Rules = AmpSettingsRules;
    using V = Rules::Visibility;

    // Builds the names of the set flags in the table's fixed order, each followed by a space, so
    // one string comparison checks all twelve flags and a failure prints which ones differ; no
    // flag set gives "".
    std::string shownOf (const V& v)
    {
        std::string s;
        // The order of this table fixes the order of the names in every expected string below, so
        // reordering it means rewriting those strings.
        const std::pair<bool, const char*> flags[] = {
            { v.title, "title " }, { v.noiseGate, "gate " }, { v.requestBias, "bias " }, { v.lineOut, "lineOut " },
            { v.audioMode, "audio " }, { v.routings, "routing " }, { v.midiAndLoop, "midiLoop " }, { v.reamping, "reamp " },
            { v.footDefault, "foot " }, { v.footSwitchModes, "footModes " }, { v.footModeLabel, "footLabel " },
            { v.stereoWidening, "stereo " },
        };
        for (const auto& [on, name] : flags)
            if (on)
                s += name;
        return s;
    }
}

// For product 1 only the model's row decides the MIDI channel and effects loop row (ranges 100 and
// 229 show it, 15, 30, 148 and 178 do not), and for product 128 only the firmware decides the
// line-out row.
TEST (AmpSettingsRules, WhatEachProductShows)
{
    // A firmware of std::nullopt stands for no version reported at all.
    struct Case { int product, range; std::optional<VersionNumber> firmware; std::string shown; };
    const VersionNumber v120 (1, 2, 0);
    const Case cases[] = {
        { 1,   100, v120, "title gate audio routing midiLoop stereo " },
        { 1,   15,  v120, "title gate audio routing stereo " },          // no MIDI channel nor effects loop
        { 1,   30,  v120, "title gate audio routing stereo " },
        { 1,   148, v120, "title gate audio routing stereo " },
        { 1,   178, v120, "title gate audio routing stereo " },
        { 1,   229, v120, "title gate audio routing midiLoop stereo " },
        { 16,  10,  v120, "title gate audio foot footLabel stereo " },
        { 17,  10,  v120, "title gate reamp foot footLabel stereo " },
        { 18,  10,  v120, "title reamp foot footLabel stereo " },
        { 32,  10,  v120, "title gate audio foot footLabel stereo " },
        { 48,  80,  v120, "title gate reamp footModes footLabel stereo " },
        { 90,  0,   v120, "title " },
        { 144, 0,   v120, "" },
        // The line-out level by firmware, compared in order.
        { 128, 0, VersionNumber (1, 1, 9), "title bias " },
        { 128, 0, VersionNumber (1, 2, 0), "title bias lineOut " },
        { 128, 0, VersionNumber (2, 0, 0), "title bias lineOut " },
        { 128, 0, VersionNumber (2, 1, 3), "title bias lineOut " },
        { 128, 0, VersionNumber (0, 9, 9), "title bias " },
        { 128, 0, std::nullopt,            "title bias " },
        { 128, 0, VersionNumber ("x.y"),   "title bias " },
    };
    for (const auto& c : cases)
    {
        // The first argument says a model is identified; the loop below passes false to check that
        // it hides everything.
        const auto v = Rules::visibility (true, ProductRules::traits (c.product), DeviceTable::modelTraits (c.product, c.range), c.firmware);
        EXPECT_EQ (shownOf (v), c.shown) << c.product << " range " << c.range
                                         << " firmware " << (c.firmware ? c.firmware->toString() : juce::String ("none"));
    }

    // Without a model nothing shows, whatever the product.
    for (int product : { 1, 48, 128 })
        EXPECT_EQ (shownOf (Rules::visibility (false, ProductRules::traits (product), DeviceTable::modelTraits (product, 100), v120)), "") << product;
}

// Worked values: 170 gives 170 * 30 / 255 - 20 = 0, and 127 gives 14.94 - 20 = -5.06, shown as
// -5.1. The band round -6 takes -6.12 and -6.02 but not -6.24 or -5.88, and the band round 0 is
// narrower than 0.118.
TEST (AmpSettingsRules, LineOutTextsAndValues)
{
    // x = value * 30 / 255 - 20; the bands round 0 and -6 snap to them.
    struct Case { double value; const char* text; };
    const Case cases[] = {
        { 0.0, "-20.0 dB" }, { 255.0, "10.0 dB" }, { 170.0, "0.0 dB" }, { 127.0, "-5.1 dB" },
        { 169.0, "-0.1 dB" }, { 171.0, "0.1 dB" },                         // just outside the band round 0
        { 117.0, "-6.2 dB" }, { 118.0, "-6.0 dB" }, { 119.0, "-6.0 dB" },   // -6.24, -6.12, -6.02
        { 120.0, "-5.9 dB" },                                              // -5.88: just above the band
    };
    for (const auto& c : cases)
        EXPECT_EQ (Rules::lineOutText (c.value), c.text) << c.value;

    // Parsing takes the level with or without the unit and gives the exact inverse, unrounded:
    // -5.1 dB gives (-5.1 + 20) * 255 / 30 = 126.65, not a whole device value.
    struct Text { const char* text; double value; };
    const Text texts[] = { { "0 dB", 170.0 }, { "0dB", 170.0 }, { "0", 170.0 }, { "-20 dB", 0.0 }, { "10 dB", 255.0 },
                           { "-5.1dB", 126.65 } };
    for (const auto& t : texts)
        EXPECT_NEAR (Rules::lineOutValue (t.text), t.value, 1.0e-9) << t.text;
}

TEST (AmpSettingsRules, ColumnFollowsWhatShows)
{
    using R = juce::Rectangle<int>;

    // Product 144: no title row is reserved, and nothing else shows.
    const auto pedal = Rules::layout (270, 445, Rules::visibility (true, ProductRules::traits (144), DeviceTable::modelTraits (144, 0), {}));
    EXPECT_TRUE (pedal.title.isEmpty());

    // Product 16: title, gate, audio mode, stereo, speaker mute, gap, footcontroller.
    const auto p16 = Rules::layout (270, 445, Rules::visibility (true, ProductRules::traits (16), DeviceTable::modelTraits (16, 10), {}));
    // The rows stack down the page at fixed heights of 30 and 20, so changing any height or gap
    // moves every expected rectangle below it.
    EXPECT_EQ (p16.title, R (0, 0, 270, 30));
    EXPECT_EQ (p16.noiseGateBox, R (0, 60, 120, 30));
    EXPECT_EQ (p16.audioModeLabel, R (0, 105, 270, 30));
    EXPECT_EQ (p16.audioModeBox, R (0, 135, 240, 30));
    EXPECT_EQ (p16.stereo, R (0, 180, 270, 20));
    EXPECT_EQ (p16.speakerMute, R (0, 200, 270, 20));
    EXPECT_EQ (p16.footModeLabel, R (0, 235, 270, 30));
    // The 16-pixel info mark is centred in the 30-pixel foot label row: 235 + (30 - 16) / 2 = 242.
    EXPECT_EQ (p16.footInfo, R (192, 242, 16, 16));
    // The two patch columns are 130 wide with a 10-pixel gap: 130 + 10 + 130 = 270, so the second
    // starts at 140.
    EXPECT_EQ (p16.patchOneLabel, R (0, 295, 130, 30));
    EXPECT_EQ (p16.patchTwoBox, R (140, 325, 130, 30));

    // Product 128 with the line-out level: the block and the bias button at the bottom.
    const auto p128 = Rules::layout (270, 445, Rules::visibility (true, ProductRules::traits (128), DeviceTable::modelTraits (128, 0), VersionNumber (1, 2, 0)));
    // r is the height left under the 30-pixel title: 415. The save button then sits at 30 + 20 =
    // 50, is 162 wide with 54 on each side, and is (int) (124 * 0.225) = 27 high. The knob ends at
    // 30 + 20 + 124 = 174, and the bias button is 31 high at 445 - 10 - 31 = 404.
    const int r = 445 - 30;
    EXPECT_EQ (p128.saveButton, R (54, 30 + r * 5 / 100, 270 - 108, (int) ((int) (r * 0.3) * 0.225)));
    EXPECT_EQ (p128.lineOutKnob.getBottom(), 30 + (int) (r * 0.05) + (int) (r * 0.3));
    EXPECT_EQ (p128.requestBias, R (0, 445 - 10 - (int) (r * 0.075), 270, (int) (r * 0.075)));

    // A page too small for its rows gives empty rectangles, never negative ones.
    const auto tiny = Rules::layout (100, 40, Rules::visibility (true, ProductRules::traits (1), DeviceTable::modelTraits (1, 100), {}));
    // On a 100 x 40 page the rows run out of room; each rectangle must keep a width and height of
    // at least 0.
    for (const auto& rect : { tiny.noiseGateBox, tiny.usbInPowerAmp, tiny.effectsLoop })
    {
        EXPECT_GE (rect.getWidth(), 0);
        EXPECT_GE (rect.getHeight(), 0);
    }
    EXPECT_EQ (tiny.noiseGateBox.getWidth(), 0);
}
} // namespace ampSettingsRulesTests
