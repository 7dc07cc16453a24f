#pragma once

#include "editor/FXPedal.h"
#include "editor/model/TwoKnobPedalRules.h"
#include "widgets/DeviceBindings.h"

class AmpConnection;

// One of the three small pedals of the effects row (noise gate, reverb,
// distortion): a foot switch, two knobs and, on the reverb and the
// distortion, a type selector, each bound to its patch parameter. What the
// user changes goes to the device; values from the device move the controls
// without notification, so nothing the device reports is sent back. The
// noise gate has no types: its hidden selector carries its name, which the
// body shows as the type name. Message thread only.
class FXPedalTwoKnob : public FXPedal,
                       public juce::Slider::Listener
{
public:
    using Kind = TwoKnobPedalRules::Kind;

    FXPedalTwoKnob (AmpConnection& connection, Kind kind);
    ~FXPedalTwoKnob() override;

    void resized() override;
    void setKnobPopupsEnabled (bool show) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    Kind getKind() const noexcept { return kind; }

    juce::Slider firstKnob, secondKnob;

private:
    AmpConnection& connection;
    const Kind kind;
    const TwoKnobPedalRules::Definition& definition;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXPedalTwoKnob)
};

// The three pedals by name. They differ only in the values of their
// definition (TwoKnobPedalRules), so each is the two-knob pedal built with
// its own.

// Shown only on the product that has a noise gate: "Sens." and "Amount"
// (AmpValue::gateAmount and gateSensibility), switched by gateOn; no types.
class FXPedalNoiseGate : public FXPedalTwoKnob
{
public:
    explicit FXPedalNoiseGate (AmpConnection& connection) : FXPedalTwoKnob (connection, Kind::noiseGate) {}
};

// Room, Hall, Spring or Plate (AmpValue::reverbType) with "Size" and
// "Level" (reverbAdjust1, reverbLevel), switched by reverbOn.
class FXPedalReverb : public FXPedalTwoKnob
{
public:
    explicit FXPedalReverb (AmpConnection& connection) : FXPedalTwoKnob (connection, Kind::reverb) {}
};

// In the reverb's place while a bass voice plays: the reverb's values read
// as Drive, Distortion, Modern or Fuzz with "Blend" and "Gain".
class FXPedalDistortion : public FXPedalTwoKnob
{
public:
    explicit FXPedalDistortion (AmpConnection& connection) : FXPedalTwoKnob (connection, Kind::distortion) {}
};
