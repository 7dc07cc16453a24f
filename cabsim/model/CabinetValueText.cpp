/*
 * Converts the cabinet editor's raw slider values into display texts, and typed texts back into
 * raw values. The level and gain readings pass through snapToMarks so that values near 0 and -6
 * print exactly. The parsers strip a dB suffix with withoutDbSuffix and guard their result with
 * finiteOr, so a text that yields NaN or infinity returns 0 (snapToSlider falls back to its
 * minimum). Only the master fader uses the two-part power curve around the knee;
 * masterLevelFromText inverts it. snapToSlider clamps and rounds a parsed value the way a slider
 * with a step of 1 would.
 */
#include "cabsim/model/CabinetValueText.h"

#include <cmath>

namespace
{
    // The master curve: its knee and exponent, and its dB range.
    constexpr float knee = 0.1f;
    constexpr float exponent = 0.25f;
    constexpr float floorDb = -120.0f;
    constexpr float topDb = 6.0f;

    // Values within a small band around 0 and -6 are shown as exactly those,
    // so the zero position never reads -0.0 or 0.1.
    float snapToMarks (float x)
    {
        // The bands are half-open, [-0.1, 0.1) and [-6.15, -5.9). Channel value 63 gives -0.0945
        // and 64 gives +0.0945, and both read 0.0; value 32 gives -5.953 and reads -6.0.
        if (x >= -0.1f && x < 0.1f)
            return 0.0f;
        if (x >= -6.15f && x < -5.9f)
            return -6.0f;
        return x;
    }

    juce::String withoutDbSuffix (const juce::String& text)
    {
        // " dB" is tested first so that its blank is dropped with it; "10dB" loses only its two
        // letters. Only a trailing unit is removed, so "dB 10" stays unchanged.
        if (text.endsWith (" dB"))
            return text.dropLastCharacters (3);
        if (text.endsWith ("dB"))
            return text.dropLastCharacters (2);
        return text;
    }

    double finiteOr (double value, double fallback)
    {
        // Only NaN and infinity are replaced; a finite value outside the slider's range passes
        // through, because clamping is left to the slider.
        return std::isfinite (value) ? value : fallback;
    }
}

juce::String CabinetValueText::channelLevelText (double value)
{
    // Value 0 reads "-12.0 dB" and 127 reads "12.0 dB".
    const auto x = snapToMarks ((float) value * 24.0f / 127.0f - 12.0f);
    return juce::String (x, 1) + " dB";
}

double CabinetValueText::channelLevelFromText (const juce::String& text)
{
    const auto d = withoutDbSuffix (text).getDoubleValue();
    // getDoubleValue reads the leading number, or 0 when there is none. An empty text therefore
    // gives (0 + 12) * 127 / 24 = 63.5, which snapToSlider rounds up to 64.
    return finiteOr ((d + 12.0) * 127.0 / 24.0, 0.0);
}

juce::String CabinetValueText::panText (double value)
{
    // At 63 the amount is |126/127 - 1| = 0.0079, which prints as 0.0.
    const auto amount = std::abs (2.0f * (float) value / 127.0f - 1.0f);
    return juce::String (amount, 1) + (value > 63.0 ? "R" : "L");
}

juce::String CabinetValueText::masterLevelText (double value)
{
    const auto x = (float) value / 127.0f;
    // Two power curves meet at the knee: below it y falls from knee to 0 as x goes to 0, and above
    // it y rises from knee to 1. Both branches give y = knee at x = knee. Example: value 105 gives
    // x 0.8268 and y 0.9533.
    const auto y = x < knee ? knee - knee * std::pow ((knee - x) / knee, exponent)
                            : knee + (1.0f - knee) * std::pow ((x - knee) / (1.0f - knee), exponent);
    // y from 0 to 1 spans -120 to +6 dB, so 105 gives 126 * 0.9533 - 120 = 0.11 dB.
    auto db = (topDb - floorDb) * y + floorDb;

    const auto whole = std::round (db);
    // A reading within 0.15 dB of a whole number prints as that number, which turns 105's 0.11
    // into 0.0. Value 1 gives -119.74 dB, which stays as it is and reads "-119.7 dB".
    if (std::abs (db - whole) < 0.15f)
        db = whole;

    // Only a reading that ends on -120 after the snap shows as -INF; value 0 gives exactly y 0 and
    // so -120.
    if (db == floorDb)
        return "-INF dB";

    return juce::String (db, 1) + " dB";
}

double CabinetValueText::masterLevelFromText (const juce::String& text)
{
    const auto number = withoutDbSuffix (text).trim();

    // Any text that contains inf or nan, including the "-INF dB" this class prints, maps straight
    // to the fader's minimum.
    if (number.containsIgnoreCase ("inf") || number.containsIgnoreCase ("nan"))
        return 0.0;

    const auto db = (float) number.getDoubleValue();
    const auto y = (db - floorDb) / (topDb - floorDb);

    // Below the knee the curve's inverse has no real value: the fader's
    // lowest position is the nearest it can show.
    if (! (y > knee))
        return y == knee ? 127.0 * knee : 0.0;

    const auto inner = std::pow (1.0f - knee, exponent) * (y - knee) / (1.0f - knee);
    // pow(10, 4 * log10(inner)) is inner to the fourth power, so x - knee = 0.9 * ((y - knee) /
    // 0.9)^4, which undoes the upper branch. Example: 0 dB gives y 0.9524, x 0.8241 and raw
    // 104.66, which a slider rounds to 105.
    const auto x = knee + std::pow (10.0f, (1.0f / exponent) * std::log10 (inner));
    return finiteOr (127.0 * (double) x, 0.0);
}

juce::String CabinetValueText::gainText (double value)
{
    // Values 127 and 128 give -0.039 and +0.039, and both read 0.0.
    const auto x = snapToMarks ((float) value * 20.0f / 255.0f - 10.0f);
    return juce::String (x, 1);
}

double CabinetValueText::gainFromText (const juce::String& text)
{
    const auto x = withoutDbSuffix (text).getFloatValue();
    return finiteOr ((double) ((x + 10.0f) * 255.0f / 20.0f), 0.0);
}

juce::String CabinetValueText::frequencyText (double value, float minHz, float maxHz)
{
    // The mapping is linear over the 255 steps. The low cut's raw 255 reads "350 Hz"; the high
    // cut's raw 0 reads "1.00 kHz" and its raw 255 reads "20.00 kHz".
    const auto f = (maxHz - minHz) * (float) value / 255.0f + minHz;

    // Whole Hz, rounded down: raw 2 (22.59 Hz) reads "22 Hz".
    if (f < 1000.0f)
        return juce::String ((int) std::floor (f)) + " Hz";

    return juce::String (f / 1000.0f, 2) + " kHz";
}

double CabinetValueText::frequencyFromText (const juce::String& text, float minHz, float maxHz)
{
    float f;

    // The order matters: "kHz" also ends in "Hz", so the kHz forms are tested first, and each
    // spaced form is tested before its unspaced one. A bare "k" is tested last.
    if (text.endsWith (" kHz"))
        f = text.dropLastCharacters (4).getFloatValue() * 1000.0f;
    else if (text.endsWith ("kHz"))
        f = text.dropLastCharacters (3).getFloatValue() * 1000.0f;
    else if (text.endsWith (" Hz"))
        f = text.dropLastCharacters (3).getFloatValue();
    else if (text.endsWith ("Hz"))
        f = text.dropLastCharacters (2).getFloatValue();
    else if (text.endsWith ("k"))
        f = text.dropLastCharacters (1).getFloatValue() * 1000.0f;
    else
        f = text.getFloatValue();

    // Example on the low cut: "188 Hz" gives (188 - 20) * 255 / 330 = 129.8.
    return finiteOr ((double) ((f - minHz) * 255.0f / (maxHz - minHz)), 0.0);
}

int CabinetValueText::snapToSlider (double value, int minimum, int maximum)
{
    // As juce::NormalisableRange with an interval of 1: clamp, then the
    // nearest whole step, a half step rounding up.
    const auto clamped = juce::jlimit ((double) minimum, (double) maximum, finiteOr (value, (double) minimum));
    // Example: 63.5 in the range 0..127 becomes 64, 200 becomes 127, and NaN becomes the minimum.
    return juce::jlimit (minimum, maximum, (int) std::floor (clamped - minimum + 0.5) + minimum);
}
