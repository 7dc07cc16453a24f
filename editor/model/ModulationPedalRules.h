#pragma once

#include "device/state/AmpValues.h"
#include "device/state/ProductTraits.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <utility>

// What the modulation pedal decides without a screen: its patch parameters,
// the four effects a product offers, what the selected effect makes of the
// knobs, and how the speed knob and the tap button's blink rate map onto each
// other (through the device's rate tables, or on one product through a curve).
// Every formula gives 0 or leaves the value alone where it would divide by
// zero.
class ModulationPedalRules
{
public:
    static constexpr int voiceParameter = AmpValue::voice.id;
    static constexpr int switchParameter = AmpValue::modulationOn.id;
    static constexpr int typeParameter = AmpValue::modulationType.id;
    static constexpr int knob19Parameter = AmpValue::modulationAdjust1.id;
    static constexpr int knob20Parameter = AmpValue::modulationAdjust2.id;   // also the harmonic toggle, inverted
    static constexpr int knob21Parameter = AmpValue::modulationLevel.id;
    static constexpr int speedParameter = AmpValue::modulationRate.id;
    static constexpr int typeCount = 4;

    static constexpr juce::uint32 accentColour = 0xff3dad48;

    enum class Type { phaser, flanger, chorus, chorusFlanger, envelope, octaver, tremolo };
    enum class Table { none, phaser, chorus, flanger, tremolo };

    // The untranslated name of an effect.
    static const juce::String& nameOf (Type type);

    // The four effects in device order, before any product is known.
    static std::array<Type, typeCount> defaultTypes() noexcept;

    // The four effects the product offers at the given voice value (some
    // products change them on their bass voices).
    static std::array<Type, typeCount> typesFor (const ProductTraits& traits, int voiceValue) noexcept;

    // What the selected effect makes of the knobs. Names are untranslated.
    struct Setup
    {
        juce::String knob19Name;
        bool knob20Shown = false;
        std::optional<juce::String> knob20Name;   // kept as it is when absent
        juce::String knob21Name;
        bool speedShown = true;
        bool harmonicShown = false;
        bool tapAllowed = true;                   // effects without a tempo hide the tap button
        Table table = Table::none;
    };

    // The set-up of an effect; harmonicAvailable on an identified product
    // with the tremolo's harmonic mode, harmonicOn the toggle's state.
    static Setup setupFor (Type type, bool harmonicAvailable, bool harmonicOn);

    // The harmonic toggle's state for a device value of knob20Parameter, and
    // the value its state sends.
    static bool harmonicFromDevice (int value) noexcept { return value != 1; }
    static int harmonicValueToSend (bool on) noexcept { return on ? 0 : 1; }

    // The blink periods of a rate table in whole milliseconds, indexed by
    // the speed value; all 0 for Table::none.
    static const std::array<int, 128>& rateTable (Table table);

    // The tap button's shortest and longest period for an effect; nothing
    // for the effects without a tempo (the range then stays as it was).
    static std::optional<std::pair<int, int>> tapPeriodRange (Type type) noexcept;

    // The stored tap position of a table entry within a period range:
    // (entry - shortest) / (longest - shortest), 0 when the range is empty.
    static float tablePosition (int tableEntry, int shortestMs, int longestMs) noexcept;

    // The speed a tapped period stands for in a rate table: the last i below
    // 127 with table[i] > period > table[i + 1] or period == table[i];
    // nothing when none fits. A tap at the fastest entry alone (the tap
    // button's shortest period) leaves the speed where it was.
    static std::optional<int> speedForTappedPeriod (float periodMs, const std::array<int, 128>& table) noexcept;

    // On the product whose speed follows a curve: the blink period for a
    // speed, linear in rate for the chorus and the tremolo, else along a
    // curve that gives the lower speeds more room; 0 when the range is empty.
    static float curveBlinkPeriod (int speed, Type type, int shortestMs, int longestMs) noexcept;

    // ... and back: the speed for a tapped rate, one of eleven steps on the
    // curve (0, 12, 25, ... 127), limited to 0 to 127.
    static int curveSpeedForRate (float hz, Type type, int shortestMs, int longestMs) noexcept;
};
