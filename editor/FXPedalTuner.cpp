/*
 * Builds the tuner pedal, whose selector lists the dial's sensitivity ranges instead of effect
 * types. A click on the foot switch asks the connection to switch the device's tuner and shows or
 * hides the dial at once. On any connection or system-list change, followDevice sets the switch to
 * the connection's isTunerActive and shows or hides the dial to match.
 */
#include "editor/FXPedalTuner.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"

FXPedalTuner::FXPedalTuner (AmpConnection& connectionToUse)
    : FXPedal (UiStrings::tuner, TunerRules::rangeNames(), true),
      tuner (connectionToUse),
      connection (connectionToUse)
{
    // Written out where they are translated, so that the language files can
    // be checked against the program's texts.
    typeSelector.setTextWhenNothingSelected (TRANS ("+/- SENSITIVITY"));
    // The loop stops at the smaller of the item count and four, so `ranges` is never indexed past
    // its end.
    const juce::String ranges[] = { TRANS ("20 CENTS"), TRANS ("30 CENTS"), TRANS ("40 CENTS"), TRANS ("50 CENTS") };
    for (int i = 0; i < typeSelector.getNumItems() && i < 4; ++i)
        typeSelector.changeItemText (i + 1, ranges[i]);
    setIcon (getIcons().tunerIcon);
    setAccentColour (juce::Colour (TunerRules::accentColour));
    addAndMakeVisible (tuner);

    bindings.onChange (connection, [this] { followDevice(); });
    bindings.onChange (connection.getSystemParams(), [this] { followDevice(); });
}

FXPedalTuner::~FXPedalTuner() = default;

void FXPedalTuner::comboBoxChanged (juce::ComboBox* box)
{
    // A cleared selector leaves the sensitivity as it was.
    if (const auto position = selectedType(); box == &typeSelector && position.has_value())
        tuner.setSensitivity (TunerRules::sensitivityForPosition (*position));
}

void FXPedalTuner::buttonClicked (juce::Button* button)
{
    if (button != &footSwitch)
        return;
    const auto on = footSwitch.getToggleState();
    // The dial follows the click at once; if the device's state differs, the next followDevice
    // sets the switch and dial back to it.
    switchDeviceTuner (on);
    showSwitchState (on);
}

bool FXPedalTuner::switchDeviceTuner (bool on)
{
    return connection.switchTuner (on);
}

void FXPedalTuner::followDevice()
{
    // The switch follows the device's state; that is never sent back.
    const auto on = connection.isTunerActive();
    // The dial is toggled only when the shown switch actually changed.
    if (showSwitchFromDevice (on))
        showSwitchState (on);
    resized();
}

void FXPedalTuner::showSwitchState (bool on)
{
    tuner.setShown (on);
    repaint();
}

void FXPedalTuner::resized()
{
    FXPedal::resized();
    // The dial is centred horizontally and sits 10 px above the middle.
    tuner.setCentrePosition (getWidth() / 2, getHeight() / 2 - 10);
}
