#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The drawing style of a pedal's round foot switch: a grey disc with a white
// rim, a white hexagon inside it, and an inner disc filled with the button's
// "on" colour while the switch is on; the hexagon red while the switch takes
// the keys. Only the button's background is drawn
// here; the owner assigns the style to its switch and keeps it alive as long
// as the switch. Message thread only.
class PedalSwitch : public juce::LookAndFeel_V4
{
public:
    static constexpr juce::uint32 discColour = 0xff575556;
    static constexpr juce::uint32 lineColour = 0xffffffff;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The inner disc's inset from the outer disc: 8 pixels while the mouse is
    // over the button, else 7.
    static float innerInset (bool mouseOver) noexcept { return mouseOver ? 8.0f : 7.0f; }

    // The hexagon, one corner at the top, centred in the area, with the
    // corner radius (buttonWidth - 2) / 2 - 2.
    static juce::Path hexagon (juce::Rectangle<float> area, int buttonWidth);
};
