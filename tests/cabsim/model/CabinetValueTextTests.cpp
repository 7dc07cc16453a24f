#include "cabsim/model/CabinetValueText.h"

#include <gtest/gtest.h>

#include <cmath>

using VT = CabinetValueText;

namespace
{
    // What a juce::Slider with that range and a step of 1 keeps of a typed value.
    int sliderKeeps (double value, int minimum, int maximum)
    {
        juce::NormalisableRange<double> range (minimum, maximum, 1.0);
        return (int) range.snapToLegalValue (value);
    }
}

TEST (CabinetValueText, ChannelLevelTextsAtTheScaleMarks)
{
    struct Row { int value; const char* text; };
    const Row rows[] {
        { 0, "-12.0 dB" }, { 127, "12.0 dB" },
        { 31, "-6.0 dB" }, { 32, "-6.0 dB" }, { 33, "-5.8 dB" }, { 30, "-6.3 dB" },
        { 62, "-0.3 dB" }, { 63, "0.0 dB" }, { 64, "0.0 dB" }, { 65, "0.3 dB" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (VT::channelLevelText (row.value), row.text) << row.value;
}

TEST (CabinetValueText, ChannelLevelTypedTexts)
{
    struct Row { const char* text; double raw; int kept; };
    const Row rows[] {
        { "3 dB", 79.375, 79 }, { "3dB", 79.375, 79 }, { "3", 79.375, 79 },
        { "20", 169.333, 127 }, { "-12", 0.0, 0 }, { "-40 dB", -148.167, 0 },
        { "0 dB", 63.5, 64 },   // the slider rounds the half step up
        { "loud", 63.5, 64 },   // no number reads as 0 dB
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        const auto raw = VT::channelLevelFromText (row.text);
        EXPECT_NEAR (raw, row.raw, 0.001);
        EXPECT_EQ (VT::snapToSlider (raw, 0, 127), row.kept);
        EXPECT_EQ (sliderKeeps (raw, 0, 127), row.kept);
    }
}

// The fader moves in steps of 24/127 dB (0.19 dB): a typed level is kept
// where a step lies within a twentieth of a dB of it, else the nearest step
// goes to the device, and the box then reads that step's level, never the
// typed one ("-3" lies between -3.12 and -2.93 dB: -2.93 is sent and shown).
TEST (CabinetValueText, ATypedChannelLevelGoesToTheNearestStepAndTheBoxShowsIt)
{
    struct Row { const char* typed; int sent; const char* shown; };
    const Row rows[] {
        { "-5", 37, "-5.0 dB" }, { "-1", 58, "-1.0 dB" }, { "2", 74, "2.0 dB" }, { "-3", 48, "-2.9 dB" },
        { "-3.1", 47, "-3.1 dB" }, { "-2.9", 48, "-2.9 dB" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.typed);
        const auto typed = juce::String (row.typed).getDoubleValue();
        const auto sent = VT::snapToSlider (VT::channelLevelFromText (row.typed), 0, 127);
        EXPECT_EQ (sent, row.sent);
        EXPECT_EQ (VT::channelLevelText (sent), row.shown);
        for (int other : { sent - 1, sent + 1 })
            EXPECT_LE (std::abs (sent * 24.0 / 127.0 - 12.0 - typed), std::abs (other * 24.0 / 127.0 - 12.0 - typed))
                << "a nearer step than " << sent;
    }
}

TEST (CabinetValueText, PanTexts)
{
    struct Row { int value; const char* text; };
    const Row rows[] { { 0, "1.0L" }, { 63, "0.0L" }, { 64, "0.0R" }, { 127, "1.0R" }, { 32, "0.5L" }, { 96, "0.5R" } };
    for (const auto& row : rows)
        EXPECT_EQ (VT::panText (row.value), row.text) << row.value;
}

TEST (CabinetValueText, MasterLevelTextsAlongTheCurve)
{
    struct Row { int value; const char* text; };
    const Row rows[] {
        { 0, "-INF dB" }, { 105, "0.0 dB" }, { 104, "-0.2 dB" }, { 127, "6.0 dB" },
        { 12, "-113.5 dB" }, { 13, "-81.7 dB" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (VT::masterLevelText (row.value), row.text) << row.value;
}

TEST (CabinetValueText, MasterLevelTypedBelowTheKneeGivesTheMinimumNeverNaN)
{
    struct Row { const char* text; int kept; };
    const Row rows[] {
        { "-INF dB", 0 }, { "-INF", 0 }, { "-inf dB", 0 }, { "-110 dB", 0 }, { "-120", 0 },
        { "-1000", 0 }, { "nan", 0 }, { "-107 dB", 13 }, { "0 dB", 105 }, { "6 dB", 127 }, { "40 dB", 127 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        const auto raw = VT::masterLevelFromText (row.text);
        EXPECT_TRUE (std::isfinite (raw));
        EXPECT_EQ (VT::snapToSlider (raw, 0, 127), row.kept);
        EXPECT_EQ (sliderKeeps (raw, 0, 127), row.kept);
    }
}

TEST (CabinetValueText, MasterLevelRoundTripsAboveTheKnee)
{
    // Text -> value -> text: every fader position from the knee up reads back
    // as itself (0 and the steep positions below the knee are left out: their
    // texts lie below the inverse's range).
    for (int value = 13; value <= 127; ++value)
    {
        const auto text = VT::masterLevelText (value);
        EXPECT_EQ (VT::snapToSlider (VT::masterLevelFromText (text), 0, 127), value) << text;
    }
}

TEST (CabinetValueText, ChannelLevelRoundTripsExceptInsideTheMarks)
{
    for (int value = 0; value <= 127; ++value)
    {
        const auto text = VT::channelLevelText (value);
        const auto back = VT::snapToSlider (VT::channelLevelFromText (text), 0, 127);
        EXPECT_EQ (VT::channelLevelText (back), text) << value;
    }
}

TEST (CabinetValueText, EqGainTexts)
{
    struct Row { int value; const char* text; };
    const Row rows[] {
        { 0, "-10.0" }, { 126, "-0.1" }, { 127, "0.0" }, { 128, "0.0" }, { 129, "0.1" }, { 255, "10.0" },
        { 49, "-6.2" }, { 50, "-6.0" }, { 51, "-6.0" }, { 52, "-6.0" }, { 53, "-5.8" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (VT::gainText (row.value), row.text) << row.value;
}

TEST (CabinetValueText, FrequencyTexts)
{
    struct Row { int value; bool highCut; const char* text; };
    const Row rows[] {
        { 0, false, "20 Hz" }, { 130, false, "188 Hz" }, { 255, false, "350 Hz" }, { 127, false, "184 Hz" },
        { 2, false, "22 Hz" }, { 3, false, "23 Hz" }, { 254, false, "348 Hz" },   // 22.59, 23.88, 348.71 Hz: rounded down
        { 0, true, "1.00 kHz" }, { 127, true, "10.46 kHz" }, { 255, true, "20.00 kHz" }, { 40, true, "3.98 kHz" },
    };
    for (const auto& row : rows)
    {
        const auto text = row.highCut ? VT::frequencyText (row.value, VT::highCutMinHz, VT::highCutMaxHz)
                                      : VT::frequencyText (row.value, VT::lowCutMinHz, VT::lowCutMaxHz);
        EXPECT_EQ (text, row.text) << row.value;
    }
}

TEST (CabinetValueText, EqTypedTextsAndThePresetValues)
{
    // Each preset value is kept as text and converted when chosen; these are
    // the raw values the preset names. Gains:
    struct Gain { const char* text; int raw; };
    const Gain gains[] {
        { "0.0", 127 }, { "2.5", 159 }, { "1.4", 145 }, { "-1.4", 109 }, { "-2.2", 99 }, { "2.1", 154 },
        { "2.9", 164 }, { "-2.1", 100 }, { "4.1", 179 }, { "-4.2", 73 }, { "-2.0", 102 }, { "3.2", 168 },
        { "10", 255 }, { "-4.4", 71 }, { "-10", 0 }, { "6.8", 214 }, { "3.4", 170 }, { "-4.5", 70 },
        { "-3.0", 89 }, { "-2.5", 95 }, { "-5.0", 63 }, { "-6.0", 51 },
    };
    for (const auto& row : gains)
        EXPECT_EQ ((int) VT::gainFromText (row.text), row.raw) << row.text;

    struct Frequency { const char* text; bool highCut; int raw; };
    const Frequency frequencies[] {
        { "20", false, 0 }, { "189", false, 130 }, { "104", false, 64 }, { "350", false, 255 },
        { "20000", true, 255 }, { "10530", true, 127 }, { "8970", true, 106 }, { "10840", true, 132 },
        { "6660", true, 75 }, { "2270", true, 17 }, { "8000", true, 93 }, { "9000", true, 107 },
        { "10000", true, 120 }, { "11000", true, 134 },
    };
    for (const auto& row : frequencies)
    {
        const auto raw = row.highCut ? VT::frequencyFromText (row.text, VT::highCutMinHz, VT::highCutMaxHz)
                                     : VT::frequencyFromText (row.text, VT::lowCutMinHz, VT::lowCutMaxHz);
        EXPECT_EQ ((int) raw, row.raw) << row.text;
    }

    // Typed: the unit's spellings read alike; a slider keeps whole steps.
    for (const char* text : { "3 dB", "3dB", "3" })
        EXPECT_EQ (VT::snapToSlider (VT::gainFromText (text), 0, 255), 166) << text;
    EXPECT_EQ (VT::snapToSlider (VT::gainFromText ("none"), 0, 255), 128);   // 0 dB, 127.5 up
    EXPECT_EQ (VT::snapToSlider (VT::gainFromText ("25"), 0, 255), 255);

    for (const char* text : { "10.5 kHz", "10.5kHz", "10.5k", "10500 Hz", "10500Hz", "10500" })
        EXPECT_NEAR (VT::frequencyFromText (text, VT::highCutMinHz, VT::highCutMaxHz), 127.5, 0.01) << text;
    EXPECT_EQ (VT::snapToSlider (VT::frequencyFromText ("hello", VT::lowCutMinHz, VT::lowCutMaxHz), 0, 255), 0);
}

TEST (CabinetValueText, EqRoundTripsFromTextToValueToText)
{
    for (int value = 0; value <= 255; ++value)
    {
        const auto gain = VT::gainText (value);
        EXPECT_EQ (VT::gainText (VT::snapToSlider (VT::gainFromText (gain), 0, 255)), gain) << value;

        const auto high = VT::frequencyText (value, VT::highCutMinHz, VT::highCutMaxHz);
        const auto highBack = VT::snapToSlider (VT::frequencyFromText (high, VT::highCutMinHz, VT::highCutMaxHz), 0, 255);
        EXPECT_EQ (VT::frequencyText (highBack, VT::highCutMinHz, VT::highCutMaxHz), high) << value;

        // A low-cut step is 1.3 Hz and its text rounds down: typed back, the
        // text lands on the knob's own step or the one below, never further.
        const auto low = VT::frequencyText (value, VT::lowCutMinHz, VT::lowCutMaxHz);
        const auto lowBack = VT::snapToSlider (VT::frequencyFromText (low, VT::lowCutMinHz, VT::lowCutMaxHz), 0, 255);
        EXPECT_TRUE (lowBack == value || lowBack == value - 1) << value << " came back as " << lowBack;
    }
}
