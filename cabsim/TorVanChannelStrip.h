#pragma once

#include "cabsim/TorVanComponent.h"
#include "cabsim/model/ChannelStripLayout.h"
#include "widgets/DeviceBindings.h"

class AmpConnection;

// The vertical mixer strip that the cabinet, room and master strips share.
// It owns the level fader with its right-click menu ("Set Value", "Zero
// Fader"), the solo button (not on the master strip) and the mute button,
// and divides itself: controls on top, the fader area underneath.
// The proportions follow the connected product: compact on the one-channel
// pedal, full otherwise (and while nothing is connected). What a fader, solo
// or mute change sends is the derived strip's business.
//
// Derived strips bind their controls to the cabinet list through the shared
// bindings; the base follows the connection. Message thread only.
class TorVanChannelStrip : public TorVanComponent
{
public:
    TorVanChannelStrip (AmpConnection& connection, bool isMasterStrip);
    ~TorVanChannelStrip() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void showSliderMenu (juce::Slider& slider, int screenX, int screenY) override;

    // What "Zero Fader" does: the 0 dB position of the strip's scale, with
    // an asynchronous notification (so the derived strip sends it).
    void zeroFader();
    // What "Set Value" does: opens the fader's value box for typing.
    void editFaderValue();

    bool isFullSize() const noexcept { return fullSize; }
    const ChannelStripLayout::Base& getBaseLayout() const noexcept { return layout; }

    juce::Slider fader;
    juce::TextButton soloButton { "S" };
    juce::TextButton muteButton { "M" };

    const bool isMasterStrip;

protected:
    AmpConnection& connection;
    ChannelStripLayout::Base layout;
    bool fullSize = true;
    // Registered by the base first, so its handling of a message comes
    // before the derived strip's.
    DeviceBindings bindings;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanChannelStrip)
};
