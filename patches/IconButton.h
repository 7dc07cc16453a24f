#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A round button that shows an icon outline: a disc in its colour (darker
// while hovered and pressed, faint while disabled) with the icon on it. The
// outline is rendered once into an image and only that image is drawn while
// painting; it is rendered again when the look-and-feel changes. The patch
// library's sections use it as their add button. Message thread.
class IconButton : public juce::Button
{
public:
    static constexpr int iconImageSize = 250;
    static constexpr juce::uint32 iconInk = 0xff231f20;

    IconButton (const juce::String& name, const juce::Path& iconOutline);

    // Sets the disc's colour and keeps it across look-and-feel changes.
    void setDiscColour (juce::Colour newColour);

    void lookAndFeelChanged() override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    // What a state draws: the area of the disc, its colour and the opacity
    // of disc and icon.
    struct Look
    {
        juce::Rectangle<int> area;
        juce::Colour fill;
        float opacity = 1.0f;
    };
    static Look lookFor (int width, int height, juce::Colour colour, bool enabled, bool highlighted, bool down);

    const juce::Image& getIconImage() const noexcept { return iconImage; }

    juce::Path icon;
    juce::Colour colour { 0xffffffff };
    bool colourSet = false;
    int margin = 2;

private:
    void renderIcon();

    juce::Image iconImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
