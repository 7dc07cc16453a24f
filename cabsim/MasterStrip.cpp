/*
 * Builds the master strip from an output fader, a mute and an EQ toggle, kept in step with the
 * connection's cabinet list. The fader and mute share the one master level value, so muting sends
 * zero, and unmuting or moving the fader sends the fader position. Bindings set the fader and the
 * EQ colours from reported values without notification, and connection and system-list messages
 * refresh the popups, the level and the painting.
 */
#include "cabsim/MasterStrip.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "device/state/CabinetValues.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/AmpConnection.h"

namespace
{
    const juce::Colour stripWhite (0xffffffff), stripGrey (0xff575556), stripRed (0xffd80a2e);
    const juce::Colour brightRed (0xffe35069);   // the highlight red made 40 % brighter
}

MasterStrip::MasterStrip (AmpConnection& c, const juce::String& title)
    : TorVanChannelStrip (c, true)
{
    // These on colours hold only until the bypass binding first runs, which replaces both colour
    // sets.
    eqButton.setOnColours (stripRed, brightRed, brightRed);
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

    auto& cabinet = connection.getCabinetParams();
    // Reads the level from the connection rather than from a binding byte, so the connection
    // callback below can call it too.
    const auto showLevel = [this] { fader.setValue (connection.getCabValue (CabParam::masterLevel.id), juce::dontSendNotification); };
    bindings.values (cabinet, { CabParam::masterLevel.id }, showLevel);
    bindings.values (cabinet, { CabParam::masterEqBypassOneChannel.id, CabParam::masterEqBypass.id }, [this] {
        const bool oneChannel = connection.getTraits().cabinetChannels == 1;
        // Which byte decides the bypass follows the product's channel count; only a value of
        // exactly 1 greys the icon.
        const bool bypassed = oneChannel ? connection.getCabValue (CabParam::masterEqBypassOneChannel.id) == 1
                                         : connection.getCabValue (CabParam::masterEqBypass.id) == 1;
        const auto normal = bypassed ? stripGrey : stripWhite;
        const auto over = bypassed ? stripWhite : stripGrey;
        eqButton.setColours (normal, over, normal);
        eqButton.setOnColours (normal, over, normal);
        eqButton.shouldUseOnColours (true);
    });
    // Repaints whenever the bindings report a move.
    bindings.onMoved = [this] { repaint(); };
    bindings.onChange (connection.getSystemParams(), [this] {
        setValuePopupsEnabled (currentSettingFlag (SettingsKeys::showKnobsValues, true));
        repaint();
    });
    bindings.onChange (connection, [this, showLevel] {
        // The device's level as the connection holds it (an unchanged value
        // sends no list message); the bypass byte to read follows the product.
        if (connection.getModelRecord() != nullptr)
            showLevel();
        bindings.forgetShown();
        repaint();
    });
}

MasterStrip::~MasterStrip()
{
    eqButton.setLookAndFeel (nullptr);
}

void MasterStrip::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &fader)
        return;

    connection.setCabParameter (CabParam::masterLevel.id, (unsigned char) (int) fader.getValue());

    // The unmute notifies synchronously, so buttonClicked runs at once and sends the fader value
    // again. Example: muted with the fader at 90, a move to 91 sends 91, then the unmute sends 91
    // once more.
    if (muteButton.getToggleState())
        muteButton.setToggleState (false, juce::sendNotificationSync);
}

void MasterStrip::buttonClicked (juce::Button* button)
{
    // Muted sends 0, unmuted sends the fader position truncated to a byte; the fader itself is
    // never moved.
    if (button == &muteButton)
        connection.setCabParameter (CabParam::masterLevel.id,
                                    muteButton.getToggleState() ? (unsigned char) 0 : (unsigned char) (int) fader.getValue());
    else if (button == &eqButton)
        connection.sendSystemChange();
}

void MasterStrip::resized()
{
    TorVanChannelStrip::resized();
    // The EQ button's place comes from the master layout for the current size.
    eqButton.setBounds (ChannelStripLayout::master (layout, fullSize).eq);
}

void MasterStrip::paint (juce::Graphics& g)
{
    TorVanChannelStrip::paint (g);
    // The EQ outline turns bright red while the button is toggled on.
    g.setColour (eqButton.getToggleState() ? brightRed : stripWhite);
    g.drawRoundedRectangle (ChannelStripLayout::outlineAround (eqButton.getBounds(), true).toFloat(), 5.0f, 1.0f);
}
