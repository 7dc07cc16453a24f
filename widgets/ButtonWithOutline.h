#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A round button style: a coloured ring (the button's on or off colour)
// between two white outlines around a near-black face, with the caption in
// white, and a red ring around it while it takes the keys (Tab). Keeps the
// framework's default colour scheme otherwise.
class ButtonWithOutline : public juce::LookAndFeel_V4
{
public:
    ButtonWithOutline() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;

    // The caption's font height: 9, or 7 while pressed; 2 more for captions
    // of fewer than four characters.
    static float captionHeight (const juce::String& caption, bool down) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonWithOutline)
};
