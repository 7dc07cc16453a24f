#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text button with a white vector icon in a square at its left edge, 8
// pixels in from the top, left and bottom.
class ButtonWithIcon : public juce::TextButton
{
public:
    ButtonWithIcon (const juce::Path& icon, const juce::String& text);

    void resized() override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The icon as fitted by the last resize.
    const juce::Path& getIcon() const noexcept  { return icon; }

private:
    // The icon as given, and the copy fitted to the current size. Fitting
    // always starts from the original: a button once shrunk below 16 pixels
    // would otherwise flatten its icon for good.
    juce::Path originalIcon;
    juce::Path icon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonWithIcon)
};
