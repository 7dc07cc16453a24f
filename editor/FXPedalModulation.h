#pragma once

#include "editor/FXPedal.h"
#include "editor/model/ModulationPedalRules.h"
#include "widgets/AnimatedToggleButton.h"
#include "widgets/DeviceBindings.h"
#include "widgets/TapButton.h"

class AmpConnection;

// The modulation pedal: on/off, four effects whose names follow the connected
// product (and on one product its bass voices), up to three effect knobs and a
// speed knob whose names and visibility follow the effect, a harmonic toggle
// for one product's tremolo, and a tap button that sets the speed by tapping
// and blinks at the modulation's rate. Values from the device move the
// controls without notification, so nothing the device reports is sent back.
// Message thread only; its tap button blinks while it is shown.
class FXPedalModulation : public FXPedal,
                          public juce::Slider::Listener
{
public:
    using Type = ModulationPedalRules::Type;

    explicit FXPedalModulation (AmpConnection& connection, TapButton::Clock tapClock = {});
    ~FXPedalModulation() override;

    void resized() override;
    void setKnobPopupsEnabled (bool show) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    // True while the tap button's blink timer runs.
    bool isBlinking() const noexcept { return tapButton.isBlinking(); }

    // The effects the selector offers now, in device order.
    const std::array<Type, ModulationPedalRules::typeCount>& offeredTypes() const noexcept { return types; }

    // The blink period last computed on the product whose speed follows a curve.
    float getCurvePeriodMs() const noexcept { return curvePeriodMs; }

    juce::Slider knob19, knob20, speedKnob, knob21;
    TapButton tapButton;
    AnimatedToggleButton harmonicToggle;

private:
    bool identified() const;
    bool rateByCurve() const;
    std::optional<Type> selectedEffect() const;

    // Gives the selector the product's effects; true when the selected
    // entry now stands for another effect.
    bool applyTypeList();
    void setUpType();
    void setRateRange();
    void showBlinkRateFor (int speed);
    void showTapRate();
    void followConnection (bool settingsChanged);
    void showEffectFromDevice();
    void showNoSound();

    AmpConnection& connection;
    std::array<Type, ModulationPedalRules::typeCount> types = ModulationPedalRules::defaultTypes();
    const std::array<int, 128>* table = &ModulationPedalRules::rateTable (ModulationPedalRules::Table::none);
    float curvePeriodMs = 0.0f;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXPedalModulation)
};
