#include "cabsim/MasterStrip.h"

#include "app/base/SvgIcons.h"
#include "app/base/UiStrings.h"
#include "app/base/UserSettings.h"
#include "cabsim/model/CabinetParameterIds.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/AmpConnection.h"

namespace
{
    const juce::Colour white (0xffffffff), grey (0xff575556), red (0xffd80a2e);
    const juce::Colour brightRed (0xffe35069);   // the highlight red made 40 % brighter
}

MasterStrip::MasterStrip (AmpConnection& c, const juce::String& title)
    : TorVanChannelStrip (c, true)
{
    eqButton.setOnColours (red, brightRed, brightRed);
    eqButton.shouldUseOnColours (true);
    setTitle (title);

    addAndMakeVisible (eqButton);
    eqButton.setButtonText (TRANS (UiStrings::eq));
    eqButton.setClickingTogglesState (true);
    eqButton.setShape (getIcons().smallEqIcon, true, true, true);
    eqButton.setTooltip (TRANS (UiStrings::showHideEq));
    eqButton.addListener (this);
    eqButton.onClick = [this] { connection.sendCabinetChange(); };

    fader.textFromValueFunction = [] (double v) { return CabinetValueText::masterLevelText (v); };
    fader.valueFromTextFunction = [] (const juce::String& t) { return CabinetValueText::masterLevelFromText (t); };
    fader.updateText();
}

MasterStrip::~MasterStrip()
{
    eqButton.setLookAndFeel (nullptr);
}

void MasterStrip::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &fader)
        return;

    connection.setCabParameter (CabParam::masterLevel, (unsigned char) (int) fader.getValue());

    if (muteButton.getToggleState())
        muteButton.setToggleState (false, juce::sendNotificationSync);
}

void MasterStrip::buttonClicked (juce::Button* button)
{
    if (button == &muteButton)
        connection.setCabParameter (CabParam::masterLevel,
                                    muteButton.getToggleState() ? (unsigned char) 0 : (unsigned char) (int) fader.getValue());
    else if (button == &eqButton)
        connection.sendSystemChange();
}

void MasterStrip::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const bool bypassed = connection.getTraits().isPedal ? connection.getCabValue (CabParam::masterEqBypassOneChannel) == 1
                                                         : connection.getCabValue (CabParam::masterEqBypass) == 1;

    if (source == &connection.getCabinetParams())
    {
        fader.setValue (connection.getCabValue (CabParam::masterLevel), juce::dontSendNotification);
        const auto normal = bypassed ? grey : white;
        const auto over = bypassed ? white : grey;
        eqButton.setColours (normal, over, normal);
        eqButton.setOnColours (normal, over, normal);
        eqButton.shouldUseOnColours (true);
    }
    else if (source == &connection.getSystemParams())
    {
        setValuePopupsEnabled (! hasCurrentSettings() || (bool) getSettings().getValue (SettingsKeys::showKnobsValues, true));
    }
    else if (source == &connection)
    {
        TorVanChannelStrip::changeListenerCallback (source);
        // The device's level as the connection holds it (an unchanged value
        // sends no list message).
        if (connection.getModelRecord() != nullptr)
            fader.setValue (connection.getCabValue (CabParam::masterLevel), juce::dontSendNotification);
    }

    repaint();
}

void MasterStrip::resized()
{
    TorVanChannelStrip::resized();
    eqButton.setBounds (ChannelStripLayout::master (layout, fullSize).eq);
}

void MasterStrip::paint (juce::Graphics& g)
{
    TorVanChannelStrip::paint (g);
    g.setColour (eqButton.getToggleState() ? brightRed : white);
    g.drawRoundedRectangle (ChannelStripLayout::outlineAround (eqButton.getBounds(), true).toFloat(), 5.0f, 1.0f);
}
