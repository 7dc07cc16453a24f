#pragma once

#include <juce_core/juce_core.h>

// The value texts of the cabinet editor's faders and knobs, and the values
// that typed texts stand for: the channel and room faders (a +-12 dB scale),
// the pan control, the master fader (a curve from -INF to +6 dB with a knee),
// and the equaliser's gain bands and cut frequencies. A slider installs the
// pair as its textFromValue / valueFromText functions.
//
// The *FromText functions return the raw value before the slider's limits:
// a slider then clamps it to its range and snaps it to its step of 1 (half a
// step rounds up), as snapToSlider does. They never return NaN or infinity.
// Plain functions of their arguments; any thread.
class CabinetValueText
{
public:
    // Channel and room faders, 0..127: x = v * 24 / 127 - 12, shown with one
    // decimal and " dB"; values near 0 and near -6 dB show exactly 0.0 and
    // -6.0 (63 and 64 both read 0.0 dB).
    static juce::String channelLevelText (double value);
    // A trailing " dB" or "dB" is dropped; (d + 12) * 127 / 24.
    static double channelLevelFromText (const juce::String& text);

    // Pan, 0..127, 63 centre: |2v/127 - 1| with one decimal, then "R" above
    // 63, else "L" ("1.0L" at 0, "0.0L" at 63, "0.0R" at 64, "1.0R" at 127).
    static juce::String panText (double value);

    // Master fader, 0..127: a curve with a knee at a tenth of the travel from
    // -120 dB (shown "-INF dB") to +6 dB; 105 reads 0.0 dB.
    static juce::String masterLevelText (double value);
    // The inverse of the curve above its knee (from -107.4 dB). A level below
    // the knee, "-INF" and anything that is not a finite number give 0, the
    // fader's minimum.
    static double masterLevelFromText (const juce::String& text);

    // Equaliser gain bands, 0..255: v * 20 / 255 - 10 with one decimal and no
    // unit; near 0 and near -6 read exactly 0.0 and -6.0.
    static juce::String gainText (double value);
    // A trailing " dB" or "dB" is dropped; the number the rest begins with (0
    // when none); (x + 10) * 255 / 20.
    static double gainFromText (const juce::String& text);

    // Cut-filter knobs, 0..255 mapped linearly onto minHz..maxHz: below
    // 1000 Hz the whole number rounded down and " Hz", from 1000 Hz on the
    // kHz with two decimals and " kHz". The low cut runs 20..350 Hz, the high
    // cut 1000..20000 Hz.
    static juce::String frequencyText (double value, float minHz, float maxHz);
    // Reads "10.5 kHz", "10.5kHz", "10.5k", "188 Hz", "188Hz" or "188";
    // (f - minHz) * 255 / (maxHz - minHz).
    static double frequencyFromText (const juce::String& text, float minHz, float maxHz);

    static constexpr float lowCutMinHz = 20.0f, lowCutMaxHz = 350.0f;
    static constexpr float highCutMinHz = 1000.0f, highCutMaxHz = 20000.0f;

    // The position the master and channel faders call 0 dB.
    static constexpr int channelZeroValue = 63;
    static constexpr int masterZeroValue = 105;

    // What a slider with that range and a step of 1 makes of a typed value.
    static int snapToSlider (double value, int minimum, int maximum);
};
