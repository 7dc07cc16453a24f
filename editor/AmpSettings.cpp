/*
 * Builds the settings page for the connected amplifier's system list: labels, combo boxes,
 * animated toggles, the line-out knob and the buttons, shown or hidden in groups by the visibility
 * the rules give for the identified model, its traits and its firmware. Device reports reach the
 * controls through the bindings without notification, and user changes go out one system value at
 * a time through send, or as an audio mode. connectionChanged rebuilds what shows on each
 * connection change, deviceAnswered works out the enabled states again after each system message,
 * and save, timerCallback and visibilityChanged together grey out the save button and confirm a
 * save.
 */
#include "editor/AmpSettings.h"
#include "widgets/KeyFocusMark.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "editor/model/AmpLists.h"
#include "widgets/OKCancelBox.h"
#include "widgets/StyleDrawing.h"

#include <algorithm>
#include <utility>

namespace
{
    using Rules = AmpSettingsRules;

    // After a save, the first tick, 1 ms later, greys the save button out; the second, 1000 ms
    // after that, brings it back.
    constexpr int firstTickMs = 1;
    constexpr int greyedOutMs = 1000;

    juce::String upper (const juce::String& text)
    {
        return inCapitals (TRANS (text));
    }

    int stateOf (const juce::Button& button)
    {
        return button.getToggleState() ? 1 : 0;
    }

    // The item at an index, or no selection when there is none there.
    void selectIndex (juce::ComboBox& box, int index)
    {
        // A device byte past the end of the list, such as 5 for the three noise-gate entries,
        // clears the box by selecting id 0.
        if (index >= 0 && index < box.getNumItems())
            box.setSelectedItemIndex (index, juce::dontSendNotification);
        else
            box.setSelectedId (0, juce::dontSendNotification);
    }

    void selectId (juce::ComboBox& box, int id)
    {
        // An id not in the list, such as a second-bank voice once the second bank is gone, clears
        // the box.
        box.setSelectedId (box.indexOfItemId (id) >= 0 ? id : 0, juce::dontSendNotification);
    }

    void addItems (juce::ComboBox& box, std::initializer_list<const juce::String*> texts)
    {
        // Ids start at 1 because id 0 means no selection; comboBoxChanged subtracts 1 to get the
        // device value, so the third noise-gate entry sends 2.
        int id = 1;
        for (const auto* text : texts)
            box.addItem (TRANS (*text), id++);
    }
}

AmpSettings::AmpSettings (AmpConnection& connectionToUse)
    : footInfoButton ("footInfo", StyleDrawing::white, StyleDrawing::darkGrey, StyleDrawing::white),
      saveButton (getIcons().saveIcon, UiStrings::save),
      bias (connectionToUse),
      connection (connectionToUse)
{
    addAndMakeVisible (titleLabel);
    titleLabel.setFont (jostMediumFont());
    titleLabel.setJustificationType (juce::Justification::centredLeft);

    const std::pair<juce::Label*, juce::String> labels[] = {
        { &noiseGateLabel, upper (UiStrings::noiseGate) },
        { &audioModeLabel, upper (UiStrings::audioMode) },
        { &midiChannelLabel, upper (UiStrings::midiBasicChannel) },
        { &footControllerModeLabel, upper (UiStrings::footControllerMode) },
        { &patchOneLabel, inCapitals (TRANS (UiStrings::patch) + "1") },
        { &patchTwoLabel, inCapitals (TRANS (UiStrings::patch) + "2") },
    };
    for (const auto& [label, text] : labels)
    {
        addAndMakeVisible (label);
        label->setText (text, juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centredLeft);
    }

    addItems (noiseGateBox, { &UiStrings::off, &UiStrings::low, &UiStrings::high });
    addItems (audioModeBox, { &UiStrings::stereoEmulatedRec, &UiStrings::monoEmulated_cleanRec, &UiStrings::reamping });
    for (int i = 0; i < midiChannels().size(); ++i)
        midiChannelBox.addItem (TRANS (midiChannels()[i]), i + 1);
    addItems (footControllerModeBox, { &UiStrings::defaultMode, &UiStrings::alternativeMode });
    addItems (footSwitchModeBox, { &UiStrings::patchToggleMode, &UiStrings::patchScrollMode, &UiStrings::looperMode });
    for (auto* box : { &noiseGateBox, &audioModeBox, &midiChannelBox, &footControllerModeBox, &footSwitchModeBox,
                       &patchOneBox, &patchTwoBox })
    {
        addAndMakeVisible (box);
        box->addListener (this);
    }

    const std::pair<AnimatedToggleButton*, const juce::String*> toggles[] = {
        { &broadfieldStereoToggle, &UiStrings::broadfieldStereo }, { &noiseReductionToggle, &UiStrings::backgroundNoiseReduction },
        { &lineInEmulatedToggle, &UiStrings::lineInEmulatedOut }, { &lineInPowerAmpToggle, &UiStrings::lineInPowerAmp },
        { &usbInEmulatedToggle, &UiStrings::usbInEmulatedOut }, { &usbInPowerAmpToggle, &UiStrings::usbInPowerAmp },
        { &speakerMuteToggle, &UiStrings::speakerMute }, { &reampingToggle, &UiStrings::reampingMode },
        { &effectsLoopToggle, &UiStrings::effectsLoop },
    };
    for (const auto& [toggle, text] : toggles)
    {
        addAndMakeVisible (toggle);
        toggle->setButtonText (TRANS (*text));
        toggle->outlineStyle = true;
        toggle->setClickingTogglesState (true);
        toggle->addListener (this);
    }

    // Added hidden; connectionChanged decides whether it shows, as it does for the bias button and
    // the line-out knob below.
    addChildComponent (footInfoButton);
    footInfoButton.setShape (getIcons().infoIcon, false, true, false);
    footInfoButton.addListener (this);

    addAndMakeVisible (footSettingsButton);
    footSettingsButton.setButtonText (TRANS (UiStrings::vk21));
    footSettingsButton.addListener (this);

    addChildComponent (requestBiasButton);
    requestBiasButton.setButtonText (UiStrings::requestBiasInfo);
    requestBiasButton.addListener (this);

    addAndMakeVisible (saveButton);
    saveButton.addListener (this);

    addChildComponent (lineOutKnob);
    lineOutKnob.setName ("LINE OUT LEVEL");
    lineOutKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    KeyFocusMark::letKeysReach (lineOutKnob);
    lineOutKnob.setRange (Rules::lineOutMinimum, Rules::lineOutMaximum, 1.0);
    // The midpoint value sits at the knob's centre, so the two halves of the turn cover different
    // spans of the range.
    lineOutKnob.setSkewFactorFromMidPoint (Rules::lineOutMidPoint);
    lineOutKnob.textFromValueFunction = [] (double value) { return Rules::lineOutText (value); };
    lineOutKnob.valueFromTextFunction = [] (const juce::String& text) { return Rules::lineOutValue (text); };
    lineOutStyle.applyTo (lineOutKnob);
    lineOutKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 35, 20);
    // Shows the rules' initial level until the device reports its own.
    lineOutKnob.setValue (Rules::lineOutInitial, juce::dontSendNotification);
    lineOutKnob.addListener (this);

    // Stays hidden until connectionChanged shows its group.
    footSwitchModeBox.setVisible (false);

    // The bindings are in place before connectionChanged sets visibility and fills the pickers for
    // the connection as it is at build.
    bindDeviceValues();
    connectionChanged();
}

AmpSettings::~AmpSettings()
{
    // The timer is stopped first so that no tick runs while the page is being destroyed.
    stopTimer();
    lineOutKnob.setLookAndFeel (nullptr);
}

std::vector<juce::Component*> AmpSettings::children()
{
    // Every child the page manages; with no model, connectionChanged hides all of them.
    return { &titleLabel, &noiseGateLabel, &audioModeLabel, &midiChannelLabel, &footControllerModeLabel, &patchOneLabel,
             &patchTwoLabel, &noiseGateBox, &audioModeBox, &midiChannelBox, &footControllerModeBox, &footSwitchModeBox,
             &patchOneBox, &patchTwoBox, &footInfoButton, &footSettingsButton, &requestBiasButton,
             &broadfieldStereoToggle, &noiseReductionToggle, &lineInEmulatedToggle, &lineInPowerAmpToggle,
             &usbInEmulatedToggle, &usbInPowerAmpToggle, &speakerMuteToggle, &reampingToggle, &effectsLoopToggle,
             &saveButton, &lineOutKnob };
}

bool AmpSettings::identified() const
{
    return connection.getModelRecord() != nullptr;
}

ModelTraits AmpSettings::modelTraits() const
{
    return DeviceTable::modelTraits (connection.getProductId(), connection.getRangeId());
}

AmpSettingsRules::Visibility AmpSettings::currentVisibility() const
{
    return Rules::visibility (identified(), connection.getTraits(), modelTraits(), connection.getFirmwareVersion());
}

//==============================================================================
void AmpSettings::bindDeviceValues()
{
    auto& system = connection.getSystemParams();
    // Binds a combo box to a system id, with the device byte taken as the item index.
    const auto index = [&system, this] (juce::ComboBox& box, int id) {
        bindings.value (system, id, [&box] (unsigned char v) { selectIndex (box, v); });
    };
    // Binds a toggle to a system id with its own on-rule; it animates only when the shown state
    // differs from the rule's answer, so a repeated report does not animate it again.
    const auto toggle = [&system, this] (AnimatedToggleButton& button, int id, std::function<bool (int)> isOn) {
        bindings.value (system, id, [&button, isOn] (unsigned char v) {
            if (button.getToggleState() != isOn (v))
                button.setToggleStateAnimated (isOn (v));
        });
    };
    const auto notZero = [] (int v) { return v != 0; };

    // Only an identified model's values show.
    bindings.showWhile = [this] { return identified(); };

    index (noiseGateBox, Rules::noiseGateId);
    // The foot-mode byte feeds three controls: both mode boxes and the noise-reduction toggle; the
    // visibility groups decide which of them show.
    index (footControllerModeBox, Rules::footModeId);
    index (footSwitchModeBox, Rules::footModeId);
    index (midiChannelBox, Rules::midiChannelId);
    // The patch pickers select by id, their ids being voice numbers across both banks.
    for (auto [box, id] : { std::make_pair (&patchOneBox, Rules::patchOneId), std::make_pair (&patchTwoBox, Rules::patchTwoId) })
        bindings.value (system, id, [box] (unsigned char v) { selectId (*box, v); });

    toggle (noiseReductionToggle, Rules::footModeId, notZero);
    // Stereo widening shows on once the first stereo value reaches the rules' threshold.
    toggle (broadfieldStereoToggle, Rules::stereoFirstId, [] (int v) { return v >= Rules::stereoShownOnFrom; });
    toggle (lineInEmulatedToggle, Rules::lineInEmulatedId, notZero);
    toggle (lineInPowerAmpToggle, Rules::lineInPowerAmpId, notZero);
    toggle (usbInEmulatedToggle, Rules::usbInEmulatedId, notZero);
    toggle (usbInPowerAmpToggle, Rules::usbInPowerAmpId, notZero);
    toggle (speakerMuteToggle, Rules::speakerMuteId, notZero);
    toggle (effectsLoopToggle, Rules::effectsLoopId, notZero);

    // The line-out knob takes the raw byte as its value.
    bindings.value (system, Rules::lineOutId, [this] (unsigned char v) { lineOutKnob.setValue ((double) v, juce::dontSendNotification); });

    // Another device, or none. The system message that identified the model
    // may have come before this one, to controls not yet filled for the
    // product (the patch pickers): what the device has reported shows now.
    // Before its first report nothing shows, and that report shows every value.
    bindings.onChange (connection, [this] {
        connectionChanged();
        if (identified() && connection.hasSystemValuesOfThisLink())
        {
            bindings.showAll();
            deviceAnswered();
        }
        else
        {
            bindings.forgetShown();
        }
    });
    // After each system message on an identified model the enabled states, the pickers and the
    // save button are worked out again.
    bindings.onChange (system, [this] {
        if (identified())
            deviceAnswered();
    });
}

void AmpSettings::connectionChanged()
{
    // A save confirmed after the device went away, or for another device,
    // would claim what nobody checked.
    if (confirmationDue || isTimerRunning())
    {
        // A grey-out in progress is cut short: the timer stops and the save button is enabled
        // again.
        confirmationDue = false;
        stopTimer();
        saveButton.setEnabled (true);
    }

    const bool hasModel = identified();
    // The whole page hides without an identified model.
    setVisible (hasModel);

    const auto shown = currentVisibility();
    titleLabel.setVisible (shown.title);
    if (shown.title)
        titleLabel.setText (inCapitals (connection.getFamilyName()) + " " + upper (UiStrings::settings), juce::dontSendNotification);

    if (! hasModel)
    {
        // Every child is hidden as well, so that nothing stale shows when a model comes back
        // before the groups are applied.
        for (auto* child : children())
            child->setVisible (false);
        return;
    }

    // The audio mode has no binding, so each connection change shows the first mode and reamping
    // off.
    audioModeBox.setSelectedId (1, juce::dontSendNotification);
    reampingToggle.setToggleStateAnimated (false);

    // Each group shows or hides as a whole; the picker step below may then hide the patch pickers
    // again.
    const std::pair<bool, std::vector<juce::Component*>> groups[] = {
        { shown.noiseGate, { &noiseGateLabel, &noiseGateBox } },
        { shown.requestBias, { &requestBiasButton } },
        { shown.lineOut, { &lineOutKnob, &saveButton } },
        { shown.audioMode, { &audioModeLabel, &audioModeBox } },
        { shown.routings, { &lineInEmulatedToggle, &lineInPowerAmpToggle, &usbInEmulatedToggle, &usbInPowerAmpToggle,
                            &noiseReductionToggle } },
        { shown.midiAndLoop, { &midiChannelLabel, &midiChannelBox, &effectsLoopToggle } },
        { shown.reamping, { &reampingToggle } },
        { shown.footDefault, { &speakerMuteToggle, &footInfoButton, &patchOneLabel, &patchOneBox, &patchTwoLabel,
                               &patchTwoBox, &footControllerModeBox } },
        { shown.footSwitchModes, { &footSwitchModeBox, &footSettingsButton } },
        { shown.footModeLabel, { &footControllerModeLabel } },
        { shown.stereoWidening, { &broadfieldStereoToggle } },
    };
    for (const auto& [visible, members] : groups)
        for (auto* member : members)
            member->setVisible (visible);

    // Products with foot-switch modes get a different caption for the mode label.
    footControllerModeLabel.setText (upper (connection.getTraits().hasFootSwitchModes ? UiStrings::vk31Mode
                                                                                      : UiStrings::footControllerMode),
                                     juce::dontSendNotification);

    // The pickers follow the selected foot mode only while its box shows.
    if (footControllerModeBox.isVisible())
        updatePickerVisibility();
    // The pickers are refilled before the exclusion, which works on the refilled ids.
    refillPatchPickers();
    applyPickerExclusion();
    // Laid out again, as the layout depends on the visibility just set.
    resized();
}

void AmpSettings::deviceAnswered()
{
    // Every system message, after the bound controls moved.
    for (auto* toggle : { &lineInEmulatedToggle, &lineInPowerAmpToggle, &usbInEmulatedToggle })
        toggle->setEnabled (true);

    // The three routing toggles were just enabled; the interlock disables them again while the
    // effects loop is on.
    applyRoutingInterlock();

    // The pickers and their exclusion follow the foot mode and picks just reported.
    if (footControllerModeBox.isVisible())
    {
        updatePickerVisibility();
        applyPickerExclusion();
    }

    // The device answered: a save still waiting for its confirmation is
    // taken as settled without one.
    if (isVisible())
        visibilityChanged();
    confirmationDue = false;
    stopTimer();
}

void AmpSettings::applyRoutingInterlock()
{
    // Only products whose rules call for the interlock get it; others keep all three toggles
    // enabled.
    if (! Rules::hasRoutingInterlock (connection.getTraits(), modelTraits()))
        return;

    const bool loopOff = ! effectsLoopToggle.getToggleState();
    // With the effects loop on, the three routing toggles are disabled; with it off they are
    // enabled.
    for (auto* toggle : { &lineInEmulatedToggle, &lineInPowerAmpToggle, &usbInEmulatedToggle })
        toggle->setEnabled (loopOff);
}

//==============================================================================
void AmpSettings::refillPatchPickers()
{
    // The selected ids are kept across the refill and selected again after it.
    const int first = patchOneBox.getSelectedId();
    const int second = patchTwoBox.getSelectedId();

    for (auto* box : { &patchOneBox, &patchTwoBox })
    {
        box->clear (juce::dontSendNotification);
        // The lists are English: each entry is translated as it is shown,
        // so the pickers name the voices as the amp panel does.
        int id = 1;
        for (const auto& voice : ampVoices())
            box->addItem (TRANS (voice), id++);
        // Ids run on from the first bank into the second: with n first-bank voices, the second
        // bank's first voice is id n + 1.
        if (connection.getTraits().hasSecondVoiceBank)
            for (const auto& voice : ampSecondBankVoices())
                box->addItem (TRANS (voice), id++);
    }

    selectId (patchOneBox, first);
    selectId (patchTwoBox, second);
}

void AmpSettings::applyPickerExclusion()
{
    // Every item is enabled first, so that an earlier exclusion never lingers.
    for (auto* box : { &patchOneBox, &patchTwoBox })
        for (int i = 0; i < box->getNumItems(); ++i)
            box->setItemEnabled (box->getItemId (i), true);

    // Each box disables the voice picked in the other, so one voice cannot be picked in both; id
    // 0, no pick, disables nothing.
    if (const int first = patchOneBox.getSelectedId(); first != 0)
        patchTwoBox.setItemEnabled (first, false);
    if (const int second = patchTwoBox.getSelectedId(); second != 0)
        patchOneBox.setItemEnabled (second, false);
}

void AmpSettings::updatePickerVisibility()
{
    const int mode = footControllerModeBox.getSelectedItemIndex();
    // With no mode selected the pickers keep the visibility they had.
    if (mode < 0)
        return;

    // Only mode index 0 shows the pickers; every other mode hides them.
    for (auto* c : std::initializer_list<juce::Component*> { &patchOneLabel, &patchOneBox, &patchTwoLabel, &patchTwoBox })
        c->setVisible (mode == 0);
}

//==============================================================================
void AmpSettings::send (int id, int value)
{
    // The value is cut to one byte, the size of every system value.
    connection.setSystemParameter (id, (unsigned char) value);
}

void AmpSettings::buttonClicked (juce::Button* button)
{
    if (! identified())
        return;

    // The same on or off value goes to all three stereo ids, the first id last.
    const auto stereo = [this]
    {
        const int v = broadfieldStereoToggle.getToggleState() ? Rules::stereoOn : Rules::stereoOff;
        for (int id : { (int) Rules::stereoSecondId, (int) Rules::stereoThirdId, (int) Rules::stereoFirstId })
            send (id, v);
    };

    if (button == &broadfieldStereoToggle)        stereo();
    else if (button == &noiseReductionToggle)     send (Rules::footModeId, stateOf (*button));
    else if (button == &lineInEmulatedToggle)     send (Rules::lineInEmulatedId, stateOf (*button));
    else if (button == &usbInEmulatedToggle)      send (Rules::usbInEmulatedId, stateOf (*button));
    else if (button == &lineInPowerAmpToggle)     send (Rules::lineInPowerAmpId, stateOf (*button));
    else if (button == &usbInPowerAmpToggle)      send (Rules::usbInPowerAmpId, stateOf (*button));
    else if (button == &speakerMuteToggle)        send (Rules::speakerMuteId, stateOf (*button));
    else if (button == &reampingToggle)
    {
        // The reamping toggle does not send a system value; it switches the audio mode between
        // reamping and stereo emulated.
        connection.sendAudioMode ((unsigned char) (button->getToggleState() ? Rules::reampingMode : Rules::stereoEmulated));
    }
    else if (button == &effectsLoopToggle)
    {
        send (Rules::effectsLoopId, stateOf (*button));
        // With the interlock, switching the loop off also shows line-in emulated off; the
        // interlock then enables the routing toggles again.
        if (Rules::hasRoutingInterlock (connection.getTraits(), modelTraits()) && ! button->getToggleState())
            lineInEmulatedToggle.setToggleStateAnimated (false);
        applyRoutingInterlock();
    }
    else if (button == &footInfoButton)           showFootControllerInfo();
    else if (button == &footSettingsButton)       launchTesselVK21Settings();
    else if (button == &requestBiasButton)        requestBiasInfo();
    else if (button == &saveButton)               save();
}

void AmpSettings::comboBoxChanged (juce::ComboBox* box)
{
    if (! identified())
        return;

    // Item ids start at 1, so the device value sent is the id minus 1.
    if (box == &noiseGateBox)
        send (Rules::noiseGateId, noiseGateBox.getSelectedId() - 1);
    else if (box == &audioModeBox)
    {
        connection.sendAudioMode ((unsigned char) (audioModeBox.getSelectedId() - 1));
    }
    else if (box == &midiChannelBox)
        send (Rules::midiChannelId, midiChannelBox.getSelectedItemIndex());
    else if (box == &footControllerModeBox)
    {
        // Both foot mode boxes write the same id, as their index is the mode.
        send (Rules::footModeId, footControllerModeBox.getSelectedItemIndex());
        updatePickerVisibility();
        resized();
    }
    else if (box == &footSwitchModeBox)
        send (Rules::footModeId, footSwitchModeBox.getSelectedItemIndex());
    else if (box == &patchOneBox || box == &patchTwoBox)
    {
        // The picked voice's id goes out as it is; with nothing picked that is 0.
        send (box == &patchOneBox ? Rules::patchOneId : Rules::patchTwoId, box->getSelectedId());
        applyPickerExclusion();
    }
}

void AmpSettings::sliderValueChanged (juce::Slider* slider)
{
    // Only an identified model receives the line-out level, sent as a whole number.
    if (slider == &lineOutKnob && identified())
        send (Rules::lineOutId, (int) lineOutKnob.getValue());
}

//==============================================================================
void AmpSettings::save()
{
    // If saveSystemBlock reports failure, nothing greys out and nothing is confirmed.
    if (! connection.saveSystemBlock())
        return;

    // A failed write drops the link, and the connection's change message
    // then cancels the confirmation before it is due.
    confirmationDue = identified();
    // The first tick comes almost at once and starts the grey-out.
    startTimer (firstTickMs);
}

void AmpSettings::timerCallback()
{
    // A hidden save button ends the sequence and drops any confirmation.
    if (! saveButton.isVisible())
    {
        // Nothing to grey out or confirm: stop rather than tick on.
        confirmationDue = false;
        stopTimer();
        return;
    }

    // Trace: on the first tick the enabled button goes grey, the timer restarts at 1000 ms and the
    // callback returns; on the second the button comes back, the timer stops and a due
    // confirmation shows if a model is still identified.
    saveButton.setEnabled (! saveButton.isEnabled());
    startTimer (greyedOutMs);

    if (! saveButton.isEnabled())
        return;

    stopTimer();
    if (std::exchange (confirmationDue, false) && identified())
        showMessageBox (TRANS (UiStrings::settingsSaved), TRANS (UiStrings::settingsSavedInfo), 1, {}, false, false);
}

void AmpSettings::visibilityChanged()
{
    // When shown, the button is enabled in case a grey-out was cut short; when hidden, the timer
    // stops and a grey-out in progress leaves the button grey until it shows again.
    if (isVisible() && saveButton.isVisible())
        saveButton.setEnabled (true);
    else
        stopTimer();
}

//==============================================================================
void AmpSettings::resized()
{
    // The layout follows the same visibility that connectionChanged applied.
    const auto l = Rules::layout (getWidth(), getHeight(), currentVisibility());

    const std::pair<juce::Component*, juce::Rectangle<int>> places[] = {
        { &titleLabel, l.title }, { &noiseGateLabel, l.noiseGateLabel }, { &noiseGateBox, l.noiseGateBox },
        { &midiChannelLabel, l.midiLabel }, { &midiChannelBox, l.midiBox },
        { &audioModeLabel, l.audioModeLabel }, { &audioModeBox, l.audioModeBox },
        { &broadfieldStereoToggle, l.stereo }, { &reampingToggle, l.reamping }, { &speakerMuteToggle, l.speakerMute },
        { &noiseReductionToggle, l.noiseReduction }, { &effectsLoopToggle, l.effectsLoop },
        { &lineInEmulatedToggle, l.lineInEmulated }, { &lineInPowerAmpToggle, l.lineInPowerAmp },
        { &usbInEmulatedToggle, l.usbInEmulated }, { &usbInPowerAmpToggle, l.usbInPowerAmp },
        { &footControllerModeLabel, l.footModeLabel }, { &footControllerModeBox, l.footModeBox },
        { &footInfoButton, l.footInfo }, { &patchOneLabel, l.patchOneLabel }, { &patchTwoLabel, l.patchTwoLabel },
        { &patchOneBox, l.patchOneBox }, { &patchTwoBox, l.patchTwoBox },
        { &footSwitchModeBox, l.footSwitchBox }, { &footSettingsButton, l.footSettings },
        { &saveButton, l.saveButton }, { &lineOutKnob, l.lineOutKnob }, { &requestBiasButton, l.requestBias },
    };
    for (const auto& [component, bounds] : places)
        component->setBounds (bounds);
}
