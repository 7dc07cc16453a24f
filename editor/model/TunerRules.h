#pragma once

#include <juce_graphics/juce_graphics.h>

// What the tuner decides without a screen: the note name of a device note
// number, the deviation in cents a report stands for, the display range the
// sensitivity selector chooses and its labels, whether the string is in tune,
// the needle's angle and the dial's geometry. The device measures; these
// only map what it reports onto the dial.
class TunerRules
{
public:
    static constexpr int noteCount = 12;          // note numbers 1 to 12, from E
    static constexpr int deviationCentre = 50;    // the deviation byte of 0 cents
    static constexpr float maxShownCents = 50.0f; // the widest range the dial shows
    static constexpr float defaultSensitivity = 0.5f;
    static constexpr float scaleStart = 3.7699115f;   // 1.2 pi, the left end
    static constexpr float scaleEnd = 8.796459f;      // 2.8 pi, the right end
    static constexpr float scaleTop = 6.2831855f;     // 2 pi, twelve o'clock

    static constexpr juce::uint32 inTuneColour = 0xffb3d235;
    static constexpr juce::uint32 outOfTuneColour = 0xffd80a2e;
    static constexpr juce::uint32 accentColour = 0xff58585a;
    static constexpr int dialSize = 130;
    static constexpr int rangeLabelSize = 35;

    // The name of a note number; empty for 0 and for any number outside the
    // table (the device reports no note then).
    static juce::String noteName (int note);

    // The deviation a report stands for: the byte minus 50 for a named note,
    // limited to the dial's widest range; 0 without a note.
    static float deviationCents (int note, int deviationByte) noexcept;

    // The sensitivity of a selector position (0 to 3): 0.2 to 0.5.
    static float sensitivityForPosition (int position) noexcept;

    // The range labels' number for a sensitivity: 50 / (0.5 / s), in its
    // shortest form ("20" ... "50").
    static juce::String rangeNumber (float sensitivity);

    // In tune: a note is named and the deviation lies strictly within 5 cents.
    static bool inTune (bool noteNamed, float cents) noexcept;

    // The needle's angle (0 at twelve o'clock, clockwise), held on the scale.
    static float needleAngle (float sensitivity, float cents) noexcept;

    // The dial for a component size: centre and radius, inset by 10 pixels.
    struct Dial
    {
        juce::Point<float> centre;
        float radius = 0.0f;
    };
    static Dial dial (int width, int height) noexcept;

    // Where the range labels and the note go for a component size.
    struct LabelPlaces
    {
        juce::Rectangle<int> minus, plus, note;
    };
    static LabelPlaces labelPlaces (int width, int height) noexcept;

    // The untranslated selector texts: the four ranges and the prompt.
    static const juce::StringArray& rangeNames();
    static const juce::String& sensitivityPrompt();
};
