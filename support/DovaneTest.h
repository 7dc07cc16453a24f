#pragma once

#include "device/state/SystemValues.h"
#include "widgets/TorVanKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AmpConnection;

// The factory test screen of the two-channel cabinet simulator: the
// connected device's range, model and version, its current patch, voice and
// channel, reverb and bias readings (shown only, never edited), and a "Test
// Mode" switch that sends the device's test command (0x0E) with the switch's
// state. It follows the connection only while a product with two cabinet
// channels (`cabinetChannels`) is connected. The
// main component keeps it hidden unless its factory flag is set. Message
// thread only.
class DovaneTest : public juce::Component,
                   private juce::Timer,
                   private juce::ChangeListener
{
public:
    static constexpr int timerIntervalMs = 20;
    static constexpr int channelSystemId = SystemValue::cabChannel.id, voiceSystemId = SystemValue::cabVoice.id,
                         biasSystemId = SystemValue::cabBias.id, reverbSystemId = SystemValue::cabReverb.id;

    explicit DovaneTest (AmpConnection& connection);
    ~DovaneTest() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::TextButton& getTestModeButton() noexcept  { return testModeButton; }
    const juce::Slider& getBiasBar() const noexcept   { return biasBar; }
    const juce::Slider& getReverbKnob() const noexcept { return reverbKnob; }
    const juce::Label& getPatchNameLabel() const noexcept { return patchNameLabel; }
    const juce::Label& getVoiceLabel() const noexcept   { return voiceLabel; }
    const juce::Label& getChannelLabel() const noexcept { return channelLabel; }
    const juce::Label& getValue (int index) const noexcept { return values[(size_t) index]; }
    bool isPolling() const noexcept                      { return isTimerRunning(); }

private:
    void timerCallback() override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void showPatchName();
    void showSystemValues();

    AmpConnection& connection;
    TorVanKnob knobStyle;
    juce::Slider biasBar, reverbKnob;
    juce::Label biasCaption;
    juce::TextButton testModeButton { "Test Mode" };
    juce::Label screenTitle;
    std::array<juce::Label, 3> captions, values;
    juce::Label patchCaption, patchNameLabel, voiceLabel, channelLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DovaneTest)
};
