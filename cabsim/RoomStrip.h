#pragma once

#include "cabsim/TorVanChannelStrip.h"

// The room strip of the cabinet-simulator views: the simulated room (id 56,
// which changes the filters, so a choice is followed by one coefficient
// upload), its level (57), solo (58) and mute (59), and the stereo width
// (60). Nothing is sent while no model is identified. The room names are
// translated, the stereo modes stay English. Message thread only.
class RoomStrip : public TorVanChannelStrip
{
public:
    RoomStrip (AmpConnection& connection, const juce::String& title);
    ~RoomStrip() override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void resized() override;

    juce::ComboBox roomSelector, widthSelector;

private:
    void selectWidthFromList (juce::NotificationType);
    // The room, level, solo, mute and width as the connection holds them.

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoomStrip)
};
