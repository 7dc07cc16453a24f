#pragma once

#include "widgets/ButtonWithOutline.h"
#include "widgets/DeviceBindings.h"
#include "widgets/RandomWrapper.h"
#include "widgets/TorVanMarkerKnob.h"
#include "widgets/VoiceSelectKnob.h"
#include "editor/model/AmpPanelRules.h"

#include <array>

// The amplifier's front panel: one row of knobs (voice, gain, volume, the
// tone stack, KSH, the VXT valve selector, resonance and presence), the Bank
// and VXT buttons and the captions above them. A turn or click goes to the
// device at once as one patch parameter; values the device reports arrive
// through the patch list's change message and move the controls without
// notification, so nothing is echoed. Until the device has reported the
// sound it plays on the link open now, the panel shows none. Which controls
// show follows the connected product.
class AmpPanel : public RandomWrapper,
                 public juce::Slider::Listener,
                 public juce::Button::Listener
{
public:
    explicit AmpPanel (AmpConnection& connection);
    ~AmpPanel() override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // Sets the Bank button without notification and shows the voice bank it
    // selects on the Voice knob.
    void setBankState (bool on);

    // Value popups of the knobs while dragging and on hover; never on the
    // two selectors.
    void setKnobPopupsEnabled (bool show);

    // The random button's action: new amplifier values, sent as one patch.
    void randomise();

    using Knob = AmpPanelRules::Knob;
    juce::Slider& knob (Knob k) { return knobs[(size_t) k]; }
    juce::Label& caption (AmpPanelRules::Caption c) { return captions[(size_t) c]; }

    juce::TextButton bankButton, vxtButton;

private:
    bool identified() const;
    void applyVisibility (const AmpPanelRules::Visibility& visibility);
    // Hands the connected product's variant to the selector styles. The
    // panel only shows once a model is identified, long after start-up, so
    // it never asks for the starting-up form.
    void handVariantToSelectors (bool identified);
    void followConnection();
    // The panel as built, showing no sound: every knob at its start, the
    // VXT switch off, the bank the product starts with.
    void showNoSound();
    void showKnobFromDevice (Knob knob, unsigned char value);
    void logShownValues();
    void sendPatchParameter (int id, int value);

    std::array<juce::Slider, AmpPanelRules::knobCount> knobs;
    std::array<juce::Label, AmpPanelRules::captionCount> captions;
    VoiceSelectKnob firstBankStyle, secondBankStyle, valveStyle;
    TorVanMarkerKnob knobStyle;
    ButtonWithOutline buttonStyle;
    bool shownValuesMoved = false;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmpPanel)
};
