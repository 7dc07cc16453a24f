/*
 * Implements the shared mixer strip. The constructor builds the fader, the mute button and, on
 * non-master strips, the solo button, and it listens to the fader's mouse events, so a right click
 * opens the two-item menu and a double click opens the value box. The layout comes from
 * ChannelStripLayout::base and depends on fullSize. The connection handler recomputes fullSize
 * from the connected product's channel count and then lays out again.
 */
#include "cabsim/TorVanChannelStrip.h"
#include "widgets/KeyFocusMark.h"

#include "base/UiStrings.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/AmpConnection.h"

namespace
{
    // Ids start at 1 because a popup menu reports 0 when it is dismissed without a choice.
    enum MenuItem { setValueItem = 1, zeroFaderItem };
}

TorVanChannelStrip::TorVanChannelStrip (AmpConnection& connectionToUse, bool isMaster)
    : TorVanComponent ({}), isMasterStrip (isMaster), connection (connectionToUse)
{
    addAndMakeVisible (fader);
    // Whole steps from 0 to 127; zeroFader takes the 0 dB position from CabinetValueText.
    fader.setRange (0.0, 127.0, 1.0);
    fader.setName (TRANS (UiStrings::level));
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setSliderSnapsToMousePosition (false);
    fader.addListener (this);
    KeyFocusMark::letKeysReach (fader);
    // The strip also receives the fader's mouse events, with eventComponent set to the fader, so
    // mouseDown and mouseDoubleClick below can react to clicks on it.
    fader.addMouseListener (this, false);
    (isMasterStrip ? masterFaderStyle : channelFaderStyle).applyTo (fader);

    // The master strip never adds the solo button as a child, so it stays off screen even though
    // resized still gives it bounds.
    if (! isMasterStrip)
    {
        addAndMakeVisible (soloButton);
        soloButton.setClickingTogglesState (true);
        soloButton.addListener (this);
        soloButton.setLookAndFeel (&buttonStyle);
    }

    addAndMakeVisible (muteButton);
    muteButton.setClickingTogglesState (true);
    muteButton.addListener (this);
    muteButton.setLookAndFeel (&buttonStyle);

    // fullSize is false only when the product reports exactly one cabinet channel; a count of 2,
    // or 0 while nothing is connected, gives the full layout.
    bindings.onChange (connection, [this] {
        fullSize = connection.getTraits().cabinetChannels != 1;
        resized();
    });
}

TorVanChannelStrip::~TorVanChannelStrip()
{
    // The mouse listener and the styles are detached before the controls go; the styles are
    // members of the base, which is destroyed after these controls.
    fader.removeMouseListener (this);
    fader.setLookAndFeel (nullptr);
    soloButton.setLookAndFeel (nullptr);
    muteButton.setLookAndFeel (nullptr);
}

void TorVanChannelStrip::mouseDown (const juce::MouseEvent& e)
{
    // Reacts only to a right button on the fader itself; mouse events from other components that
    // reach this strip are ignored.
    if (e.mods.isRightButtonDown() && e.eventComponent == &fader)
    {
        // The menu is anchored at the click's screen position, rounded to whole pixels.
        const auto onScreen = fader.localPointToGlobal (e.position);
        showSliderMenu (fader, juce::roundToInt (onScreen.x), juce::roundToInt (onScreen.y));
    }
}

void TorVanChannelStrip::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.eventComponent == &fader)
        editFaderValue();
}

void TorVanChannelStrip::editFaderValue()
{
    // A fader styled without a value box ignores "Set Value" and double clicks.
    if (fader.getTextBoxPosition() != juce::Slider::NoTextBox)
        fader.showTextBox();
}

void TorVanChannelStrip::zeroFader()
{
    // With the asynchronous notification, the derived strip's sliderValueChanged runs later on the
    // message thread and sends the value.
    fader.setValue (isMasterStrip ? CabinetValueText::masterZeroValue : CabinetValueText::channelZeroValue,
                    juce::sendNotificationAsync);
}

void TorVanChannelStrip::showSliderMenu (juce::Slider& slider, int screenX, int screenY)
{
    // The shared menu is refilled on each call, so its items never pile up.
    menu.clear();
    menu.addItem (setValueItem, TRANS ("Set Value"));
    menu.addItem (zeroFaderItem, TRANS ("Zero Fader"));

    // The menu outlives this call; if the strip is deleted before a choice is made, the
    // SafePointer becomes null and the callback does nothing.
    juce::Component::SafePointer<TorVanChannelStrip> self (this);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&slider)
                            .withTargetScreenArea ({ screenX, screenY, 1, 1 }),
                        [self] (int chosen) {
                            if (self == nullptr)
                                return;
                            if (chosen == setValueItem)
                                self->editFaderValue();
                            else if (chosen == zeroFaderItem)
                                self->zeroFader();
                        });
}

void TorVanChannelStrip::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::white);

    // A 1 px rule on the right separates this strip from its neighbour; the master strip, placed
    // last in both views, has none. The top rule always runs the full width.
    if (! isMasterStrip)
        g.fillRect (getWidth() - 1, 0, 1, getHeight());

    g.fillRect (0, 0, getWidth(), 1);
}

void TorVanChannelStrip::resized()
{
    // The base places the title first; the strip keeps its own control rectangles in layout so
    // derived strips can read them through getBaseLayout.
    TorVanComponent::resized();

    layout = ChannelStripLayout::base (getWidth(), getHeight(), fullSize);
    fader.setBounds (layout.fader);
    soloButton.setBounds (layout.solo);
    muteButton.setBounds (layout.mute);
}
