/*
 * Builds one cabinet channel's mixer strip on top of the base channel strip and keeps it in step
 * with the connection in both directions. User moves and clicks go out as single cabinet values
 * through setCabParameter, while device bindings write reported values back into the controls
 * without notification, so nothing is echoed. The Cab and Mic buttons show or hide the channel's
 * selection windows on the message thread, and paint outlines them by those windows' visibility.
 * Connection messages re-title the strip, show EQ and pan only for a two-channel product and
 * re-read all values; icon colours follow the channel's cabinet and EQ-bypass values.
 */
#include "cabsim/CabStrip.h"
#include "widgets/KeyFocusMark.h"

#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "cabsim/SelectionWindow.h"
#include "cabsim/TorvanCabSelectWindowComponent.h"
#include "cabsim/TorvanMicSelectWindowComponent.h"
#include "device/state/CabinetValues.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/AmpConnection.h"

namespace
{
    const juce::Colour white (0xffffffff), grey (0xff575556);
    const juce::Colour outlineOn (0xffe35069);   // the highlight red made 40 % brighter

    // Makes an icon button a toggle so its state can be outlined and read back, sets its shape
    // resized to fit with kept proportions and a drop shadow, and gives it a translated tooltip.
    void setupIcon (juce::ShapeButton& b, const juce::Path& shape, const juce::String& tooltip)
    {
        b.setClickingTogglesState (true);
        b.setShape (shape, true, true, true);
        b.setTooltip (TRANS (tooltip));
    }

    // The on state gets the same three colours as the off state, so toggling never changes an
    // icon's colour; only the values read in updateIconColours do.
    void useColours (juce::ShapeButton& b, juce::Colour normal, juce::Colour over, juce::Colour down)
    {
        b.setColours (normal, over, down);
        b.setOnColours (normal, over, down);
        b.shouldUseOnColours (true);
    }
}

// The parameter ids for the channel's cabinet and EQ bypass are looked up once here and kept
// const; the other ids are looked up at each send.
CabStrip::CabStrip (AmpConnection& c, const juce::String& title, int channelToUse, bool twoChannels)
    : TorVanChannelStrip (c, false),
      channel (channelToUse),
      cabParamId (CabParam::ofChannel (channelToUse, CabParam::cabinet).id),
      eqBypassParamId (CabParam::ofChannel (channelToUse, CabParam::eqBypass).id),
      twoChannelLayout (twoChannels),
      stripTitle (title)
{
    setTitle (title);

    addAndMakeVisible (cabButton);
    cabButton.setButtonText (inCapitals (TRANS (UiStrings::cab)) + juce::String (channel));
    cabButton.addListener (this);
    setupIcon (cabButton, getIcons().smallAmpsIcon, UiStrings::showHideCabSelection);

    addAndMakeVisible (micButton);
    micButton.setButtonText (inCapitals (TRANS (UiStrings::mic)) + juce::String (channel));
    micButton.addListener (this);
    setupIcon (micButton, getIcons().mic57LineIcon, UiStrings::showHideMicSelection);

    // Added hidden; followConnection shows it only for a product with exactly two cabinet
    // channels. A click sends a cabinet change through onClick and, through buttonClicked, a
    // system change.
    addChildComponent (eqButton);
    eqButton.setButtonText (TRANS (UiStrings::eq));
    eqButton.onClick = [this] { connection.sendCabinetChange(); };
    eqButton.shouldUseOnColours (true);
    setupIcon (eqButton, getIcons().smallEqIcon, UiStrings::showHideEq);
    eqButton.addListener (this);

    fader.textFromValueFunction = [] (double v) { return CabinetValueText::channelLevelText (v); };
    fader.valueFromTextFunction = [] (const juce::String& t) { return CabinetValueText::channelLevelFromText (t); };
    fader.updateText();

    addChildComponent (panSlider);
    // Pan runs 0 to 127 in whole steps, so its value always fits the byte it is sent as; a double
    // click returns it to the channel's zero value.
    panSlider.setRange (0.0, 127.0, 1.0);
    panSlider.setValue (CabinetValueText::channelZeroValue, juce::dontSendNotification);
    panSlider.setLookAndFeel (&channelFaderStyle);
    panSlider.setName (TRANS (UiStrings::pan));
    panSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    panSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    panSlider.textFromValueFunction = [] (double v) { return CabinetValueText::panText (v); };
    panSlider.addListener (this);
    KeyFocusMark::letKeysReach (panSlider);
    panSlider.setSliderSnapsToMousePosition (false);
    panSlider.setDoubleClickReturnValue (true, CabinetValueText::channelZeroValue);

    // Level, pan, solo and mute are bound only for channels 1 and 2; any other channel number
    // still gets the cabinet binding below, so its icons follow its cabinet value.
    if (channel == 1 || channel == 2)
    {
        auto& cabinet = connection.getCabinetParams();
        const auto id = [this] (const CabParam::ChannelValue& value) { return CabParam::ofChannel (channel, value).id; };
        // Each helper returns a callback that writes a reported byte into its control without
        // notification; toggleIn treats any nonzero byte as on, so 0 is off and 1 or 255 are both
        // on.
        const auto showIn = [] (juce::Slider& s) { return [&s] (unsigned char v) { s.setValue (v, juce::dontSendNotification); }; };
        const auto toggleIn = [] (juce::Button& b) { return [&b] (unsigned char v) { b.setToggleState (v != 0, juce::dontSendNotification); }; };
        bindings.value (cabinet, id (CabParam::level), showIn (fader));
        bindings.value (cabinet, id (CabParam::pan), showIn (panSlider));
        bindings.value (cabinet, id (CabParam::solo), toggleIn (soloButton));
        bindings.value (cabinet, id (CabParam::mute), toggleIn (muteButton));
        bindings.value (cabinet, eqBypassParamId, [this] (unsigned char) { updateEqColours(); });
    }
    bindings.value (connection.getCabinetParams(), cabParamId, [this] (unsigned char) { updateIconColours(); });
    bindings.onChange (connection.getSystemParams(), [this] { followSettings(); });
    bindings.onChange (connection, [this] { followConnection(); });

    // Run once here so the first colours match the connection's current values before any change
    // message arrives.
    updateIconColours();
    updateEqColours();
}

CabStrip::~CabStrip()
{
    // Clears every child's look-and-feel, the pan slider's channelFaderStyle included, so no child
    // keeps a pointer to a style while members are destroyed.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

juce::String CabStrip::cabinetWindowTitle() const
{
    // Any channel other than 1 gets the Cab Two title, so channel 3 would read Cab Two as well;
    // channel 1 gets Cab One only at full size, else the plain title.
    if (channel != 1)
        return TRANS ("Cabinet Two Selection Window");
    return fullSize ? TRANS ("Cabinet One Selection Window") : TRANS ("Cabinet Selection Window");
}

// Places the selection windows 100 pixels below the main window's top-left corner on screen.
juce::Point<int> CabStrip::windowTopLeft()
{
    // The main window is the strip's top-level component.
    return getTopLevelComponent()->getScreenPosition().translated (0, 100);
}

void CabStrip::sliderValueChanged (juce::Slider* slider)
{
    // The slider value is truncated to an int, then to the byte that is sent.
    if (slider == &panSlider)
        connection.setCabParameter (CabParam::ofChannel (channel, CabParam::pan).id, (unsigned char) (int) panSlider.getValue());
    else if (slider == &fader)
        connection.setCabParameter (CabParam::ofChannel (channel, CabParam::level).id, (unsigned char) (int) fader.getValue());
}

void CabStrip::buttonClicked (juce::Button* button)
{
    if (button == &cabButton)
    {
        // Sets the connection's selecting channel before the window request is built and shown.
        connection.setCabSelectChannel (channel);
        TorvanCabSelectWindowComponent request (connection, cabinetWindowTitle(), channel, windowTopLeft());
        // callFunctionOnMessageThread waits until the function has run, so the request held on the
        // stack stays alive for the whole call.
        juce::MessageManager::getInstance()->callFunctionOnMessageThread (
            [] (void* r) -> void* { showOrHideCabinetWindow (*static_cast<TorvanCabSelectWindowComponent*> (r)); return nullptr; },
            &request);
    }
    else if (button == &micButton)
    {
        connection.setMicSelectChannel (channel);
        TorvanMicSelectWindowComponent request (connection, channel, windowTopLeft());
        juce::MessageManager::getInstance()->callFunctionOnMessageThread (
            [] (void* r) -> void* { showOrHideMicrophoneWindow (*static_cast<TorvanMicSelectWindowComponent*> (r)); return nullptr; },
            &request);
    }
    else if (button == &soloButton)
    {
        // Sends the button's toggle state as 1 or 0.
        connection.setCabParameter (CabParam::ofChannel (channel, CabParam::solo).id, soloButton.getToggleState() ? 1 : 0);
    }
    else if (button == &muteButton)
    {
        connection.setCabParameter (CabParam::ofChannel (channel, CabParam::mute).id, muteButton.getToggleState() ? 1 : 0);
    }
    else if (button == &eqButton)
    {
        connection.sendSystemChange();
    }

    // Repaints after any button so the outlines drawn in paint follow the windows just shown or
    // hidden.
    repaint();
}

void CabStrip::followSettings()
{
    // Without an identified model the value popups and button toggles are left alone; the colours
    // are still refreshed.
    if (connection.getModelRecord() != nullptr)
    {
        setValuePopupsEnabled (currentSettingFlag (SettingsKeys::showKnobsValues, true));

        // Each button's toggle is set to its window's visibility without notification, so a window
        // closed elsewhere unticks its button at the next system-list message and nothing is sent.
        if (auto* w = TorvanCabSelectWindowComponent::windowOf (channel))
            cabButton.setToggleState (w->isVisible(), juce::dontSendNotification);
        if (auto* w = TorvanMicSelectWindowComponent::windowOf (channel))
            micButton.setToggleState (w->isVisible(), juce::dontSendNotification);
    }
    updateIconColours();
}

void CabStrip::followConnection()
{
    const auto traits = connection.getTraits();
    // A product with one cabinet channel gets the plain Cab title and button texts; any other
    // count keeps the title given at construction.
    const bool oneChannelProduct = traits.cabinetChannels == 1;
    setTitle (oneChannelProduct ? inCapitals (TRANS (UiStrings::cab)) : stripTitle);

    if (channel == 1)
    {
        cabButton.setButtonText (oneChannelProduct ? UiStrings::cab : UiStrings::cabOne);
        micButton.setButtonText (oneChannelProduct ? UiStrings::mic : juce::String ("Mic One"));
    }

    // EQ and pan show only when the product reports exactly two channels, so a count of zero or
    // three hides them too.
    const bool twoChannelProduct = traits.cabinetChannels == 2;
    eqButton.setVisible (twoChannelProduct);
    panSlider.setVisible (twoChannelProduct);
    updateEqColours();

    // The device's values as the connection holds them now: a value equal
    // to what the list held before sends no change message, and the pan
    // control starts at its centre, not at the list's value.
    if (connection.getModelRecord() != nullptr)
        bindings.showAll();
    // Lays out again because the visibility of EQ and pan may have just changed.
    resized();
    updateIconColours();
}

void CabStrip::updateIconColours()
{
    // Any nonzero cabinet value counts as a cabinet: white normally and grey under the mouse; zero
    // reverses the pair. Both buttons always get the same colours.
    const bool hasCabinet = connection.getCabValue (cabParamId) != 0;

    for (auto* b : { &cabButton, &micButton })
    {
        if (hasCabinet)
            useColours (*b, white, grey, white);
        else
            useColours (*b, grey, white, grey);
    }

    repaint();
}

void CabStrip::updateEqColours()
{
    // Only a bypass value of exactly 1 greys the icon; 0 or any other value draws it white with a
    // grey hover.
    const bool bypassed = connection.getCabValue (eqBypassParamId) == 1;
    const auto pair = [] (bool greyed) {
        return greyed ? std::make_pair (grey, white) : std::make_pair (white, grey);
    };

    // The on-colours are the pair for (toggle on and bypassed). They only
    // show while the toggle is on, where that is the bypass alone; taking the
    // bypass alone keeps them right when the toggle moves later (a click, or
    // the view turning it off), which does not come back here.
    const auto colours = pair (bypassed);
    eqButton.setColours (colours.first, colours.second, colours.first);
    eqButton.setOnColours (colours.first, colours.second, colours.first);
    eqButton.shouldUseOnColours (true);
}

void CabStrip::resized()
{
    TorVanChannelStrip::resized();

    // Pan and EQ get places only in the two-channel layout; otherwise they keep their last bounds.
    const auto places = ChannelStripLayout::cabStrip (layout, getWidth(), twoChannelLayout);
    cabButton.setBounds (places.cab);
    micButton.setBounds (places.mic);

    if (twoChannelLayout)
    {
        panSlider.setBounds (places.pan);
        eqButton.setBounds (places.eq);
    }
}

void CabStrip::paint (juce::Graphics& g)
{
    TorVanChannelStrip::paint (g);

    // Draws a 1-pixel rounded outline with 5-pixel corners around a button, in the highlight red
    // while highlighted and white otherwise.
    const auto outline = [&] (juce::Button& b, bool highlighted) {
        g.setColour (highlighted ? outlineOn : white);
        g.drawRoundedRectangle (ChannelStripLayout::outlineAround (b.getBounds(), twoChannelLayout).toFloat(), 5.0f, 1.0f);
    };

    const auto* cabWindow = TorvanCabSelectWindowComponent::windowOf (channel);
    const auto* micWindow = TorvanMicSelectWindowComponent::windowOf (channel);
    // A window counts as open only if it exists and is visible, so a channel whose window was
    // never created stays white.
    outline (cabButton, cabWindow != nullptr && cabWindow->isVisible());
    outline (micButton, micWindow != nullptr && micWindow->isVisible());

    // The EQ outline follows the button's own toggle state rather than a window.
    if (twoChannelLayout)
        outline (eqButton, eqButton.getToggleState());
}
