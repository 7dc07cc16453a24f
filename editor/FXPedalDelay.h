#pragma once

#include "editor/FXPedal.h"
#include "editor/model/DelayPedalRules.h"
#include "widgets/DeviceBindings.h"
#include "widgets/TapButton.h"

class AmpConnection;

// The delay pedal: on/off, four delay types, feedback, level and a time knob
// in milliseconds, plus a tap button: tapping sets the time, and it blinks
// at that rate. The time goes to the device as one message holding
// both its patch parameters. Values from the device move the controls
// without notification, so nothing the device reports is sent back. Message
// thread only; its tap button blinks while it is shown.
class FXPedalDelay : public FXPedal,
                     public juce::Slider::Listener
{
public:
    explicit FXPedalDelay (AmpConnection& connection, TapButton::Clock tapClock = {});
    ~FXPedalDelay() override;

    void resized() override;
    void setKnobPopupsEnabled (bool show) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    // True while the tap button's blink timer runs.
    bool isBlinking() const noexcept { return tapButton.isBlinking(); }

    juce::Slider feedbackKnob, levelKnob, timeKnob;
    TapButton tapButton;

private:
    bool identified() const;
    void followConnection();
    void followSettings();

    AmpConnection& connection;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXPedalDelay)
};
