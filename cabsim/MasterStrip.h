#pragma once

#include "cabsim/TorVanChannelStrip.h"

// The master strip of the cabinet-simulator views: the output level (a curve
// from -INF to +6 dB), a mute and the EQ button that opens the master
// equaliser. The mute has no value of its own on the device: muting sends
// level 0 (id 65), unmuting the fader position again, and moving the fader
// while muted unmutes. The EQ icon is grey while the master equaliser is
// bypassed (id 80 on the one-channel pedal, 74 otherwise). Message thread.
class MasterStrip : public TorVanChannelStrip
{
public:
    MasterStrip (AmpConnection& connection, const juce::String& title);
    ~MasterStrip() override;

    bool isEqButtonOn() const { return eqButton.getToggleState(); }

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::ShapeButton eqButton { "EQ", juce::Colours::white, juce::Colour (0xffe35069), juce::Colour (0xffe35069) };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterStrip)
};
