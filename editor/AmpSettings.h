#pragma once

#include "editor/TorvanBias.h"
#include "editor/model/AmpSettingsRules.h"
#include "widgets/AnimatedToggleButton.h"
#include "widgets/ButtonWithIcon.h"
#include "widgets/DeviceBindings.h"
#include "widgets/TorVanKnob.h"

#include <array>

class AmpConnection;

// The connected device's system settings on the side panel: noise gate,
// audio mode, MIDI channel, footcontroller modes and patches, stereo
// widening, noise reduction, routings, speaker mute, reamping, the effects
// loop, the line-out level and its save, the bias readout. It shows only what the
// connected product has (AmpSettingsRules), sends every change at once as a
// system parameter (the audio mode in its own message), and shows every
// system value the device reports without sending anything back. It owns
// its controls, the line-out knob's style and the bias panel, and opens the
// footcontroller and manual-mode dialogs (AmpSettingsDialogs.cpp).
//
// Its only timer serves the save confirmation and runs only while one is
// pending. Message thread.
class AmpSettings : public juce::Component,
                    public juce::ComboBox::Listener,
                    public juce::Button::Listener,
                    public juce::ChangeListener,
                    public juce::Slider::Listener,
                    private juce::Timer
{
public:
    explicit AmpSettings (AmpConnection& connection);
    ~AmpSettings() override;

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    // Every change message of the broadcasters the bindings name (the
    // connection, its lists) comes here and is handed on to them.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { bindings.handleChange (source); }
    void visibilityChanged() override;
    void resized() override;
    void paint (juce::Graphics&) override {}

    // The manual-mode dialog: stores the current tone settings and the noise
    // gate switch per voice as the device's manual-mode settings.
    static void launchManualSettingsAlert (AmpConnection& connection);

    // What the manual-mode dialog's Save does: fills the global block with
    // the current sound and the gate switches and sends it. Sends nothing
    // without an identified model. Returns whether it sent.
    static bool saveManualSettings (AmpConnection& connection, const std::array<bool, 6>& gates);

    // The bias window; returns when it is closed.
    void requestBiasInfo();
    void showFootControllerInfo();

    bool isSaveConfirmationPending() const { return isTimerRunning(); }

    juce::Label titleLabel, noiseGateLabel, audioModeLabel, midiChannelLabel, footControllerModeLabel,
                patchOneLabel, patchTwoLabel;
    juce::ComboBox noiseGateBox, audioModeBox, midiChannelBox, footControllerModeBox, footSwitchModeBox,
                   patchOneBox, patchTwoBox;
    juce::ShapeButton footInfoButton;
    juce::TextButton footSettingsButton, requestBiasButton;
    AnimatedToggleButton broadfieldStereoToggle, noiseReductionToggle, lineInEmulatedToggle, lineInPowerAmpToggle,
                         usbInEmulatedToggle, usbInPowerAmpToggle, speakerMuteToggle, reampingToggle, effectsLoopToggle;
    ButtonWithIcon saveButton;
    juce::Slider lineOutKnob;
    TorvanBias bias;

private:
    void timerCallback() override;

    bool identified() const;
    ModelTraits modelTraits() const;      // of the connected model
    AmpSettingsRules::Visibility currentVisibility() const;
    void connectionChanged();
    void bindDeviceValues();
    void deviceAnswered();
    void applyRoutingInterlock();
    void refillPatchPickers();
    void applyPickerExclusion();
    void updatePickerVisibility();
    void save();
    void send (int id, int value);
    void launchTesselVK21Settings();

    std::vector<juce::Component*> children();

    AmpConnection& connection;
    TorVanKnob lineOutStyle;
    // A save was sent and its confirmation not yet shown; any change of the
    // connection cancels it.
    bool confirmationDue = false;
    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmpSettings)
};
