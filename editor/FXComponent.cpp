/*
 * Builds the effect row's six pedals and keeps their visibility and layout in step with the
 * device. The array is filled in the order of the Pedal enum, because pedal() indexes it by that
 * enum's value and the flags from EffectsRowRules::shownPedals are applied by the same index.
 * Connection changes, system-list changes and the voice parameter feed three bindings: the first
 * two re-show the pedals for the current voice or re-read the knob-popup setting, and the voice
 * binding re-shows only when needed. Every visibility change ends in resized(), which places only
 * the shown pedals.
 */
#include "editor/FXComponent.h"

#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "device/state/AmpConnection.h"
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"
#include "editor/FXPedalTuner.h"
#include "editor/FXPedalTwoKnob.h"

FXComponent::FXComponent (AmpConnection& connectionToUse)
    : RandomWrapper (true, connectionToUse)
{
    pedals = { std::make_unique<FXPedalTuner> (connection),
               std::make_unique<FXPedalNoiseGate> (connection),
               std::make_unique<FXPedalModulation> (connection),
               std::make_unique<FXPedalDelay> (connection),
               std::make_unique<FXPedalReverb> (connection),
               std::make_unique<FXPedalDistortion> (connection) };

    for (auto& p : pedals)
        addAndMakeVisible (*p);
    handPopupSetting();

    randomButton.onClick = [this] { connection.randomiseEffects(); };

    // The base shows or hides the dice on the system list's messages itself.
    bindings.onChange (connection, [this] { showPedalsFor (bassVoice()); });
    bindings.onChange (connection.getSystemParams(), [this] { handPopupSetting(); });
    // The distortion pedal's visibility serves as the record of which voice the row was last shown
    // for; the pedals are re-shown only when it disagrees with the reported voice, so repeated
    // reports of the same voice cost nothing.
    bindings.value (connection.getPatchParams(), EffectsRowRules::voiceParameter, [this] (unsigned char) {
        const auto bass = bassVoice();
        if (pedal (Pedal::distortion).isVisible() != bass)
            showPedalsFor (bass);
    });

    showPedalsFor (bassVoice());
}

FXComponent::~FXComponent() = default;

bool FXComponent::bassVoice() const
{
    return EffectsRowRules::isBassVoice (connection.getTraits(), connection.getPatchValue (EffectsRowRules::voiceParameter));
}

void FXComponent::handPopupSetting()
{
    const auto show = currentSettingFlag (SettingsKeys::showKnobsValues, true);
    for (auto& p : pedals)
        p->setKnobPopupsEnabled (show);
}

void FXComponent::showPedalsFor (bool bass)
{
    const auto shown = EffectsRowRules::shownPedals (connection.getTraits(), bass);
    for (size_t i = 0; i < pedals.size(); ++i)
        pedals[i]->setVisible (shown[i]);
    // Needed because resized() places only visible pedals; without it a newly shown pedal would
    // keep stale or empty bounds.
    resized();
}

void FXComponent::resized()
{
    RandomWrapper::resized();

    std::vector<FXPedal*> shown;
    for (auto& p : pedals)
        if (p->isVisible())
            shown.push_back (p.get());

    // The bounds depend only on how many pedals are shown, and they are handed out in row order to
    // the visible ones.
    const auto places = EffectsRowRules::pedalBounds ((int) shown.size(), getWidth(), getHeight());
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->setBounds (places[i]);
}
