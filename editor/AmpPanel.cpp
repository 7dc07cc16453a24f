/*
 * Builds and drives the amplifier panel. The constructor styles the knobs, the two selectors, the
 * captions and the Bank and VXT buttons, then binds each knob and the VXT switch to its patch
 * parameter so that device reports move them without notification. A user's turn or click goes out
 * as one patch parameter through sendPatchParameter. followConnection and showNoSound reset what
 * is visible and what is shown when the connection or the sound changes. The flag
 * shownValuesMoved, set by the report handlers, decides whether logShownValues writes a line when
 * the bindings report a move.
 */
#include "editor/AmpPanel.h"
#include "widgets/KeyFocusMark.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "editor/model/AmpLists.h"

namespace
{
    using Rules = AmpPanelRules;

    // Handed to the three selector styles, used as the VXT button's on colour and as the Bank
    // button's off colour; the Bank button shows bankOnColour when on.
    const juce::Colour red { 0xffd80a2e };
    const juce::Colour bankOnColour { 0xff2aff00 };
    // How long a hover popup stays, in milliseconds, as handed to setPopupDisplayEnabled.
    constexpr int popupHideMs = 2000;
}

AmpPanel::AmpPanel (AmpConnection& connectionToUse)
    : RandomWrapper (true, connectionToUse),
      firstBankStyle (ampVoices(), red),
      secondBankStyle (ampSecondBankVoices(), red),
      valveStyle (vxtValves(), red)
{
    // Every knob, the voice and valve selectors included, gets its name, range, style and listener
    // here; the loop below then replaces range, arc and style for the two selectors.
    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto id = (Knob) k;
        auto& slider = knob (id);
        addAndMakeVisible (slider);
        slider.setName (inCapitals (TRANS (ampParameterNames()[k])));
        slider.setRange (Rules::minimumOf (id), Rules::maximumOf (id), 1.0);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.addListener (this);
        KeyFocusMark::letKeysReach (slider);
        slider.setLookAndFeel (&knobStyle);
        slider.textFromValueFunction = [] (double value) { return Rules::knobValueText (value); };
    }

    // Runs after the knob loop so that its range of 1 to the entry count and its selector style
    // win; position 1 is then the first voice or the first valve.
    for (auto [id, style, entries] : { std::make_tuple (Rules::voice, &firstBankStyle, Rules::voiceCount()),
                                       std::make_tuple (Rules::vxt, &valveStyle, Rules::valveCount()) })
    {
        auto& selector = knob (id);
        const auto [start, end] = Rules::selectorArc (entries);
        selector.setRotaryParameters (start, end, true);
        selector.setRange (1.0, (double) entries, 1.0);
        selector.setLookAndFeel (style);
        // Lets this panel's mouseUp see clicks on the two selectors, where a press picks an entry
        // by where it landed.
        selector.addMouseListener (this, false);
        selector.setName ({});
    }

    for (int c = 0; c < Rules::captionCount; ++c)
    {
        auto& label = captions[(size_t) c];
        addAndMakeVisible (label);
        label.setText (inCapitals (TRANS (ampLabelNames()[c])), juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (jostMediumFont());
    }

    // Both buttons start with transparent fill and text colours and a red on fill; the Bank button
    // then gets a red off fill and a green on fill below.
    for (auto [button, index] : { std::make_pair (&bankButton, 0), std::make_pair (&vxtButton, 1) })
    {
        addAndMakeVisible (*button);
        button->setButtonText (inCapitals (TRANS (ampButtonNames()[index])));
        button->setClickingTogglesState (true);
        button->setLookAndFeel (&buttonStyle);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::textColourOnId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::buttonOnColourId, red);
        button->addListener (this);
    }
    bankButton.setColour (juce::TextButton::buttonColourId, red);
    bankButton.setColour (juce::TextButton::buttonOnColourId, bankOnColour);

    randomButton.onClick = [this] { randomise(); };

    auto& patch = connection.getPatchParams();
    // Each knob follows its patch parameter: a report moves it without notification, so nothing is
    // sent back to the device.
    for (int k = 0; k < Rules::knobCount; ++k)
        bindings.value (patch, Rules::parameterOf ((Knob) k), [this, k] (unsigned char v) { showKnobFromDevice ((Knob) k, v); });
    // The VXT switch has a parameter of its own; a report that flips the button marks the shown
    // values moved.
    bindings.value (patch, Rules::vxtSwitchParameter, [this] (unsigned char v) {
        shownValuesMoved = shownValuesMoved || (v != 0) != vxtButton.getToggleState();
        vxtButton.setToggleState (v != 0, juce::dontSendNotification);
    });
    // After the bindings have moved controls, one log line is written if anything shown changed.
    bindings.onMoved = [this] { logShownValues(); };

    // The base shows or hides the dice on the system list's messages itself.
    bindings.onChange (connection, [this] { followConnection(); });
    // When followSound calls for it, the panel returns to showing no sound.
    bindings.followSound (connection, [this] { showNoSound(); });
    // The popup setting is read again on every system-list message, and once more at build just
    // below.
    bindings.onChange (connection.getSystemParams(), [this] { setKnobPopupsEnabled (currentSettingFlag (SettingsKeys::showKnobsValues, true)); });

    setKnobPopupsEnabled (currentSettingFlag (SettingsKeys::showKnobsValues, true));
    // The selectors get the variant for the connection as it stands at build; followConnection
    // hands it again on each change.
    handVariantToSelectors (identified());
}

AmpPanel::~AmpPanel()
{
    for (auto& slider : knobs)
        slider.setLookAndFeel (nullptr);
    bankButton.setLookAndFeel (nullptr);
    vxtButton.setLookAndFeel (nullptr);
}

bool AmpPanel::identified() const
{
    return connection.getModelRecord() != nullptr;
}

void AmpPanel::sendPatchParameter (int id, int value)
{
    connection.setPatchParameter (id, (unsigned char) value);
}

void AmpPanel::sliderValueChanged (juce::Slider* slider)
{
    // Before a model is identified a turn sends nothing.
    if (! identified())
        return;

    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto id = (Knob) k;
        if (slider != &knob (id))
            continue;

        const auto position = (int) slider->getValue();

        // The valve selector may send several parameters, worked out from its position and the
        // current switch state; the switch is then shown on without a send of its own.
        if (id == Rules::vxt)
        {
            for (const auto& [parameter, value] : Rules::vxtSelectorSends (position, vxtButton.getToggleState()))
                sendPatchParameter (parameter, value);
            vxtButton.setToggleState (true, juce::dontSendNotification);
            return;
        }

        // The value sent depends on the Bank state as well as on the position, so the same Voice
        // position can send a different value with Bank on.
        const auto value = Rules::valueToSend (id, position, bankButton.getToggleState());
        sendPatchParameter (Rules::parameterOf (id), value);

        // Restored after the tuner, which the device leaves on another voice.
        if (id == Rules::voice)
            connection.rememberVoiceToRestore ((unsigned char) value);
        return;
    }
}

void AmpPanel::buttonClicked (juce::Button* button)
{
    if (! identified())
        return;

    // A Bank click keeps the Voice knob where it is and sends the voice value for the new bank, so
    // the device moves to the same position in the other bank.
    if (button == &bankButton)
    {
        const bool on = bankButton.getToggleState();
        setBankState (on);
        sendPatchParameter (Rules::voiceParameter,
                            Rules::valueToSend (Rules::voice, (int) knob (Rules::voice).getValue(), on));
    }
    else if (button == &vxtButton)
    {
        // The switch goes out as 1 for on, 0 for off.
        sendPatchParameter (Rules::vxtSwitchParameter, vxtButton.getToggleState() ? 1 : 0);
    }
}

void AmpPanel::setBankState (bool on)
{
    bankButton.setToggleState (on, juce::dontSendNotification);

    auto& voiceKnob = knob (Rules::voice);
    auto* style = on ? &secondBankStyle : &firstBankStyle;
    // The style is only set on a change, since setting it repaints the knob.
    if (&voiceKnob.getLookAndFeel() != style)
        voiceKnob.setLookAndFeel (style);   // repaints
}

void AmpPanel::setKnobPopupsEnabled (bool show)
{
    // Popups are turned on for every knob first and then off for the two selectors, so the order
    // of these steps matters.
    for (auto& slider : knobs)
        slider.setPopupDisplayEnabled (show, show, this, popupHideMs);

    knob (Rules::voice).setPopupDisplayEnabled (false, false, this);
    knob (Rules::vxt).setPopupDisplayEnabled (false, false, this);
}

void AmpPanel::followConnection()
{
    const auto traits = connection.getTraits();
    const auto* model = connection.getModelRecord();
    handVariantToSelectors (model != nullptr);
    // The model's traits come from the product and range ids only while a model is identified;
    // otherwise default traits decide visibility.
    applyVisibility (Rules::visibilityFor (traits, model != nullptr ? DeviceTable::modelTraits (connection.getProductId(), connection.getRangeId())
                                                                   : ModelTraits {}));
    // The bank shown is the product's default until the device reports a voice.
    setBankState (traits.hasSecondVoiceBank);
    // Laid out after visibility is applied, because resized places only the knobs that are
    // visible.
    resized();

    // The bank set here from the product gives way to the device's voice at
    // its next report, changed or not.
    bindings.forgetShown();
}

void AmpPanel::showNoSound()
{
    // Each knob goes to its minimum; for the two selectors that is 1, their first entry.
    for (auto& slider : knobs)
        slider.setValue (slider.getMinimum(), juce::dontSendNotification);
    vxtButton.setToggleState (false, juce::dontSendNotification);
    setBankState (connection.getTraits().hasSecondVoiceBank);
    writeLog ("Amp Panel", "Shows no sound");
}

void AmpPanel::handVariantToSelectors (bool identified)
{
    const auto variant = WidgetVariant::forConnection (connection.getTraits(), identified, false);

    for (auto* style : { &firstBankStyle, &secondBankStyle, &valveStyle })
    {
        // Repaints only when a style's variant actually changes.
        if (style->variant != variant)
        {
            style->variant = variant;
            repaint();
        }
    }
}

void AmpPanel::applyVisibility (const AmpPanelRules::Visibility& visibility)
{
    // Only the VXT caption is shown or hidden here; the other captions keep their visibility.
    for (int k = 0; k < Rules::knobCount; ++k)
        knobs[(size_t) k].setVisible (visibility.knobs[(size_t) k]);

    bankButton.setVisible (visibility.bankButton);
    vxtButton.setVisible (visibility.vxtButton);
    caption (Rules::vxtCaption).setVisible (visibility.vxtCaption);
}

void AmpPanel::showKnobFromDevice (Knob id, unsigned char value)
{
    auto& slider = knob (id);
    // The raw device value becomes a knob position; a position that differs from the one shown
    // marks the values moved.
    const auto position = Rules::positionFromDevice (id, value);
    shownValuesMoved = shownValuesMoved || (int) slider.getValue() != position;
    slider.setValue (position, juce::dontSendNotification);

    if (id == Rules::voice)
    {
        // The voice value also tells which bank is active, so the Bank button and the Voice knob's
        // style follow it.
        const auto bankOn = Rules::bankFromDevice (connection.getTraits(), value);
        shownValuesMoved = shownValuesMoved || bankOn != bankButton.getToggleState();
        setBankState (bankOn);
    }
}

void AmpPanel::logShownValues()
{
    // Reads and clears the flag in one step, so a batch of moves writes one line and a batch that
    // moved nothing writes none.
    if (! std::exchange (shownValuesMoved, false))
        return;

    juce::String shown;
    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto id = (Knob) k;
        // Positions are worked out again from the connection's stored values, not read off the
        // sliders: each knob's name in capitals, then its position.
        shown << inCapitals (ampParameterNames()[k]) << ' '
              << Rules::positionFromDevice (id, connection.getPatchValue (Rules::parameterOf (id))) << ' ';
    }

    const auto vxtOn = connection.getPatchValue (Rules::vxtSwitchParameter) != 0;
    const auto bankOn = Rules::bankFromDevice (connection.getTraits(), connection.getPatchValue (Rules::voiceParameter));

    // One line each time the device moves the panel; the monotonic time (in
    // microseconds) lets a test measure how long a report takes to show.
    writeLog ("Amp Panel", "Shows " + shown + "BANK " + (bankOn ? "1" : "0") + " VXT-SWITCH " + (vxtOn ? "1" : "0")
                               + " at " + juce::String (juce::Time::getHighResolutionTicks()));
}

void AmpPanel::randomise()
{
    // Draws new values with their change messages (which move the knobs),
    // sends the whole patch and marks a named sound edited; nothing without
    // an identified model.
    connection.randomiseAmp();
}

void AmpPanel::mouseUp (const juce::MouseEvent& event)
{
    if (! identified())
        return;

    // Only the two selectors carry this mouse listener; a click on anything else is ignored.
    auto* selector = dynamic_cast<juce::Slider*> (event.eventComponent);
    if (selector != &knob (Rules::voice) && selector != &knob (Rules::vxt))
        return;

    // The pick uses where the press went down, not where it was released.
    const auto press = event.getMouseDownPosition();
    const auto pick = Rules::pickByHeight (selector->getWidth(), selector->getHeight(), press.x, press.y,
                                           Rules::voiceCount());
    // No pick leaves the selector as it is; a pick sets it with asynchronous notification, so
    // sliderValueChanged sends it shortly after.
    if (pick.has_value())
        selector->setValue (*pick, juce::sendNotificationAsync);
}

void AmpPanel::resized()
{
    RandomWrapper::resized();

    // Visibility is read back from the knobs so that the layout can allow for hidden ones; hidden
    // knobs keep the bounds they had.
    std::array<bool, Rules::knobCount> shown {};
    for (int k = 0; k < Rules::knobCount; ++k)
        shown[(size_t) k] = knobs[(size_t) k].isVisible();

    const auto layout = Rules::layout (getWidth(), getHeight(), shown);
    for (int k = 0; k < Rules::knobCount; ++k)
        if (shown[(size_t) k])
            knobs[(size_t) k].setBounds (layout.knobs[(size_t) k]);

    bankButton.setBounds (layout.bankButton);
    vxtButton.setBounds (layout.vxtButton);
    std::array<bool, Rules::captionCount> captionShown {};
    for (int c = 0; c < Rules::captionCount; ++c)
        captionShown[(size_t) c] = captions[(size_t) c].isVisible();

    for (int c = 0; c < Rules::captionCount; ++c)
    {
        // A caption wider than its room beside its neighbours (a translated
        // one) gets only that room, centred where it stood, and is drawn
        // narrowed to fit it; the others keep their place as it is.
        auto& label = captions[(size_t) c];
        const auto bounds = layout.captions[(size_t) c];
        label.setBounds (bounds);
        const auto font = label.getLookAndFeel().getLabelFont (label);
        // The gap is half the font height, rounded: a 14-pixel font gives 7.
        const auto gap = juce::roundToInt (0.5f * font.getHeight());
        const auto room = Rules::captionRoom (layout, (Rules::Caption) c, captionShown, gap);
        if (font.getStringWidthFloat (label.getText()) > (float) room)
            label.setBounds (bounds.withSizeKeepingCentre (room + label.getBorderSize().getLeftAndRight(), bounds.getHeight()));
    }
}

void AmpPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    // A one-pixel white rule along the bottom edge.
    g.drawLine (0.0f, (float) getHeight(), (float) getWidth(), (float) getHeight(), 1.0f);
}
