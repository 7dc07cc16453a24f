/*
 * Builds one of the two-knob effect pedals from its entry in TwoKnobPedalRules, which supplies its
 * name, types, knob names and ranges, patch parameters and accent colour. A knob, foot switch or
 * type choice made by the user writes one patch parameter through the connection. DeviceBindings
 * moves the controls from the patch without notification, so those moves never reach the listener
 * methods. When the sound being followed changes, the knobs drop to their minimum and the type and
 * switch are cleared until the device's values arrive.
 */
#include "editor/FXPedalTwoKnob.h"

#include "base/SvgIcons.h"
#include "device/state/AmpConnection.h"

namespace
{
    const juce::Path& iconOf (TwoKnobPedalRules::Kind kind)
    {
        switch (kind)
        {
            case TwoKnobPedalRules::Kind::noiseGate:  return getIcons().noiseGateIcon;
            case TwoKnobPedalRules::Kind::reverb:     return getIcons().reverbIcon;
            case TwoKnobPedalRules::Kind::distortion: return getIcons().distortionIcon;
        }
        // Reached only if kind holds none of the three enumerators the switch covers; the reverb's
        // icon then stands in.
        return getIcons().reverbIcon;
    }
}

FXPedalTwoKnob::FXPedalTwoKnob (AmpConnection& connectionToUse, Kind kindToUse)
    : FXPedal (TwoKnobPedalRules::definitionOf (kindToUse).name, TwoKnobPedalRules::definitionOf (kindToUse).types, false),
      connection (connectionToUse),
      kind (kindToUse),
      definition (TwoKnobPedalRules::definitionOf (kindToUse))
{
    setUpKnob (firstKnob, definition.first.name, definition.first.shortRange);
    setUpKnob (secondKnob, definition.second.name, definition.second.shortRange);
    for (auto* knob : { &firstKnob, &secondKnob })
    {
        knob->addListener (this);
        addAndMakeVisible (*knob);
    }

    auto& patch = connection.getPatchParams();
    // A negative typeParameter marks a pedal with no type byte, so no binding is made for it and
    // comboBoxChanged sends nothing.
    if (definition.typeParameter >= 0)
        bindings.value (patch, definition.typeParameter, [this] (unsigned char v) { showTypeFromDevice (v); });
    // dontSendNotification keeps sliderValueChanged from firing, so a value the device reported is
    // never written back to it.
    bindings.value (patch, definition.first.parameter, [this] (unsigned char v) { firstKnob.setValue (v, juce::dontSendNotification); });
    bindings.value (patch, definition.second.parameter, [this] (unsigned char v) { secondKnob.setValue (v, juce::dontSendNotification); });
    // Any non-zero byte shows the switch as on; only 0 shows it off.
    bindings.value (patch, definition.switchParameter, [this] (unsigned char v) { showSwitchFromDevice (v != 0); });
    bindings.onMoved = [this] { resized(); };
    // On a change of sound the controls show a neutral state: knobs at their range minimum, no
    // type and the switch off.
    bindings.followSound (connection, [this] {
        for (auto* knob : { &firstKnob, &secondKnob })
            knob->setValue (knob->getMinimum(), juce::dontSendNotification);
        showNoTypeAndSwitchOff();
    });

    setIcon (iconOf (kind));
    setAccentColour (juce::Colour (definition.accentColour));

    // Without types the hidden selector carries the pedal's name, which the
    // body then shows as its type name once the layout runs again.
    if (definition.types.isEmpty())
        typeSelector.setText (TRANS (definition.name), juce::sendNotificationAsync);
}

FXPedalTwoKnob::~FXPedalTwoKnob() = default;

void FXPedalTwoKnob::setKnobPopupsEnabled (bool show)
{
    setPopups (firstKnob, show);
    setPopups (secondKnob, show);
}

void FXPedalTwoKnob::buttonClicked (juce::Button* button)
{
    // Other buttons of the base pedal are ignored here; the switch's new state goes out as 1 or 0.
    if (button == &footSwitch)
        connection.setPatchParameter (definition.switchParameter, footSwitch.getToggleState() ? 1 : 0);
}

void FXPedalTwoKnob::comboBoxChanged (juce::ComboBox* box)
{
    // A cleared selector has no position the one-byte parameter could hold.
    if (box != &typeSelector || definition.typeParameter < 0)
        return;
    // The selected position is narrowed to a single byte before it is sent.
    if (const auto position = selectedType())
        connection.setPatchParameter (definition.typeParameter, (unsigned char) *position);
}

void FXPedalTwoKnob::sliderValueChanged (juce::Slider* slider)
{
    // The value is truncated to an int before it becomes a byte, so 7.9 is sent as 7.
    const auto value = (unsigned char) (int) slider->getValue();
    if (slider == &firstKnob)
        connection.setPatchParameter (definition.first.parameter, value);
    else if (slider == &secondKnob)
        connection.setPatchParameter (definition.second.parameter, value);
}

void FXPedalTwoKnob::resized()
{
    // The base layout runs first; the knobs are then placed over the body it laid out.
    FXPedal::resized();

    const auto w = getWidth();
    const auto h = getHeight();
    // With a zero or negative size there is nothing to place the knobs in, so they keep their old
    // positions.
    if (w <= 0 || h <= 0)
        return;

    using Place = PedalRules::KnobPlace;
    // The first knob takes the upper-left place and the second the upper-right, both from the
    // shared PedalRules geometry.
    firstKnob.setCentrePosition (PedalRules::knobCentre (Place::upperLeft, w, h));
    secondKnob.setCentrePosition (PedalRules::knobCentre (Place::upperRight, w, h));
}
