/*
 * Builds the room strip on the base channel strip: a room selector, a stereo-width selector and
 * the level, solo and mute, each tied to one cabinet value. User changes go out through
 * setCabParameter, a room choice also resends every filter coefficient, and selector changes are
 * dropped while no model is identified. Bindings write reported values back without notification,
 * and a connection message re-reads them all.
 */
#include "cabsim/RoomStrip.h"

#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "cabsim/model/CabinetLists.h"
#include "device/state/CabinetValues.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/AmpConnection.h"
#include "device/cabinet/TorVanCoeffs.h"

RoomStrip::RoomStrip (AmpConnection& c, const juce::String& title)
    : TorVanChannelStrip (c, false)
{
    setTitle (title);

    addAndMakeVisible (roomSelector);
    const auto& rooms = cabinetRooms();
    // Rooms with empty names get no item; each added item's id is its list position plus one.
    for (int p = 0; p < rooms.size(); ++p)
        if (rooms[p].isNotEmpty())
            roomSelector.addItem (TRANS (rooms[p]), p + 1);
    // Starts on the second item until a device value arrives.
    roomSelector.setSelectedItemIndex (1, juce::dontSendNotification);
    roomSelector.addListener (this);

    fader.textFromValueFunction = [] (double v) { return CabinetValueText::channelLevelText (v); };
    fader.valueFromTextFunction = [] (const juce::String& t) { return CabinetValueText::channelLevelFromText (t); };
    fader.updateText();

    addAndMakeVisible (widthSelector);
    const auto& modes = stereoModes();
    // Stereo-mode ids are list position plus one, so a width value v selects id v + 1.
    for (int p = 0; p < modes.size(); ++p)
        widthSelector.addItem (modes[p], p + 1);
    selectWidthFromList (juce::dontSendNotification);
    widthSelector.addListener (this);
    widthSelector.setTextWhenNothingSelected (TRANS (UiStrings::width));

    auto& cabinet = connection.getCabinetParams();
    bindings.value (cabinet, CabParam::roomType.id, [this] (unsigned char room) {
        // A room value past the last item clears the selection instead of picking an item.
        if (room < roomSelector.getNumItems())
            roomSelector.setSelectedItemIndex (room, juce::dontSendNotification);
        else
            roomSelector.setSelectedId (0, juce::dontSendNotification);
    });
    bindings.value (cabinet, CabParam::roomLevel.id, [this] (unsigned char v) { fader.setValue (v, juce::dontSendNotification); });
    bindings.value (cabinet, CabParam::roomSolo.id, [this] (unsigned char v) { soloButton.setToggleState (v != 0, juce::dontSendNotification); });
    bindings.value (cabinet, CabParam::roomMute.id, [this] (unsigned char v) { muteButton.setToggleState (v != 0, juce::dontSendNotification); });
    bindings.value (cabinet, CabParam::roomWidth.id, [this] (unsigned char) { selectWidthFromList (juce::dontSendNotification); });
    bindings.onChange (connection.getSystemParams(), [this] {
        setValuePopupsEnabled (currentSettingFlag (SettingsKeys::showKnobsValues, true));
    });
    bindings.onChange (connection, [this] {
        // The device's values: shown, never sent back. The room selector starts
        // on the second room, and a device value equal to what the list held
        // before sends no change message, so it is read here too.
        if (connection.getModelRecord() != nullptr)
            bindings.showAll();
        else
            selectWidthFromList (juce::dontSendNotification);
        resized();
    });
}

RoomStrip::~RoomStrip()
{
    roomSelector.removeListener (this);
    widthSelector.removeListener (this);
}

void RoomStrip::selectWidthFromList (juce::NotificationType notification)
{
    widthSelector.setSelectedId (connection.getCabValue (CabParam::roomWidth.id) + 1, notification);
}

void RoomStrip::comboBoxChanged (juce::ComboBox* box)
{
    // Nothing is sent while no model is identified, even though the selector on screen has already
    // changed.
    if (connection.getModelRecord() == nullptr)
        return;

    if (box == &roomSelector)
    {
        // No selection gives index -1, which is clamped to send 0; the coefficient upload follows
        // the room value.
        connection.setCabParameter (CabParam::roomType.id, (unsigned char) juce::jmax (0, roomSelector.getSelectedItemIndex()));
        connection.getCoefficientEngine().sendAll();
    }
    else if (box == &widthSelector)
    {
        // Id 0, meaning no selection, and id 1 both send width 0.
        connection.setCabParameter (CabParam::roomWidth.id, (unsigned char) juce::jmax (0, widthSelector.getSelectedId() - 1));
    }
}

void RoomStrip::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &fader)
        return;

    // The fader value is truncated to an int, then to the byte that is sent.
    connection.setCabParameter (CabParam::roomLevel.id, (unsigned char) (int) fader.getValue());
    fader.textFromValueFunction = [] (double v) { return CabinetValueText::channelLevelText (v); };
}

void RoomStrip::buttonClicked (juce::Button* button)
{
    // Solo and mute are sent as 1 or 0 from the button's toggle state.
    if (button == &soloButton)
        connection.setCabParameter (CabParam::roomSolo.id, soloButton.getToggleState() ? 1 : 0);
    else if (button == &muteButton)
        connection.setCabParameter (CabParam::roomMute.id, muteButton.getToggleState() ? 1 : 0);
}

void RoomStrip::resized()
{
    TorVanChannelStrip::resized();
    // The selectors' places depend on the strip's height and the full-size flag.
    const auto places = ChannelStripLayout::room (layout, getHeight(), fullSize);
    roomSelector.setBounds (places.roomSelector);
    widthSelector.setBounds (places.widthSelector);
}
