#pragma once

#include "editor/FXPedal.h"
#include "widgets/DeviceBindings.h"
#include "widgets/RandomWrapper.h"
#include "editor/model/EffectsRowRules.h"

#include <array>
#include <memory>

class AmpConnection;

// The row of effect pedals below the amp panel: it owns the tuner, noise
// gate, modulation, delay, reverb and distortion pedals, shows the ones that
// suit the connected product and voice, lays the shown ones out in one
// centred row, hands them the knob-popup setting, and offers the dice that
// draws new effect values and sends the whole sound. Message thread only;
// the connection's and its lists' change messages arrive there.
class FXComponent : public RandomWrapper
{
public:
    using Pedal = EffectsRowRules::Pedal;

    explicit FXComponent (AmpConnection& connection);
    ~FXComponent() override;

    void resized() override;
    void paint (juce::Graphics&) override {}

    FXPedal& pedal (Pedal which) const { return *pedals[(size_t) which]; }

private:
    void showPedalsFor (bool bass);
    bool bassVoice() const;
    void handPopupSetting();

    std::array<std::unique_ptr<FXPedal>, EffectsRowRules::pedalCount> pedals;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXComponent)
};
