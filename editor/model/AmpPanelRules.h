#pragma once

#include "device/state/AmpValues.h"
#include "device/state/DeviceModelRecord.h"
#include "device/state/ProductTraits.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// What the amplifier's front panel decides without a screen: which patch
// parameter each knob stands for and how knob positions and device values
// map onto each other (the two voice banks of one product included), which
// controls a product shows, the knobs' value text, the pick of a selector
// entry by the height of a press beside its knob, and where every control
// goes.
class AmpPanelRules
{
public:
    // The knobs, in the order they stand in the row.
    enum Knob { voice, gain, volume, bass, middle, treble, ksh, vxt, resonance, presence, knobCount };

    // The captions above the knobs, in the order of their names list.
    enum Caption { voiceCaption, gainCaption, volumeCaption, equalisationCaption, vxtCaption, captionCount };

    static constexpr int voiceParameter = AmpValue::voice.id;
    static constexpr int vxtValveParameter = AmpValue::vxt.id;
    static constexpr int vxtSwitchParameter = AmpValue::vxtOn.id;

    // Entries of each selector (the voice banks and the valve list hold six).
    static int voiceCount() noexcept;
    static int valveCount() noexcept;

    static int parameterOf (Knob knob) noexcept;
    static int minimumOf (Knob knob) noexcept;   // 1 for the two selectors, else 0
    static int maximumOf (Knob knob) noexcept;   // the entry count for the selectors, else 127
    static bool isSelector (Knob knob) noexcept { return knob == voice || knob == vxt; }

    // The byte a knob position sends: the voice counts from 0 and continues
    // in the second bank while Bank is on; the valve counts from 0.
    static int valueToSend (Knob knob, int position, bool bankOn) noexcept;

    // The knob position a device value shows, limited to the knob's range;
    // a voice shows within its bank.
    static int positionFromDevice (Knob knob, int deviceValue) noexcept;

    // Whether a device voice value lies in the second bank (only on a
    // product that has one).
    static bool bankFromDevice (const ProductTraits& traits, int voiceValue) noexcept;

    // The patch messages a turn of the VXT selector sends, in order: the
    // valve, then the switch on when it was off.
    static std::vector<std::pair<int, int>> vxtSelectorSends (int position, bool switchOn);

    struct Visibility
    {
        std::array<bool, knobCount> knobs {};
        bool bankButton = false;
        bool vxtButton = false;
        bool vxtCaption = false;
    };

    // What the connected product shows; the model's traits are the defaults
    // without an identified model.
    static Visibility visibilityFor (const ProductTraits& traits, const ModelTraits& model) noexcept;

    // Everything shown, as before the connection first announces itself.
    static Visibility allVisible() noexcept;

    // The value popup's text: the value on a scale of 0 to 10, one decimal.
    static juce::String knobValueText (double value);

    // The rotary arc of a selector with `entries` entries, clockwise from
    // twelve o'clock, in radians.
    static std::pair<float, float> selectorArc (int entries) noexcept;

    // The selector value a press at (x, y) in a selector of width x height
    // picks, by its height; nothing when the press was on the knob itself.
    static std::optional<double> pickByHeight (int width, int height, float x, float y, int entries) noexcept;

    struct Layout
    {
        std::array<juce::Rectangle<int>, knobCount> knobs {};      // empty for hidden knobs
        juce::Rectangle<int> bankButton, vxtButton;
        std::array<juce::Rectangle<int>, captionCount> captions {};
    };

    static constexpr int buttonSize = 38;
    static constexpr int captionWidth = 200;
    static constexpr int captionHeight = 34;

    // One centred row of the shown knobs over the panel's bounds, and the
    // buttons and captions placed from the knobs' positions.
    static Layout layout (int width, int height, const std::array<bool, knobCount>& shown);

    // The width a caption's text may take without coming closer than `gap`
    // to the text of a shown caption beside it on its row, each centred
    // text taking at most half the distance between the two centres (a
    // translated GAIN and VOLUME, 75 pixels apart, must not read as one).
    // captionWidth when no shown caption stands beside it.
    static int captionRoom (const Layout& layout, Caption caption, const std::array<bool, captionCount>& shown, int gap) noexcept;
};
