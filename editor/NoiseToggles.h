#pragma once

#include "widgets/AnimatedToggleButton.h"

#include <array>

// The manual-mode dialog's panel: one noise gate switch per voice, showing
// what the global block holds, in two columns (voices 1 to 3 on the right,
// 4 to 6 on the left, from the bottom up). It sends nothing itself: the
// dialog reads the switches when the user saves, and hands it each block
// the device reports while it is open. Lives only while its dialog runs.
// Message thread.
class NoiseToggles : public juce::Component
{
public:
    static constexpr int panelWidth = 300, panelHeight = 80, toggleWidth = 140, toggleHeight = 18;

    // gatesOn: the switches' states, voice 1 first.
    explicit NoiseToggles (const std::array<bool, 6>& gatesOn);

    void resized() override;

    std::array<bool, 6> states() const;

    // The device reported its block again: each switch whose state the
    // device changed since it last said shows the device's; the others keep
    // what the user set.
    void followDevice (const std::array<bool, 6>& gatesOn);

    std::array<AnimatedToggleButton, 6> toggles;

private:
    std::array<bool, 6> deviceGates;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoiseToggles)
};
