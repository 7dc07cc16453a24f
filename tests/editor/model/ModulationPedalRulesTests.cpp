/*
 * Tests the modulation pedal rules. They decide which four effects a product and voice offer, and
 * what each effect makes of the shared knobs. They also cover the tables of periods that turn a
 * speed step into milliseconds, and the conversions between tapped periods or rates and knob
 * speeds. Speed runs from 0 to 127, tables run from the slowest period to the fastest, and each
 * conversion is checked at its ends and on degenerate input such as empty tables, zero-width
 * ranges, infinity and NaN.
 */
#include "editor/model/ModulationPedalRules.h"

#include "device/state/ProductRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace modulationPedalRulesTests
{

namespace
{
    using Rules = ModulationPedalRules;
    using Type = Rules::Type;
    using Table = Rules::Table;
    using Types = std::array<Type, Rules::typeCount>;
}

// The voice matters only for product 32, where voices 10 and 11 trade the flanger for the
// envelope; products 144 and 0 get the same set as product 1.
TEST (ModulationPedalRules, EffectsEachProductOffers)
{
    struct Case { int product, voice; Types types; };
    const Case cases[] = {
        { 1,   0,  { Type::phaser, Type::flanger, Type::chorus, Type::tremolo } },
        { 16,  0,  { Type::phaser, Type::flanger, Type::chorus, Type::tremolo } },
        { 17,  0,  { Type::phaser, Type::chorusFlanger, Type::envelope, Type::tremolo } },
        { 18,  11, { Type::phaser, Type::chorusFlanger, Type::envelope, Type::tremolo } },
        { 32,  5,  { Type::phaser, Type::flanger, Type::chorus, Type::tremolo } },
        { 32,  9,  { Type::phaser, Type::flanger, Type::chorus, Type::tremolo } },
        { 32,  10, { Type::phaser, Type::envelope, Type::chorus, Type::tremolo } },
        { 32,  11, { Type::phaser, Type::envelope, Type::chorus, Type::tremolo } },
        { 48,  0,  { Type::phaser, Type::chorusFlanger, Type::octaver, Type::tremolo } },
        { 144, 10, { Type::phaser, Type::flanger, Type::chorus, Type::tremolo } },
        { 0,   0,  { Type::phaser, Type::flanger, Type::chorus, Type::tremolo } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Rules::typesFor (ProductRules::traits (c.product), c.voice), c.types) << c.product << " voice " << c.voice;

    EXPECT_EQ (Rules::nameOf (Type::chorusFlanger), "Chorus-Flanger");
    EXPECT_EQ (Rules::nameOf (Type::octaver), "Octaver");
}

TEST (ModulationPedalRules, WhatEachEffectMakesOfTheKnobs)
{
    // Each case gives the expected names of knobs 19 to 21, whether the speed, harmonic and tap
    // controls show, and the period table the effect's speed uses.
    struct Case
    {
        const char* what;
        Type type;
        bool harmonicAvailable, harmonicOn;
        const char* knob19;
        bool knob20Shown;
        const char* knob20;   // nullptr: kept
        const char* knob21;
        bool speed, harmonic, tap;
        Table table;
    };
    // The tremolo's knob 19 reads XOver only when the harmonic mode is both available and on;
    // otherwise it reads Pitch.
    const Case cases[] = {
        { "phaser",         Type::phaser,        false, true,  "Mix",    false, nullptr,  "Depth", true,  false, true,  Table::phaser },
        { "chorus",         Type::chorus,        false, true,  "Mix",    false, nullptr,  "Depth", true,  false, true,  Table::chorus },
        { "chorus-flanger", Type::chorusFlanger, false, true,  "Morph",  true,  "Depth",  "Mix",   true,  false, true,  Table::chorus },
        { "flanger",        Type::flanger,       false, true,  "F'back", true,  "Manual", "Depth", true,  false, true,  Table::flanger },
        { "octaver",        Type::octaver,       false, true,  "Pitch",  false, nullptr,  "Mix",   false, false, false, Table::none },
        { "envelope",       Type::envelope,      false, true,  "Sens.",  false, nullptr,  "Depth", false, false, false, Table::none },
        { "tremolo, harmonic on",   Type::tremolo, true,  true,  "XOver", false, nullptr, "Depth", true, true,  true, Table::tremolo },
        { "tremolo, harmonic off",  Type::tremolo, true,  false, "Pitch", false, nullptr, "Depth", true, true,  true, Table::tremolo },
        { "tremolo without harmonic mode", Type::tremolo, false, true, "Pitch", false, nullptr, "Depth", true, false, true, Table::tremolo },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto s = Rules::setupFor (c.type, c.harmonicAvailable, c.harmonicOn);
        EXPECT_EQ (s.knob19Name, c.knob19);
        EXPECT_EQ (s.knob20Shown, c.knob20Shown);
        EXPECT_EQ (s.knob20Name.has_value(), c.knob20 != nullptr);
        // Reading the name only when it exists keeps a failed has_value check from going on to
        // dereference an empty optional.
        if (c.knob20 != nullptr && s.knob20Name)
        {
            EXPECT_EQ (*s.knob20Name, c.knob20);
        }
        EXPECT_EQ (s.knob21Name, c.knob21);
        EXPECT_EQ (s.speedShown, c.speed);
        EXPECT_EQ (s.harmonicShown, c.harmonic);
        EXPECT_EQ (s.tapAllowed, c.tap);
        EXPECT_EQ (s.table, c.table);
    }

    // Only a device value of 1 means the harmonic mode is off; sending is the reverse mapping, 0
    // for on and 1 for off.
    EXPECT_TRUE (Rules::harmonicFromDevice (0));
    EXPECT_FALSE (Rules::harmonicFromDevice (1));
    EXPECT_TRUE (Rules::harmonicFromDevice (2));
    EXPECT_EQ (Rules::harmonicValueToSend (true), 0);
    EXPECT_EQ (Rules::harmonicValueToSend (false), 1);
}

TEST (ModulationPedalRules, RateTablesAtTheirEnds)
{
    struct Case { Table table; int slowest, fastest; };
    const Case cases[] = {
        { Table::phaser, 10000, 100 }, { Table::chorus, 3571, 263 },
        { Table::flanger, 12500, 116 }, { Table::tremolo, 1429, 83 },
    };
    // Each table starts at its slowest (longest) period and never grows from step to step, which
    // the tapped-period search relies on.
    for (const auto& c : cases)
    {
        const auto& t = Rules::rateTable (c.table);
        EXPECT_EQ (t.front(), c.slowest) << (int) c.table;
        EXPECT_EQ (t.back(), c.fastest) << (int) c.table;
        for (size_t s = 1; s < t.size(); ++s)
            ASSERT_LE (t[s], t[s - 1]) << (int) c.table << " at " << s;
    }
    // These two neighbouring phaser entries bracket the 500 ms tap used in the next tests.
    EXPECT_EQ (Rules::rateTable (Table::phaser)[24], 507);
    EXPECT_EQ (Rules::rateTable (Table::phaser)[25], 488);

    // Effects without a speed use Table::none, whose entries are all 0.
    for (auto period : Rules::rateTable (Table::none))
        ASSERT_EQ (period, 0);
}

TEST (ModulationPedalRules, TapPeriodRangesByEffect)
{
    using Range = std::optional<std::pair<int, int>>;
    // The ranges are the fastest and slowest entries of the effect's table, except that the
    // chorus-flanger takes the flanger's range although its speed table is the chorus one.
    const std::pair<Type, Range> cases[] = {
        { Type::phaser, std::pair { 100, 10000 } }, { Type::chorus, std::pair { 263, 3571 } },
        { Type::flanger, std::pair { 116, 12500 } }, { Type::chorusFlanger, std::pair { 116, 12500 } },
        { Type::tremolo, std::pair { 83, 1428 } },
        { Type::octaver, std::nullopt }, { Type::envelope, std::nullopt },
    };
    for (const auto& [type, range] : cases)
        EXPECT_EQ (Rules::tapPeriodRange (type), range) << (int) type;
}

// The position is (entry - shortest) / (longest - shortest): 5050 in 100..10000 gives 4950 / 9900
// = 0.5. A zero-width range gives 0 instead of dividing.
TEST (ModulationPedalRules, TablePositionWithinARange)
{
    struct Case { int entry, shortest, longest; float position; };
    const Case cases[] = {
        { 100, 100, 10000, 0.0f }, { 10000, 100, 10000, 1.0f }, { 5050, 100, 10000, 0.5f },
        { 0, 100, 10000, -100.0f / 9900.0f },   // an empty table: the rate then comes out as 0
        { 500, 300, 300, 0.0f },                // a range of width 0: no division
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (Rules::tablePosition (c.entry, c.shortest, c.longest), c.position) << c.entry;
}

// The search returns the step whose entry and next entry bracket the period: 500 lies between
// t[24] = 507 and t[25] = 488, giving 24. 101 falls on step 126, so the fastest entry at step 127
// is never a starting point.
TEST (ModulationPedalRules, TappedPeriodToSpeedThroughATable)
{
    const auto& phaser = Rules::rateTable (Table::phaser);
    struct Case { float period; std::optional<int> speed; };
    const Case cases[] = {
        { 500.0f, 24 },              // between 507 and 488
        { 507.0f, 24 },              // on an entry
        { 10000.0f, 0 },             // the slowest
        { 101.0f, 126 },             // on the last entry but one
        { 100.5f, 126 },             // between the last two entries
        { 100.0f, std::nullopt },    // on the fastest entry alone: the search stops before it
        { 99.0f, std::nullopt },     // faster than the table
        { 20000.0f, std::nullopt },  // slower than the table
        { std::numeric_limits<float>::infinity(), std::nullopt },
        { std::numeric_limits<float>::quiet_NaN(), std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Rules::speedForTappedPeriod (c.period, phaser), c.speed) << c.period;

    // An all-zero table brackets no period, so it gives no speed.
    EXPECT_FALSE (Rules::speedForTappedPeriod (500.0f, Rules::rateTable (Table::none)).has_value());
}

// Speed 0 gives the longest period and 127 the shortest. Speeds past 127 are limited to 127, and a
// shortest or longest of 0 gives 0 instead of dividing.
TEST (ModulationPedalRules, CurveBlinkPeriodAtItsEdges)
{
    struct Case { int speed; Type type; int shortest, longest; float period; };
    const Case cases[] = {
        { 127, Type::chorus, 263, 3571, 263.0f },
        { 0, Type::chorus, 263, 3571, 3571.0f },
        { 0, Type::phaser, 100, 10000, 10000.0f },
        { 127, Type::phaser, 100, 10000, 100.0f },
        { 127, Type::tremolo, 83, 1428, 83.0f },
        { 200, Type::flanger, 116, 12500, 116.0f },   // past the knob: limited
        { 64, Type::phaser, 100, 100, 100.0f },       // one period only
        { 64, Type::phaser, 0, 10000, 0.0f },         // no range: no division
        { 64, Type::chorus, 100, 0, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (Rules::curveBlinkPeriod (c.speed, c.type, c.shortest, c.longest), c.period, 0.01f)
            << c.speed << " type " << (int) c.type;

    // The curve gives the lower speeds more room than a straight line.
    EXPECT_GT (Rules::curveBlinkPeriod (64, Type::phaser, 100, 10000), Rules::curveBlinkPeriod (64, Type::chorus, 100, 10000));
}

// share maps u from 0 to 10 onto the rate range: share(0) = 0 and share(10) = 5 / (25 + 5 - 25) =
// 1. Knob steps are u * 12.7 rounded down, so u = 1.5 lands between 12 and 25 and must give 12.
TEST (ModulationPedalRules, CurveSpeedForATappedRate)
{
    // Rates halfway between the curve's steps land on the lower step.
    const auto fmin = 1000.0 / 10000.0, fmax = 1000.0 / 100.0;
    // The rates fmin = 0.1 Hz and fmax = 10 Hz are the phaser's 10000 ms and 100 ms periods as
    // rates.
    const auto share = [] (double u) { return 0.5 * u / (2.5 * u + 5.0 - 0.25 * u * u); };
    const int steps[] = { 0, 12, 25, 38, 50, 63, 76, 88, 101, 114 };
    for (int k = 0; k < 10; ++k)
    {
        const auto hz = (float) (fmin + (fmax - fmin) * share (k + 0.5));
        EXPECT_EQ (Rules::curveSpeedForRate (hz, Type::phaser, 100, 10000), steps[k]) << k;
    }

    // For the tremolo at 11 Hz the range is 1000 / 1428 = 0.70 to 1000 / 83 = 12.05 Hz: (11 -
    // 0.70) / 11.35 = 0.907 of 127 is 115.2, giving 115.
    struct Case { float hz; Type type; int shortest, longest; int speed; };
    const Case cases[] = {
        { 10.0f, Type::phaser, 100, 10000, 127 },
        { 0.1f, Type::phaser, 100, 10000, 0 },      // 1 / x has no value at x = 0
        { 0.01f, Type::flanger, 100, 10000, 0 },    // slower than the range
        { 50.0f, Type::flanger, 100, 10000, 127 },  // faster than the range
        { 4.0f, Type::chorus, 263, 3571, 127 },
        { 11.0f, Type::tremolo, 83, 1428, 115 },   // (11 - 0.70) / (12.05 - 0.70) of the way
        { 2.0f, Type::tremolo, 100, 100, 0 },       // a range of width 0
        { 2.0f, Type::phaser, 0, 0, 0 },
        { 0.0f, Type::phaser, 100, 10000, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (Rules::curveSpeedForRate (c.hz, c.type, c.shortest, c.longest), c.speed) << c.hz;

    // A straight line for the chorus and the tremolo: half the rate range is
    // half the knob.
    EXPECT_EQ (Rules::curveSpeedForRate ((float) (0.7 + 0.5 * (1000.0 / 83 - 0.7)), Type::tremolo, 83, 1428), 63);
}
} // namespace modulationPedalRulesTests
