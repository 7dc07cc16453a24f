#pragma once

#include "widgets/DeviceBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AmpConnection;

// The five-button footcontroller's panel in its settings dialog: the
// footcontroller picture with an explanation, and four boxes choosing the
// four switches' functions. The boxes show what the device holds and follow
// its reports while the dialog is open. Every choice goes to the device at
// once, packed two switches to a system parameter (FootSwitchPacking), the
// other switch of the pair as the device holds it; without an identified
// model nothing is sent. Lives only while its dialog runs. Message thread.
class FootSettings : public juce::Component,
                     public juce::ComboBox::Listener
{
public:
    static constexpr int panelWidth = 720, panelHeight = 300, boxWidth = 150, boxHeight = 30;

    explicit FootSettings (AmpConnection& connection);
    ~FootSettings() override;

    void comboBoxChanged (juce::ComboBox*) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::ComboBox switchBox1, switchBox2, switchBox3, switchBox4;

private:
    AmpConnection& connection;
    juce::Image picture;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FootSettings)
};
