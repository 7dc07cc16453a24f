#pragma once

#include "device/state/ProductTraits.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>

// What the delay pedal decides without a screen: its patch parameters, its
// types, how its time in milliseconds is split over two patch parameters and
// joined again, the time range of a product, and the blink rate of its tap
// button for a time.
class DelayPedalRules
{
public:
    static constexpr int switchParameter = 16;
    static constexpr int typeParameter = 23;
    static constexpr int feedbackParameter = 24;
    static constexpr int levelParameter = 26;
    static constexpr int timeLowParameter = 27;    // the time's low eight bits
    static constexpr int timeHighParameter = 28;   // the time's next four bits

    static constexpr juce::uint32 accentColour = 0xfff7a600;
    static constexpr int shortestTimeMs = 100;

    // The types in device order (value i is entry i), untranslated.
    static const juce::StringArray& typeNames();

    // (low byte, high byte) of a time: t AND 0xFF and (t >> 8) AND 0x0F.
    static std::pair<int, int> timeBytes (int timeMs) noexcept;

    // The time the device's two bytes stand for: high * 256 + low.
    static int timeFromBytes (int low, int high) noexcept;

    // The longest time of the connected product, or of any product while no
    // model is identified.
    static int longestTimeMs (const ProductTraits& traits, bool identified) noexcept;

    // 1000 / time in hertz; 0 for a time of 0 or less.
    static float tapRateFor (int timeMs) noexcept;

    // The time a tapped rate stands for, 1000 / rate in single precision;
    // nothing to set for a rate of 0 or less.
    static std::optional<float> timeForTapRate (float hz) noexcept;
};
