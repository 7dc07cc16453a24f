#pragma once

#include "editor/DeviceBindings.h"
#include "editor/FXPedal.h"
#include "editor/model/TwoKnobPedalRules.h"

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
