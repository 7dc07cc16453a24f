#include "editor/AmpPanel.h"

#include "app/base/AppFonts.h"
#include "app/base/UiStrings.h"
#include "app/base/UserSettings.h"
#include "app/base/WriteLog.h"
#include "device/AmpConnection.h"
#include "editor/model/AmpLists.h"

namespace
{
    using Rules = AmpPanelRules;

    const juce::Colour red { 0xffd80a2e };
    const juce::Colour bankOnColour { 0xff2aff00 };
    constexpr int popupHideMs = 2000;

    bool showKnobValues()
    {
        return hasCurrentSettings() ? (bool) getSettings().getValue (SettingsKeys::showKnobsValues, true) : true;
    }
}

AmpPanel::AmpPanel (AmpConnection& connectionToUse)
    : RandomWrapper (true, connectionToUse),
      firstBankStyle (ampVoices(), red),
      secondBankStyle (ampSecondBankVoices(), red),
      valveStyle (vxtValves(), red)
{
    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto id = (Knob) k;
        auto& slider = knob (id);
        addAndMakeVisible (slider);
        slider.setName (TRANS (ampParameterNames()[k]).toUpperCase());
        slider.setRange (Rules::minimumOf (id), Rules::maximumOf (id), 1.0);
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.addListener (this);
        slider.setLookAndFeel (&knobStyle);
        slider.textFromValueFunction = [] (double value) { return Rules::knobValueText (value); };
    }

    for (auto [id, style, entries] : { std::make_tuple (Rules::voice, &firstBankStyle, Rules::voiceCount()),
                                       std::make_tuple (Rules::vxt, &valveStyle, Rules::valveCount()) })
    {
        auto& selector = knob (id);
        const auto [start, end] = Rules::selectorArc (entries);
        selector.setRotaryParameters (start, end, true);
        selector.setRange (1.0, (double) entries, 1.0);
        selector.setLookAndFeel (style);
        selector.addMouseListener (this, false);
        selector.setName ({});
    }

    for (int c = 0; c < Rules::captionCount; ++c)
    {
        auto& label = captions[(size_t) c];
        addAndMakeVisible (label);
        label.setText (TRANS (ampLabelNames()[c]).toUpperCase(), juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setFont (jostMediumFont());
    }

    for (auto [button, index] : { std::make_pair (&bankButton, 0), std::make_pair (&vxtButton, 1) })
    {
        addAndMakeVisible (*button);
        button->setButtonText (TRANS (ampButtonNames()[index]).toUpperCase());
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

    // The base listens to the connection and its system list already; a
    // broadcaster adds a listener only once.
    connection.addChangeListener (this);
    connection.getSystemParams().addChangeListener (this);
    connection.getPatchParams().addChangeListener (this);

    setKnobPopupsEnabled (showKnobValues());
    handVariantToSelectors (identified());
}

AmpPanel::~AmpPanel()
{
    connection.getPatchParams().removeChangeListener (this);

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
    if (! identified())
        return;

    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto id = (Knob) k;
        if (slider != &knob (id))
            continue;

        const auto position = (int) slider->getValue();

        if (id == Rules::vxt)
        {
            for (const auto& [parameter, value] : Rules::vxtSelectorSends (position, vxtButton.getToggleState()))
                sendPatchParameter (parameter, value);
            vxtButton.setToggleState (true, juce::dontSendNotification);
            return;
        }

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

    if (button == &bankButton)
    {
        const bool on = bankButton.getToggleState();
        setBankState (on);
        sendPatchParameter (Rules::voiceParameter,
                            Rules::valueToSend (Rules::voice, (int) knob (Rules::voice).getValue(), on));
    }
    else if (button == &vxtButton)
    {
        sendPatchParameter (Rules::vxtSwitchParameter, vxtButton.getToggleState() ? 1 : 0);
    }
}

void AmpPanel::setBankState (bool on)
{
    bankButton.setToggleState (on, juce::dontSendNotification);

    auto& voiceKnob = knob (Rules::voice);
    auto* style = on ? &secondBankStyle : &firstBankStyle;
    if (&voiceKnob.getLookAndFeel() != style)
        voiceKnob.setLookAndFeel (style);   // repaints
}

void AmpPanel::setKnobPopupsEnabled (bool show)
{
    for (auto& slider : knobs)
        slider.setPopupDisplayEnabled (show, show, this, popupHideMs);

    knob (Rules::voice).setPopupDisplayEnabled (false, false, this);
    knob (Rules::vxt).setPopupDisplayEnabled (false, false, this);
}

void AmpPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    RandomWrapper::changeListenerCallback (source);

    if (source == &connection)
    {
        const auto traits = connection.getTraits();
        const auto* model = connection.getModelRecord();
        handVariantToSelectors (model != nullptr);
        applyVisibility (Rules::visibilityFor (traits, model != nullptr ? connection.getRangeId() : -1));
        setBankState (traits.hasSecondVoiceBank);
        resized();
    }
    else if (source == &connection.getSystemParams())
    {
        setKnobPopupsEnabled (showKnobValues());
    }
    else if (source == &connection.getPatchParams())
    {
        showDeviceValues();
    }
}

void AmpPanel::handVariantToSelectors (bool identified)
{
    const auto variant = WidgetVariant::forConnection (connection.getTraits(), identified, false);

    for (auto* style : { &firstBankStyle, &secondBankStyle, &valveStyle })
    {
        if (style->variant != variant)
        {
            style->variant = variant;
            repaint();
        }
    }
}

void AmpPanel::applyVisibility (const AmpPanelRules::Visibility& visibility)
{
    for (int k = 0; k < Rules::knobCount; ++k)
        knobs[(size_t) k].setVisible (visibility.knobs[(size_t) k]);

    bankButton.setVisible (visibility.bankButton);
    vxtButton.setVisible (visibility.vxtButton);
    caption (Rules::vxtCaption).setVisible (visibility.vxtCaption);
}

void AmpPanel::showDeviceValues()
{
    bool moved = false;
    juce::String shown;

    for (int k = 0; k < Rules::knobCount; ++k)
    {
        const auto id = (Knob) k;
        auto& slider = knob (id);
        const auto position = Rules::positionFromDevice (id, connection.getPatchValue (Rules::parameterOf (id)));
        moved = moved || (int) slider.getValue() != position;
        slider.setValue (position, juce::dontSendNotification);
        shown << ampParameterNames()[k].toUpperCase() << ' ' << position << ' ';
    }

    const auto vxtOn = connection.getPatchValue (Rules::vxtSwitchParameter) != 0;
    const auto bankOn = Rules::bankFromDevice (connection.getTraits(), connection.getPatchValue (Rules::voiceParameter));
    moved = moved || vxtOn != vxtButton.getToggleState() || bankOn != bankButton.getToggleState();
    vxtButton.setToggleState (vxtOn, juce::dontSendNotification);
    setBankState (bankOn);

    // One line each time the device moves the panel; the monotonic time (in
    // microseconds) lets a test measure how long a report takes to show.
    if (moved)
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

    auto* selector = dynamic_cast<juce::Slider*> (event.eventComponent);
    if (selector != &knob (Rules::voice) && selector != &knob (Rules::vxt))
        return;

    const auto press = event.getMouseDownPosition();
    const auto pick = Rules::pickByHeight (selector->getWidth(), selector->getHeight(), press.x, press.y,
                                           Rules::voiceCount());
    if (pick.has_value())
        selector->setValue (*pick, juce::sendNotificationAsync);
}

void AmpPanel::resized()
{
    RandomWrapper::resized();

    std::array<bool, Rules::knobCount> shown {};
    for (int k = 0; k < Rules::knobCount; ++k)
        shown[(size_t) k] = knobs[(size_t) k].isVisible();

    const auto layout = Rules::layout (getWidth(), getHeight(), shown);
    for (int k = 0; k < Rules::knobCount; ++k)
        if (shown[(size_t) k])
            knobs[(size_t) k].setBounds (layout.knobs[(size_t) k]);

    bankButton.setBounds (layout.bankButton);
    vxtButton.setBounds (layout.vxtButton);
    for (int c = 0; c < Rules::captionCount; ++c)
        captions[(size_t) c].setBounds (layout.captions[(size_t) c]);
}

void AmpPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);
    g.drawLine (0.0f, (float) getHeight(), (float) getWidth(), (float) getHeight(), 1.0f);
}
