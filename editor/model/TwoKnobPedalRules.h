#pragma once

#include <juce_core/juce_core.h>

// What the three small pedals of the effects row decide without a screen:
// for the noise gate, the reverb and the distortion, the name, the types, the
// patch parameters of the foot switch, type selector and two knobs, the knobs'
// names and ranges, and the accent colour. The reverb and the distortion edit
// the same parameters; which effect the device has decides what they
// mean.
class TwoKnobPedalRules
{
public:
    enum class Kind { noiseGate, reverb, distortion };

    struct Knob
    {
        juce::String name;        // untranslated
        bool shortRange = false;  // 0 to 31, else 0 to 127
        int parameter = 0;
    };

    struct Definition
    {
        juce::String name;              // untranslated
        juce::StringArray types;        // untranslated, in device order; empty: no selector
        int typeParameter = -1;         // -1 without a selector
        int switchParameter = 0;
        Knob first, second;
        juce::uint32 accentColour = 0;
    };

    static const Definition& definitionOf (Kind kind);
};
