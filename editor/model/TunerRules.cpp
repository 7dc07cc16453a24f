/*
 * Maps the tuner's device reports onto the dial: note numbers to names, deviation bytes to cents,
 * selector positions to sensitivities and range labels, and sensitivity and cents to a needle
 * angle clamped to the scale. Sensitivity s links them: a needle at either end stands for 100 × s
 * cents, the number rangeNumber shows. The geometry helpers derive the dial and label rectangles
 * from the component size alone.
 */
#include "editor/model/TunerRules.h"

#include <algorithm>
#include <array>

juce::String TunerRules::noteName (int note)
{
    // Index 0 is the empty name, so a note number indexes the table directly; 1 is "E" and 12 is
    // "D#".
    static const std::array<const char*, noteCount + 1> names {
        "", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C", "C#", "D", "D#"
    };
    if (note < 0 || note > noteCount)
        return {};
    return names[(size_t) note];
}

float TunerRules::deviationCents (int note, int deviationByte) noexcept
{
    // An unnamed note (0 or out of range) reads as 0 cents, whatever the byte says.
    if (noteName (note).isEmpty())
        return 0.0f;
    // Byte 62 gives 12 cents; byte 120 gives 70, clamped to 50.
    return std::clamp ((float) (deviationByte - deviationCentre), -maxShownCents, maxShownCents);
}

float TunerRules::sensitivityForPosition (int position) noexcept
{
    // Out-of-range positions are clamped first: position 2 gives 0.4, position 7 gives 0.5.
    return (float) std::clamp (position, 0, 3) * 0.1f + 0.2f;
}

juce::String TunerRules::rangeNumber (float sensitivity)
{
    if (sensitivity <= 0.0f)
        return "0";
    // Equal to 100 × s: 0.3 gives 50 / 1.667, rounded to "30".
    return juce::String (juce::roundToInt (50.0f / (0.5f / sensitivity)));
}

bool TunerRules::inTune (bool noteNamed, float cents) noexcept
{
    const auto share = cents / 100.0f;
    return noteNamed && share > -0.05f && share < 0.05f;
}

float TunerRules::needleAngle (float sensitivity, float cents) noexcept
{
    if (sensitivity <= 0.0f)
        return scaleTop;
    // The factor is scaleEnd minus scaleStart. At s = 0.5 and 0 cents the needle is at scaleTop;
    // at s = 0.2 and 20 cents it reaches scaleEnd.
    const auto a = ((0.5f / sensitivity) * cents / 100.0f + 0.5f) * 5.026547f + scaleStart;
    return std::clamp (a, scaleStart, scaleEnd);
}

TunerRules::Dial TunerRules::dial (int width, int height) noexcept
{
    const auto w = std::max (width - 20, 0);
    const auto h = std::max (height - 20, 0);
    // Integer halves: 200 × 140 gives w 180, h 120, centre (100, 70), radius 60.
    return { { (float) (w / 2 + 10), (float) (h / 2 + 10) }, (float) std::min (w, h) * 0.5f };
}

TunerRules::LabelPlaces TunerRules::labelPlaces (int width, int height) noexcept
{
    LabelPlaces p;
    const auto s = rangeLabelSize;
    // With a label size of 35 and a height of 140, y is 43.75 + 70, truncated to 113.
    const auto y = (int) (1.25 * s + height / 2.0);
    p.plus = { (int) (width - 1.5 * s), y, s, s };
    p.minus = { s / 2, y, s, s };
    p.note = juce::Rectangle<int> (100, 100).withCentre ({ width / 2, height / 2 });
    return p;
}

const juce::StringArray& TunerRules::rangeNames()
{
    static const juce::StringArray names { "20 CENTS", "30 CENTS", "40 CENTS", "50 CENTS" };
    return names;
}

const juce::String& TunerRules::sensitivityPrompt()
{
    static const juce::String prompt { "+/- SENSITIVITY" };
    return prompt;
}
