/*
 * Checks the PedalRules helpers against tables of expected values: the pedal's layout at several
 * sizes with and without a tap button, how type names split into lines, knob value text and range,
 * device type lookup and knob places. Each test runs its cases in a loop and tags failures with
 * the case, so one run reports every failing row.
 */
#include "editor/model/PedalRules.h"

#include <gtest/gtest.h>

TEST (PedalRules, LayoutOfThePedal)
{
    using R = juce::Rectangle<int>;
    using F = juce::Rectangle<float>;
    struct Case
    {
        const char* what;
        int w, h;
        bool tap;
        R title, strip;
        F body, inner;
        juce::Point<int> footSwitch;
        F icon;
    };
    // The tap button changes only the foot switch's centre, which moves from 80 to 40 across a
    // 160-wide pedal; every other rectangle matches the case without it.
    const Case cases[] = {
        { "the effects row's pedal", 160, 375, false, { 0, 0, 160, 34 }, { 0, 34, 160, 30 },
          { 4, 88, 152, 283 }, { 9, 78, 142, 283 }, { 80, 329 }, { 0, 241.5f, 160, 145.5f } },
        { "tap button shown", 160, 375, true, { 0, 0, 160, 34 }, { 0, 34, 160, 30 },
          { 4, 88, 152, 283 }, { 9, 78, 142, 283 }, { 40, 329 }, { 0, 241.5f, 160, 145.5f } },
        // Too low for the strips: each takes what is left, sizes stop at 0.
        { "lower than title and selector", 100, 50, false, { 0, 0, 100, 34 }, { 0, 34, 100, 16 },
          { 4, 54, 92, 0 }, { 9, 44, 82, 0 }, { 50, 4 }, { 0, 62, 100, 0 } },
        { "narrower than the outlines", 6, 200, false, { 0, 0, 6, 34 }, { 0, 34, 6, 30 },
          { 4, 88, 0, 108 }, { 9, 78, 0, 108 }, { 3, 154 }, { 0, 154, 6, 58 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto l = PedalRules::layout (c.w, c.h, c.tap);
        EXPECT_EQ (l.title, c.title);
        EXPECT_EQ (l.selectorStrip, c.strip);
        EXPECT_EQ (l.body, c.body);
        EXPECT_EQ (l.inner, c.inner);
        EXPECT_EQ (l.footSwitchCentre, c.footSwitch);
        EXPECT_EQ (l.iconBox, c.icon);
        // In every case the tap button sits 80 pixels right of the foot switch, even at width 6
        // and when no tap button is shown, so this offset does not scale with the width.
        EXPECT_EQ (PedalRules::tapButtonCentre (l), c.footSwitch.translated (80, 0));
    }

    // The type name hangs from 35 pixels below the body's centre.
    const auto l = PedalRules::layout (160, 375, false);
    // Body top 88 plus half its height 283 (141.5) plus 35 gives 264.5, centred across at x 80.
    EXPECT_EQ (l.typeNameAnchor, (juce::Point<float> (80.0f, 88.0f + 141.5f + 35.0f)));

    // A zero width or zero height leaves the title and body empty and puts the foot switch at the
    // origin, even with the tap button on.
    for (auto [w, h] : { std::pair { 0, 375 }, std::pair { 160, 0 } })
    {
        const auto empty = PedalRules::layout (w, h, true);
        EXPECT_TRUE (empty.title.isEmpty());
        EXPECT_TRUE (empty.body.isEmpty());
        EXPECT_EQ (empty.footSwitchCentre, juce::Point<int>());
    }
}

TEST (PedalRules, TypeNamesBreakAtHyphens)
{
    const std::pair<const char*, const char*> cases[] = {
        { "CHORUS-FLANGER", "CHORUS\nFLANGER" },
        { "TAPE", "TAPE" },
        { "A-B-C", "A\nB\nC" },
        { "", "" },
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ (PedalRules::typeNameLines (text), juce::String (lines)) << text;

    // A pedal 160 wide gives type names 120 pixels.
    EXPECT_FLOAT_EQ (PedalRules::typeNameWidth (160), 120.0f);
}

TEST (PedalRules, KnobRangesAndValueText)
{
    struct Case { double value; bool shortRange; const char* text; };
    // Values are scaled onto 0 to 10 with one decimal: 16 of 31 gives 5.16, shown as "5.2"; 64 of
    // 127 gives 5.04, shown as "5.0"; 1 of 127 gives 0.079, shown as "0.1".
    const Case cases[] = {
        { 31, true, "10.0" }, { 16, true, "5.2" }, { 0, true, "0.0" },
        { 127, false, "10.0" }, { 64, false, "5.0" }, { 1, false, "0.1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PedalRules::knobValueText (c.value, c.shortRange), c.text) << c.value << " short " << c.shortRange;

    EXPECT_EQ (PedalRules::knobMaximum (true), 31);
    EXPECT_EQ (PedalRules::knobMaximum (false), 127);
}

TEST (PedalRules, DeviceTypeValuesOutsideTheListSelectNothing)
{
    struct Case { int value, count; std::optional<int> position; };
    // Only values from 0 to count - 1 have a position, so an empty list selects nothing.
    const Case cases[] = {
        { 0, 4, 0 }, { 3, 4, 3 }, { 4, 4, std::nullopt }, { 255, 4, std::nullopt },
        { -1, 4, std::nullopt }, { 0, 0, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PedalRules::typePosition (c.value, c.count), c.position) << c.value << " of " << c.count;
}

TEST (PedalRules, KnobPlacesOfTheTempoPedals)
{
    using Place = PedalRules::KnobPlace;
    // On a 160 x 375 pedal the columns lie at x 48, 80 and 112, and the rows at y 127 and 202.
    const std::pair<Place, juce::Point<int>> cases[] = {
        { Place::upperLeft, { 48, 127 } }, { Place::upperRight, { 112, 127 } },
        { Place::lowerLeft, { 48, 202 } }, { Place::lowerRight, { 112, 202 } },
        { Place::lowerMiddle, { 80, 202 } },
    };
    for (const auto& [place, centre] : cases)
        EXPECT_EQ (PedalRules::knobCentre (place, 160, 375), centre) << (int) place;
}
