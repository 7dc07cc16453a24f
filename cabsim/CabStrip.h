#pragma once

#include "cabsim/TorVanChannelStrip.h"

// The mixer strip of one cabinet channel: the base strip's level, solo and
// mute, the Cab and Mic icon buttons that show and hide the channel's
// selection windows, and, on the two-channel product only, the EQ button and
// the pan control. Level, pan, solo and mute travel as single cabinet values
// (3/31, 4/32, 5/33, 6/34 for channels 1/2).
//
// The Cab and Mic icons are grey while the channel's cabinet is "DI", the EQ
// icon while the channel's equaliser is bypassed; the Cab and Mic buttons
// follow their windows' visibility at each system-list change message.
// Message thread only.
class CabStrip : public TorVanChannelStrip
{
public:
    // title: the view's translated "Cab One" / "Cab Two" in capitals.
    CabStrip (AmpConnection& connection, const juce::String& title, int channel, bool twoChannelLayout);
    ~CabStrip() override;

    bool isEqButtonOn() const { return eqButton.getToggleState(); }

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void resized() override;
    void paint (juce::Graphics&) override;

    // The title a Cab press gives the channel's cabinet window.
    juce::String cabinetWindowTitle() const;

    juce::ShapeButton cabButton { "Cab", juce::Colours::white, juce::Colour (0xff575556), juce::Colours::white };
    juce::ShapeButton micButton { "Mic", juce::Colours::white, juce::Colour (0xff575556), juce::Colours::white };
    juce::ShapeButton eqButton { "EQ", juce::Colour (0xff575556), juce::Colours::white, juce::Colour (0xff575556) };
    juce::Slider panSlider;

    const int channel;
    const int cabParamId, eqBypassParamId;
    const bool twoChannelLayout;

private:
    void updateIconColours();
    void updateEqColours();
    // The channel's level, pan, solo and mute as the connection holds them.
    void followSettings();
    void followConnection();
    juce::Point<int> windowTopLeft();

    const juce::String stripTitle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CabStrip)
};
