#pragma once

#include "device/state/AmpValues.h"
#include "device/state/ProductTraits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

// What the effects row decides without a screen: which pedals show for the
// connected product and voice, and where the shown pedals go in one centred
// row. The order never changes: tuner, noise gate, modulation, delay,
// reverb, distortion. Reverb and distortion use the same parameters:
// exactly one of them shows.
class EffectsRowRules
{
public:
    enum class Pedal { tuner, noiseGate, modulation, delay, reverb, distortion };
    static constexpr int pedalCount = 6;

    static constexpr int pedalWidth = 160;
    static constexpr int pedalHeight = 375;
    static constexpr int pedalMargin = 6;   // on the left and on the right

    // The patch parameter holding the amplifier's voice.
    static constexpr int voiceParameter = AmpValue::voice.id;

    // The bass voices: the product has them and the voice value reaches the
    // first of them.
    static bool isBassVoice (const ProductTraits& traits, int voiceValue) noexcept;

    // Which pedals show, in row order, while a bass voice plays or not.
    static std::array<bool, pedalCount> shownPedals (const ProductTraits& traits, bool bassVoice) noexcept;

    // The places of `count` shown pedals in a row of the given size: centred,
    // each 160 x 375 with 6 pixels on either side, shrunk alike when the row
    // is narrower than they need.
    static std::vector<juce::Rectangle<int>> pedalBounds (int count, int width, int height);
};
