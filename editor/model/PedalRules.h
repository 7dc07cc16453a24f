#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// What every effect pedal decides without a screen: where its title, type
// selector, body, foot switch and icon go for a given size, how a type name
// is broken over lines, the knobs' ranges and value text, where the knobs and
// the tap button of the tempo pedals sit, and which list position a type
// value from the device stands for.
class PedalRules
{
public:
    static constexpr int titleHeight = 34;
    static constexpr int titleWidth = 150;
    static constexpr int selectorWidth = 140;
    static constexpr int selectorHeight = 30;
    static constexpr int switchSize = 38;
    static constexpr int knobWidth = 80;
    static constexpr int knobHeight = 85;
    // From one knob's centre to its neighbour's; the knobs are wider, so a
    // knob's name takes this less a gap that keeps two names apart.
    static constexpr int knobSpacing = 64;
    static constexpr int knobNameWidth = knobSpacing - 8;
    static constexpr float cornerSize = 10.0f;

    struct Layout
    {
        juce::Rectangle<int> title;
        juce::Rectangle<int> selectorStrip;          // the selector is centred in it
        juce::Rectangle<float> body;                 // the body outline's rectangle
        juce::Rectangle<float> inner;                // the dashed inner outline's rectangle
        juce::Point<float> typeNameAnchor;           // top centre of the type name
        juce::Point<int> footSwitchCentre;
        juce::Rectangle<float> iconBox;
    };

    // The pedal's layout for a width and height; everything empty when
    // either is 0. While the tap button shows the foot switch moves 40
    // pixels left to make room for it.
    static Layout layout (int width, int height, bool tapShown) noexcept;

    // The type name as drawn on the body: every hyphen starts a new line.
    static juce::String typeNameLines (const juce::String& typeText);

    // The width of the box the type name is fitted into: three quarters of
    // the pedal's width.
    static float typeNameWidth (int pedalWidth) noexcept { return 0.75f * (float) pedalWidth; }

    // A knob's range: 0 to 31 when short, else 0 to 127.
    static int knobMaximum (bool shortRange) noexcept { return shortRange ? 31 : 127; }

    // A knob's value text: the value on a scale of 0 to 10, one decimal.
    static juce::String knobValueText (double value, bool shortRange);

    // The list position a type value from the device selects; nothing when
    // the value lies outside a list of `count` entries.
    static std::optional<int> typePosition (int deviceValue, int count) noexcept;

    // The tempo pedals' places, as centres: the tap button beside the foot
    // switch, and four knobs in two rows (upper left and right, lower left
    // and right). The delay's time knob sits in the lower middle.
    enum class KnobPlace { upperLeft, upperRight, lowerLeft, lowerRight, lowerMiddle };
    static juce::Point<int> tapButtonCentre (const Layout& layout) noexcept;
    static juce::Point<int> knobCentre (KnobPlace place, int width, int height) noexcept;
};
