#pragma once

#include "editor/model/OrlanBoardRules.h"
#include "widgets/AnimatedToggleButton.h"
#include "widgets/TorVanKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AmpConnection;

// The whole editor of the board: its picture with ten level knobs and
// fourteen switches over it (four USB IN, three lower BALANCED, three left
// and three right BALANCED that move in pairs, and TO ALL). Each change is
// sent straight away as a single patch parameter; nothing is read back, so the
// controls hold the only copy of the board's settings, and each showing of
// the view resets them (a control that changes sends its reset value).
// Owns its controls and their knob style. Message thread only.
class OrlanComponent : public juce::Component,
                       public juce::Slider::Listener,
                       public juce::Button::Listener
{
public:
    // showValuePopups: a knob shows its level while dragged and on hover
    // (the program does so only while it writes a log).
    OrlanComponent (AmpConnection& connection, bool showValuePopups);
    ~OrlanComponent() override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void visibilityChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override;

    using Rules = OrlanBoardRules;

    static constexpr int popupHideMs = 2000;

private:
    // Declared before the controls so it outlives them.
    TorVanKnob knobStyle;

public:
    std::array<juce::Slider, Rules::knobCount> levelKnobs;
    std::array<AnimatedToggleButton, Rules::usbInCount> usbInToggles;
    std::array<AnimatedToggleButton, Rules::lowerBalancedCount> balancedLowerToggles;
    std::array<AnimatedToggleButton, Rules::pairCount> balancedLeftToggles, balancedRightToggles;
    AnimatedToggleButton toAllToggle;

private:
    void setUpToggle (AnimatedToggleButton& toggle, const juce::String& text, int width);
    void send (int parameter, int value);

    AmpConnection& connection;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrlanComponent)
};
