#include "editor/model/TunerRules.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace tunerRulesTests
{

namespace
{
    using Rules = TunerRules;
}

TEST (TunerRules, NoteNamesAtTheTablesEdges)
{
    struct Row { int note; const char* name; };
    const Row rows[] = {
        { 0, "" }, { 1, "E" }, { 2, "F" }, { 6, "A" }, { 9, "C" }, { 12, "D#" },
        { 13, "" }, { 255, "" }, { -1, "" }, { 1000, "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (Rules::noteName (row.note), juce::String (row.name)) << row.note;
}

TEST (TunerRules, DeviationTuneAndNeedleForReportedBytes)
{
    constexpr float left = Rules::scaleStart, top = Rules::scaleTop, right = Rules::scaleEnd;
    struct Row { int note, byte; float sensitivity; float cents; bool tuned; float angle; };
    const Row rows[] = {
        { 6, 50, 0.5f, 0.0f,   true,  top },     // exactly in tune: no value arc
        { 6, 54, 0.5f, 4.0f,   true,  top + 0.2010619f },
        { 6, 46, 0.5f, -4.0f,  true,  top - 0.2010619f },
        { 6, 55, 0.5f, 5.0f,   false, top + 0.2513274f },
        { 6, 45, 0.5f, -5.0f,  false, top - 0.2513274f },
        { 6, 0,  0.5f, -50.0f, false, left },    // the scale's left end at +/- 50
        { 6, 100, 0.5f, 50.0f, false, right },
        { 6, 30, 0.2f, -20.0f, false, left },    // at +/- 20 any byte of 30 or less
        { 6, 10, 0.2f, -40.0f, false, left },
        { 6, 70, 0.2f, 20.0f,  false, right },
        { 6, 255, 0.5f, 50.0f, false, right },   // far outside: held at the end
        { 0, 80, 0.5f, 0.0f,   false, top },     // no note: no deviation, not in tune
        { 13, 80, 0.5f, 0.0f,  false, top },     // a note the table lacks is no note
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.note) + "/" + juce::String (row.byte) + "/" + juce::String (row.sensitivity));
        const auto cents = Rules::deviationCents (row.note, row.byte);
        EXPECT_FLOAT_EQ (cents, row.cents);
        EXPECT_EQ (Rules::inTune (Rules::noteName (row.note).isNotEmpty(), cents), row.tuned);
        EXPECT_NEAR (Rules::needleAngle (row.sensitivity, cents), row.angle, 1.0e-4f);
    }
}

TEST (TunerRules, SensitivityPositionsAndRangeLabels)
{
    struct Row { int position; float sensitivity; const char* number; };
    const Row rows[] = { { 0, 0.2f, "20" }, { 1, 0.3f, "30" }, { 2, 0.4f, "40" }, { 3, 0.5f, "50" } };
    for (const auto& row : rows)
    {
        EXPECT_NEAR (Rules::sensitivityForPosition (row.position), row.sensitivity, 1.0e-6f);
        EXPECT_EQ (Rules::rangeNumber (Rules::sensitivityForPosition (row.position)), juce::String (row.number));
    }
    EXPECT_EQ (Rules::rangeNumber (Rules::defaultSensitivity), "50");
    EXPECT_EQ (Rules::rangeNames().size(), 4);
}

TEST (TunerRules, DialGeometry)
{
    const auto d = Rules::dial (130, 130);
    EXPECT_EQ (d.centre, juce::Point<float> (65.0f, 65.0f));
    EXPECT_FLOAT_EQ (d.radius, 55.0f);
    EXPECT_FLOAT_EQ (Rules::dial (10, 10).radius, 0.0f);

    const auto places = Rules::labelPlaces (130, 130);
    EXPECT_EQ (places.plus, juce::Rectangle<int> (77, 108, 35, 35));
    EXPECT_EQ (places.minus, juce::Rectangle<int> (17, 108, 35, 35));
    EXPECT_EQ (places.note.getCentre(), juce::Point<int> (65, 65));
    EXPECT_EQ (places.note.getWidth(), 100);
}
} // namespace tunerRulesTests
