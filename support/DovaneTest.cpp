/*
 * Builds the two-channel factory test screen and keeps it in step with the connection through
 * change notifications. The system parameters, the patch list and the connection itself each
 * update their own group of read-only displays. A 20 ms timer runs only while the connection
 * reports its test-application mode. The test-mode button sends the factory test command with its
 * toggle state.
 */
#include "support/DovaneTest.h"

#include "base/AppFonts.h"
#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "support/model/TestScreenLayout.h"

namespace
{
    // These prefixes put a tab between the label word and the number that showSystemValues
    // appends.
    const juce::String voicePrefix { "VOICE:\t " };
    const juce::String channelPrefix { "CHANNEL:\t " };
}

DovaneTest::DovaneTest (AmpConnection& c)
    : connection (c)
{
    // The same capitalised, translated name serves as the bar's component name and its caption
    // text.
    const auto biasName = inCapitals (TRANS (UiStrings::bias));
    biasBar.setName (biasName);
    biasBar.setRange (0.0, 30.0, 1.0);
    biasBar.setSliderStyle (juce::Slider::LinearBarVertical);
    biasBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 50, 30);
    biasBar.setValue (64.0, juce::dontSendNotification);
    biasBar.setColour (juce::Slider::trackColourId, juce::Colour (0xffd80a2e));
    // Both the bias bar and the reverb knob only display values. With mouse clicks off, the only
    // way they change is through setValue from the listener code.
    biasBar.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (biasBar);
    biasCaption.setText (biasName, juce::dontSendNotification);
    biasCaption.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (biasCaption);

    reverbKnob.setName ("REVERB");
    reverbKnob.setRange (0.0, 127.0, 1.0);
    reverbKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    reverbKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 50, 30);
    reverbKnob.setValue (64.0, juce::dontSendNotification);
    knobStyle.applyTo (reverbKnob);
    reverbKnob.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (reverbKnob);

    testModeButton.setClickingTogglesState (true);
    testModeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff231f20));
    testModeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd80a2e));
    addAndMakeVisible (testModeButton);

    screenTitle.setText ("TEST APPLICATION", juce::dontSendNotification);
    screenTitle.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (screenTitle);

    // The caption order must match the values filled in changeListenerCallback: family, then
    // model, then firmware version.
    const juce::String* captionTexts[] { &UiStrings::range, &UiStrings::model, &UiStrings::version };
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setText (inCapitals (TRANS (*captionTexts[i])), juce::dontSendNotification);
        captions[i].setJustificationType (juce::Justification::centredRight);
        captions[i].setFont (jostMediumFont());
        values[i].setJustificationType (juce::Justification::centredLeft);
        addAndMakeVisible (captions[i]);
        addAndMakeVisible (values[i]);
    }

    patchCaption.setText ("PATCH:", juce::dontSendNotification);
    patchCaption.setJustificationType (juce::Justification::centredBottom);
    for (auto* label : { &patchNameLabel, &voiceLabel, &channelLabel })
        label->setJustificationType (juce::Justification::centredTop);
    for (auto* label : { &patchCaption, &patchNameLabel, &voiceLabel, &channelLabel })
        addAndMakeVisible (*label);

    testModeButton.onClick = [this]
    {
        connection.sendFactoryTestCommand (testModeButton.getToggleState());
    };

    // Filled once from whatever the connection already holds, before any notification arrives.
    showPatchName();
    showSystemValues();

    connection.getSystemParams().addChangeListener (this);
    connection.addChangeListener (this);
    connection.getPatchList().addChangeListener (this);
    // This clears the connection's test-application flag, so the timer stays off until a
    // system-parameter notification finds the flag set.
    connection.setTestApplication (false);
}

DovaneTest::~DovaneTest()
{
    // The timer is stopped before the listeners are removed, so no tick can arrive while the
    // members are being destroyed.
    stopTimer();
    connection.getSystemParams().removeChangeListener (this);
    connection.removeChangeListener (this);
    connection.getPatchList().removeChangeListener (this);
    // Clears the look-and-feel that knobStyle.applyTo gave the knob, so the knob is left pointing
    // at no member.
    reverbKnob.setLookAndFeel (nullptr);
}

void DovaneTest::showPatchName()
{
    // A local patch counts as slot 0. The name is looked up at one less than the slot.
    const int slot = connection.isLocalPatchActive() ? 0 : connection.getCurrentSlot();
    patchNameLabel.setText (connection.getPatchName (slot - 1), juce::dontSendNotification);
}

void DovaneTest::showSystemValues()
{
    // The voice and channel values are shown as text after their prefixes, while the reverb value
    // is set on the knob.
    voiceLabel.setText (voicePrefix + juce::String (connection.getSystemValue (voiceSystemId)), juce::dontSendNotification);
    channelLabel.setText (channelPrefix + juce::String (connection.getSystemValue (channelSystemId)), juce::dontSendNotification);
    reverbKnob.setValue (connection.getSystemValue (reverbSystemId), juce::dontSendNotification);
}

void DovaneTest::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The screen of the two-channel cabinet simulator follows only that product.
    if (connection.getTraits().cabinetChannels != 2)
    {
        stopTimer();
        return;
    }

    const bool hasModel = connection.getModelRecord() != nullptr;

    // Notifications from the system parameters are ignored until a model record exists. After
    // that, each one starts or stops the timer to follow the connection's test-application flag
    // and refreshes every system reading, including bias.
    if (source == &connection.getSystemParams())
    {
        if (! hasModel)
            return;

        if (connection.isTestApplication())
            startTimer (timerIntervalMs);
        else
            stopTimer();

        showSystemValues();
        biasBar.setValue (connection.getSystemValue (biasSystemId), juce::dontSendNotification);
    }
    else if (source == &connection.getPatchList())
    {
        if (hasModel)
            showPatchName();
    }
    else if (source == &connection)
    {
        // The identity values are refreshed on every notification from the connection, with no
        // check for a model record.
        values[0].setText (connection.getFamilyName(), juce::dontSendNotification);
        values[1].setText (connection.getModelName(), juce::dontSendNotification);
        values[2].setText (connection.getFirmwareVersionString(), juce::dontSendNotification);
    }
    else
    {
        // Any other broadcaster stops the timer.
        stopTimer();
    }
}

void DovaneTest::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff231f20));
}

void DovaneTest::resized()
{
    // The two-channel layout takes only the component's size, unlike the one-channel layout, which
    // also needs an indicator count.
    const auto l = TestScreenLayout::twoChannel (getWidth(), getHeight());
    screenTitle.setBounds (l.title);

    for (size_t i = 0; i < l.rows.size(); ++i)
    {
        captions[i].setBounds (l.rows[i].caption);
        values[i].setBounds (l.rows[i].value);
    }

    testModeButton.setBounds (l.testMode);
    channelLabel.setBounds (l.channel);
    reverbKnob.setBounds (l.reverb);
    patchCaption.setBounds (l.patchCaption);
    patchNameLabel.setBounds (l.patchName);
    voiceLabel.setBounds (l.voice);
    biasBar.setBounds (l.bias);
    biasCaption.setBounds (l.biasCaption);
}
