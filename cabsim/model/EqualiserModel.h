#pragma once

#include "device/state/ProductTraits.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>

// The equaliser section's plain rules: which cabinet parameter each control
// edits on which of the three equalisers, the named presets and the raw
// values they convert to, when the cut knobs may be turned, and where every
// control sits. Plain functions of their arguments; any thread.
//
// Each equaliser has four gain bands (0..255, 127 near 0 dB), low and high
// cut (a switch and a 0..255 frequency knob each) and bypass. The section
// works on one of them at a time, picked by channel number: 1 and 2 the
// cabinet channels, 3 the master
// equaliser; 0 is none (the section is hidden).
namespace EqualiserModel
{
    enum class Control
    {
        low, lowMid, highMid, high,     // the gain bands, left to right
        lowCut, highCut,                // the cut frequencies
        lowCutOn, highCutOn,            // the cut switches
        bypass
    };

    constexpr int noChannel = 0;
    constexpr int masterChannel = 3;

    // The raw value a "Zero" menu entry sets (0.0 dB on a band).
    constexpr int zeroValue = 127;

    // The High Cut knob turns on a skewed scale whose middle shows raw 40
    // (about 3.98 kHz): ln 0.5 / ln (40 / 255).
    double highCutSkewFactor() noexcept;

    // The cabinet parameter id of a control on a channel; none for channel 0
    // or any number past 3, and for the master bypass on a product without
    // it. The master bypass sits at a different id on the two products that
    // have a cabinet editor (74 on the two-channel one, 80 on the pedal).
    std::optional<int> parameterId (Control control, int channel, const ProductTraits& traits) noexcept;

    // A cut knob turns only while its filter is on and the equaliser is not
    // bypassed.
    constexpr bool cutKnobEnabled (bool cutOn, bool bypassed) noexcept { return cutOn && ! bypassed; }

    // A preset's raw values and switch flags.
    struct EqPreset
    {
        int low = 0, lowMid = 0, highMid = 0, high = 0;
        int lowCutFrequency = 0, highCutFrequency = 0;
        bool lowCutOn = false, highCutOn = false;

        bool operator== (const EqPreset& other) const noexcept;
    };

    constexpr int presetCount = 14;

    // The preset at a menu position (0..13, the order of eqVoicings()),
    // built from its texts: gains through CabinetValueText::gainFromText,
    // frequencies through frequencyFromText, each truncated to an integer.
    // None outside the table.
    std::optional<EqPreset> makePreset (int position);

    // Where the controls sit in a section of a given size (see the .cpp for
    // the arithmetic). Faders run from left to right, Low first.
    struct Layout
    {
        juce::Rectangle<int> bypassButton, presetBox;
        juce::Rectangle<int> lowCutButton, highCutButton;
        juce::Rectangle<int> lowCutKnob, highCutKnob;
        std::array<juce::Rectangle<int>, 4> faders;
        juce::Rectangle<int> dismissButton;
    };

    Layout layout (int width, int height) noexcept;
}
