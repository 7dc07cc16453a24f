#pragma once

#include "cabsim/TorVanComponent.h"
#include "cabsim/model/EqualiserModel.h"
#include "widgets/DeviceBindings.h"

#include <array>

class AmpConnection;

// The cabinet simulators' equaliser: four gain faders, low and high cut
// (a switch and a frequency knob apiece), bypass, a menu of named presets
// and a cross that dismisses it. A single section serves three equalisers,
// one at a time, the view choosing through
// setChannel (1 cabinet channel one, 2 channel two, 3 master, 0 none).
//
// Every user change goes to the device at once as one cabinet parameter
// (AmpConnection::setCabParameter); none starts a filter upload, the device
// does the filtering. What the device or a loaded patch changes comes back
// through the cabinet list's change message and is shown without
// notification, so nothing is echoed.
//
// Owns its controls, their knob styles and the preset chosen last on each
// channel (forgotten when the patch list changes while that channel shows).
// Listens to the connection, its cabinet, system and patch lists; every
// message is ignored until a model is identified. Message thread only.
class TorVanEQ : public TorVanComponent
{
public:
    explicit TorVanEQ (AmpConnection& connection);
    ~TorVanEQ() override;

    // Chooses the equaliser and its title. The controls show its values
    // after the cabinet list's next change message, not before.
    void setChannel (int newChannel);
    int getChannel() const noexcept { return channel; }

    // The dismiss cross stays on after a click until the view, told through
    // the system list's change message, closes the section and resets it.
    bool isDismissOn() const noexcept { return dismissButton.getToggleState(); }
    void resetDismiss();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    // Opens the slider's menu (see buildSliderMenu) at a screen position.
    void showSliderMenu (juce::Slider& slider, int screenX, int screenY) override;

    // Fills the section's menu for one of its sliders: "Set Value" (opens
    // the value box, where the slider has one), "Zero Fader" (raw 127, also
    // on a knob) and "Zero All EQ Faders" (the four bands). The values are
    // set with an asynchronous notification and then sent as a user's move.
    const juce::PopupMenu& buildSliderMenu (juce::Slider& slider);

    // The preset chosen last on a channel (its item id, 0 for none).
    int rememberedPreset (int forChannel) const noexcept;
    const EqualiserModel::EqPreset& getCurrentPreset() const noexcept { return currentPreset; }

    static constexpr juce::uint32 backgroundColour = 0xff231f20;
    static constexpr juce::uint32 crossColour = 0xffffffff;
    static constexpr juce::uint32 crossPressedColour = 0xffd80a2e;

private:
    // The styles come first so that they outlive the sliders that use them.
    TorVanKnob lowCutKnobStyle { false, {}, {}, false, false, false };
    TorVanKnob highCutKnobStyle { false, {}, {}, false, true, false };

public:
    // Children in z-order after the title (the faders and knobs, then bypass,
    // the two cut switches, dismiss and the preset menu), public for tests;
    // the views themselves use the operations above.
    juce::ShapeButton dismissButton { "dismissButton", juce::Colour (crossColour), juce::Colour (crossColour),
                                      juce::Colour (crossPressedColour) };
    juce::ComboBox presetBox;
    std::array<juce::Slider, 4> bandFaders;   // Low, Low Mids, High Mids, High
    std::array<juce::Slider, 2> cutKnobs;     // Low Cut, High Cut
    juce::TextButton bypassButton, lowCutButton, highCutButton;

private:
    using Control = EqualiserModel::Control;

    std::optional<int> idOf (Control control) const;
    std::optional<Control> controlOf (const juce::Slider*) const;
    juce::Slider* sliderOf (juce::Component*);
    bool isModelIdentified() const;
    void send (Control control, int value);
    void applyBypass (bool bypassed);
    void enableCutKnobs();
    void readChannelValues();
    void applyPreset();

    AmpConnection& connection;
    EqualiserModel::EqPreset currentPreset;
    std::array<int, 4> presetMemory {};
    int channel = EqualiserModel::noChannel;
    juce::StringArray titles;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanEQ)
};
