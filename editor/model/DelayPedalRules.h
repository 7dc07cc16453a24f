#pragma once

#include "device/state/AmpValues.h"
#include "device/state/ProductTraits.h"

#include <juce_core/juce_core.h>

#include <optional>

// What the delay pedal decides without a screen: the patch parameters its
// controls edit (rows of AmpValues.h), its types, the time its two bytes
// stand for, the time range of a product, and the blink rate of its tap
// button for a time.
class DelayPedalRules
{
public:
    static constexpr int switchParameter = AmpValue::delayOn.id;
    static constexpr int typeParameter = AmpValue::delayType.id;
    static constexpr int feedbackParameter = AmpValue::delayAdjust1.id;
    static constexpr int levelParameter = AmpValue::delayLevel.id;
    static constexpr int timeLowParameter = AmpValue::delayTime.low.id;
    static constexpr int timeHighParameter = AmpValue::delayTime.high.id;

    static constexpr juce::uint32 accentColour = 0xfff7a600;
    static constexpr int shortestTimeMs = 100;

    // The types in device order (value i is entry i), untranslated.
    static const juce::StringArray& typeNames();

    // The time the device's two bytes stand for (AmpValue::delayTime.join):
    // high * 256 + low; the knob holds a time past its end at its end.
    static constexpr int timeFromBytes (int low, int high) noexcept { return AmpValue::delayTime.join (low, high); }

    // The longest time of the connected product, or of any product while no
    // model is identified.
    static int longestTimeMs (const ProductTraits& traits, bool identified) noexcept;

    // 1000 / time in hertz; 0 for a time of 0 or less.
    static float tapRateFor (int timeMs) noexcept;

    // The time a tapped rate stands for, 1000 / rate in single precision;
    // nothing to set for a rate of 0 or less.
    static std::optional<float> timeForTapRate (float hz) noexcept;
};
