#pragma once

#include "base/VersionNumber.h"
#include "device/state/DeviceModelRecord.h"
#include "device/state/ProductTraits.h"
#include "device/state/SystemValues.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The device settings page's decisions without a screen: which controls the
// connected product shows, the line-out level's decibel texts, the stereo
// widening values, the routing interlock and the page's column layout.
// Plain functions; any thread.
class AmpSettingsRules
{
public:
    // System parameter ids the page reads and writes.
    enum SystemId
    {
        lineOutId = SystemValue::lineOut.id, midiChannelId = SystemValue::midiChannel.id,
        effectsLoopId = SystemValue::effectsLoop.id, lineInEmulatedId = SystemValue::lineInEmulated.id,
        usbInEmulatedId = SystemValue::usbInEmulated.id, usbInPowerAmpId = SystemValue::usbInPowerAmp.id,
        noiseGateId = SystemValue::noiseGate.id, lineInPowerAmpId = SystemValue::lineInPowerAmp.id,
        footModeId = SystemValue::footMode.id, patchOneId = SystemValue::footSwitchesOne.id,
        patchTwoId = SystemValue::footSwitchesTwo.id, stereoFirstId = SystemValue::stereoFirst.id,
        stereoSecondId = SystemValue::stereoSecond.id, stereoThirdId = SystemValue::stereoThird.id,
        speakerMuteId = SystemValue::speakerMute.id
    };

    // Audio modes as the 0x0F message carries them.
    enum AudioMode { stereoEmulated = 0, monoEmulated = 1, reampingMode = 2 };

    struct Visibility
    {
        bool title = false;
        bool noiseGate = false;           // label and box
        bool requestBias = false;
        bool lineOut = false;             // knob and save button
        bool audioMode = false;           // label and box
        bool routings = false;            // the four routings and noise reduction
        bool midiAndLoop = false;         // MIDI label and box, effects loop
        bool reamping = false;
        bool footDefault = false;         // speaker mute, info, pickers, footcontroller mode box
        bool footSwitchModes = false;     // footswitch mode box and the five-button settings
        bool footModeLabel = false;
        bool stereoWidening = false;
        bool titleRow = false;            // the title's row is reserved
        bool biasBlock = false;           // the line-out and bias block at the bottom
    };

    // Nothing shows without an identified model.
    static Visibility visibility (bool identified, const ProductTraits& traits, const ModelTraits& model,
                                  const std::optional<VersionNumber>& firmware) noexcept;

    // The line-out level is offered from firmware 1.2.0 on, compared in order.
    static bool isLineOutSupported (const ProductTraits& traits, const std::optional<VersionNumber>& firmware) noexcept;

    // The routing interlock of the models that have it: with the effects
    // loop on, the line-in routings and USB to the emulated output are
    // disabled.
    static bool hasRoutingInterlock (const ProductTraits& traits, const ModelTraits& model) noexcept;

    // Line-out level 0 ... 255 against -20 ... +10 dB; 170 is 0 dB.
    static constexpr double lineOutMinimum = 0.0, lineOutMaximum = 255.0, lineOutMidPoint = 170.0, lineOutInitial = 127.0;
    static juce::String lineOutText (double value);
    static double lineOutValue (const juce::String& text);

    // Stereo widening: sent 100 on, 25 off; shown on from 64.
    static constexpr int stereoOn = 100, stereoOff = 25, stereoShownOnFrom = 64;

    struct Layout
    {
        juce::Rectangle<int> title, noiseGateLabel, noiseGateBox, midiLabel, midiBox, audioModeLabel, audioModeBox;
        juce::Rectangle<int> stereo, reamping, speakerMute, noiseReduction, effectsLoop;
        juce::Rectangle<int> lineInEmulated, lineInPowerAmp, usbInEmulated, usbInPowerAmp;
        juce::Rectangle<int> footModeLabel, footModeBox, footInfo, patchOneLabel, patchTwoLabel, patchOneBox, patchTwoBox;
        juce::Rectangle<int> footSwitchBox, footSettings;
        juce::Rectangle<int> saveButton, lineOutKnob, requestBias;
    };

    static Layout layout (int width, int height, const Visibility& shown) noexcept;
};
