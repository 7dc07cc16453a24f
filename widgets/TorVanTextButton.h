#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Text-button style: a near-black rounded button with a thin outline, red
// while the button's toggle state is on. Keeps the framework's default colour
// scheme for everything it does not set itself. Its button and text colours
// are its own, set once when it is made. Message thread.
class TorVanTextButton : public juce::LookAndFeel_V4
{
public:
    TorVanTextButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    // The framework's caption drawing, except that a caption of several
    // words too wide for one line always wraps: the framework squeezes one
    // that is only a little too wide onto one narrowed line instead, so
    // neighbouring captions of nearly the same length came out unlike.
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanTextButton)
};
