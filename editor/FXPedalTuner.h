#pragma once

#include "editor/FXPedal.h"
#include "editor/TunerComponent.h"
#include "widgets/DeviceBindings.h"

class AmpConnection;

// The tuner pedal: the foot switch switches the amplifier's tuner,
// its selector chooses the dial's range, and its dial shows the note and
// deviation the device reports. The on state is the device's (its system
// value, mirrored by the connection): the switch follows it on every change
// of the connection or its system list, and a click the user makes goes to
// the device through the connection. Message thread only.
class FXPedalTuner : public FXPedal
{
public:
    explicit FXPedalTuner (AmpConnection& connection);
    ~FXPedalTuner() override;

    void resized() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    TunerComponent tuner;

    // Turns the device's tuner on or off, only with a model and only when
    // that changes its state; true when it sent.
    bool switchDeviceTuner (bool on);

private:
    void showSwitchState (bool on);
    void followDevice();

    AmpConnection& connection;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXPedalTuner)
};
