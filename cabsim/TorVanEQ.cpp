/*
 * Implements the equaliser section shared by both views: four band faders, two cut-frequency
 * knobs, bypass and cut switches, a preset box and a dismiss cross. The chosen channel, together
 * with the product's traits, decides through EqualiserModel::parameterId which cabinet parameters
 * the controls read and write. readChannelValues pulls those values on each cabinet-list message,
 * and user changes go out through send. Preset choices are remembered per channel in presetMemory;
 * a patch-list message clears the current channel's memory. The bound handlers and slider changes
 * do nothing while no model is identified.
 */
#include "cabsim/TorVanEQ.h"
#include "widgets/KeyFocusMark.h"

#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "cabsim/model/CabinetLists.h"
#include "cabsim/model/CabinetValueText.h"
#include "device/state/AmpConnection.h"
#include "editor/model/AmpLists.h"

namespace
{
    using VT = CabinetValueText;
    using EqualiserModel::Control;

    // Index-aligned with bandFaders and cutKnobs: fader i is band control i, knob 0 is the low cut
    // and knob 1 the high cut.
    constexpr Control bandControls[] { Control::low, Control::lowMid, Control::highMid, Control::high };
    constexpr Control cutControls[] { Control::lowCut, Control::highCut };
    // Size of the dismiss cross shape and width of its outline, in pixels.
    constexpr float crossHeight = 12.0f;
    constexpr float crossOutline = 2.0f;

    // A band's name in the user's language. The outer bands are looked up
    // under keys of their own, so that all four read as one set of words
    // beside the noise gate's "Low" and "High" levels; in English they are
    // the list's names.
    juce::String eqBandShownName (int band)
    {
        // translate with a fallback: where the own key has no translation, the list's name is
        // shown.
        if (band == 0)
            return juce::translate (UiStrings::eqLowBand, eqBandNames()[0]);
        if (band == 3)
            return juce::translate (UiStrings::eqHighBand, eqBandNames()[3]);
        return TRANS (eqBandNames()[band]);
    }
}

TorVanEQ::TorVanEQ (AmpConnection& connectionToUse)
    : TorVanComponent (TRANS (UiStrings::eqMasterTitle)),
      connection (connectionToUse)
{
    dismissButton.setName ("dismissButton");
    // Indexed by channel: entry 0 is empty for no channel, then cabinet one, cabinet two and the
    // master; setChannel indexes this list directly.
    titles = { {}, TRANS (UiStrings::eqCabOneTitle), TRANS (UiStrings::eqCabTwoTitle), TRANS (UiStrings::eqMasterTitle) };

    for (size_t i = 0; i < bandFaders.size(); ++i)
    {
        auto& fader = bandFaders[i];
        // The text functions come before the style makes the value box, and
        // the box is written once more at the end: a value the device reports
        // that equals the fader's starting value moves nothing, so the box
        // would keep a plain number (a band cut to -10 dB reading "0").
        fader.textFromValueFunction = [] (double v) { return VT::gainText (v); };
        fader.valueFromTextFunction = [] (const juce::String& t) { return VT::gainFromText (t); };
        addAndMakeVisible (fader);
        fader.setSliderStyle (juce::Slider::LinearVertical);
        fader.setSliderSnapsToMousePosition (false);
        fader.addListener (this);
        KeyFocusMark::letKeysReach (fader);
        eqFaderStyle.applyTo (fader);
        fader.setName (eqBandShownName ((int) i));
        // Raw byte range from 0 to 255 in whole steps; gainText turns a value into the gain text
        // the box shows.
        fader.setRange (0.0, 255.0, 1.0);
        fader.addMouseListener (this, false);
        // The range is set by now, so this write shows the starting value in gain text rather than
        // as a plain number.
        fader.updateText();
    }

    for (size_t i = 0; i < cutKnobs.size(); ++i)
    {
        auto& knob = cutKnobs[i];
        addAndMakeVisible (knob);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setSliderSnapsToMousePosition (false);
        // With no value box, "Set Value" and a double click do nothing on a knob; its value shows
        // only in the popup.
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.addListener (this);
        KeyFocusMark::letKeysReach (knob);
        knob.setName (TRANS (cutFilterNames()[(int) i]));
        knob.setRange (0.0, 255.0, 1.0);
        knob.addMouseListener (this, false);
    }

    auto& lowCutKnob = cutKnobs[0];
    // Each cut knob converts text with its own lowest and highest frequency from CabinetValueText.
    lowCutKnob.textFromValueFunction = [] (double v) { return VT::frequencyText (v, VT::lowCutMinHz, VT::lowCutMaxHz); };
    lowCutKnob.valueFromTextFunction = [] (const juce::String& t) { return VT::frequencyFromText (t, VT::lowCutMinHz, VT::lowCutMaxHz); };
    lowCutKnobStyle.applyTo (lowCutKnob);

    auto& highCutKnob = cutKnobs[1];
    highCutKnob.textFromValueFunction = [] (double v) { return VT::frequencyText (v, VT::highCutMinHz, VT::highCutMaxHz); };
    highCutKnob.valueFromTextFunction = [] (const juce::String& t) { return VT::frequencyFromText (t, VT::highCutMinHz, VT::highCutMaxHz); };
    highCutKnobStyle.applyTo (highCutKnob);
    // Only the high-cut knob's travel is skewed.
    highCutKnob.setSkewFactor (EqualiserModel::highCutSkewFactor());

    const std::pair<juce::Button*, juce::String> buttons[] {
        { &bypassButton, TRANS (UiStrings::eqBypassButton) },
        { &lowCutButton, TRANS (UiStrings::eqLowCutButton) },
        { &highCutButton, TRANS (UiStrings::eqHighCutButton) },
        { &dismissButton, {} },
    };
    for (const auto& [button, text] : buttons)
    {
        addAndMakeVisible (*button);
        button->setButtonText (text);
        button->setLookAndFeel (&buttonStyle);
        // All four buttons toggle, the cross included: it stays on until a view calls
        // resetDismiss, and the views read it through isDismissOn.
        button->setClickingTogglesState (true);
        button->addListener (this);
    }

    // The cross is drawn from the look-and-feel's cross shape with an outline; it has no text.
    dismissButton.setShape (getLookAndFeel().getCrossShape (crossHeight), true, true, false);
    dismissButton.setOutline (juce::Colour (crossColour), crossOutline);

    addAndMakeVisible (presetBox);
    presetBox.setTextWhenNothingSelected (TRANS (UiStrings::eqPresetsPrompt));
    presetBox.addListener (this);
    // An item's id is its preset index + 1, so 0 stays "nothing selected"; a preset whose name
    // translates to empty gets no item, which leaves a gap in the ids.
    for (int p = 0; p < EqualiserModel::presetCount; ++p)
    {
        const auto text = TRANS (eqVoicings()[p]);
        if (text.isNotEmpty())
            presetBox.addItem (text, p + 1);
    }

    // Which bytes the controls show follows the channel chosen and the
    // product, so every change of the cabinet list reads them all again.
    bindings.onChange (connection.getCabinetParams(), [this] {
        if (isModelIdentified())
            readChannelValues();
    });
    // A patch-list message means a different patch: the box shows nothing and only the current
    // channel forgets its preset; other channels keep theirs.
    bindings.onChange (connection.getPatchList(), [this] {
        if (! isModelIdentified())
            return;
        presetBox.setSelectedId (0, juce::dontSendNotification);
        if (channel >= 0 && channel < (int) presetMemory.size())
            presetMemory[(size_t) channel] = 0;
    });
    // The popup setting is read again on each system-list message, defaulting to on.
    bindings.onChange (connection.getSystemParams(), [this] {
        if (isModelIdentified())
            setValuePopupsEnabled (currentSettingFlag (SettingsKeys::showKnobsValues, true));
    });
}

TorVanEQ::~TorVanEQ()
{
    // The styles belong to the base, which is destroyed after these controls, so each control is
    // detached from its style first.
    for (auto* b : { (juce::Button*) &bypassButton, (juce::Button*) &lowCutButton,
                     (juce::Button*) &highCutButton, (juce::Button*) &dismissButton })
        b->setLookAndFeel (nullptr);
    for (auto& s : bandFaders)
        s.setLookAndFeel (nullptr);
    for (auto& s : cutKnobs)
        s.setLookAndFeel (nullptr);
}

//==============================================================================
void TorVanEQ::setChannel (int newChannel)
{
    // There is no range check, so newChannel must index one of the four titles; the controls are
    // not read here and catch up on the next cabinet-list message.
    channel = newChannel;
    setTitle (titles[newChannel]);
}

void TorVanEQ::resetDismiss()
{
    // Silent, so the system-list message that the cross sends when clicked is not raised again.
    dismissButton.setToggleState (false, juce::dontSendNotification);
}

int TorVanEQ::rememberedPreset (int forChannel) const noexcept
{
    // A channel outside presetMemory reads as 0, meaning no preset.
    return forChannel >= 0 && forChannel < (int) presetMemory.size() ? presetMemory[(size_t) forChannel] : 0;
}

bool TorVanEQ::isModelIdentified() const
{
    return connection.getModelRecord() != nullptr;
}

std::optional<int> TorVanEQ::idOf (Control control) const
{
    // Empty when the product has no such parameter on this channel, as readChannelValues allows
    // for bypass; send then does nothing.
    return EqualiserModel::parameterId (control, channel, connection.getTraits());
}

void TorVanEQ::send (Control control, int value)
{
    // The value is narrowed to one byte; the controls' 0 to 255 range keeps it within that.
    if (const auto id = idOf (control))
        connection.setCabParameter (*id, (unsigned char) value);
}

std::optional<EqualiserModel::Control> TorVanEQ::controlOf (const juce::Slider* slider) const
{
    for (size_t i = 0; i < bandFaders.size(); ++i)
        if (slider == &bandFaders[i])
            return bandControls[i];
    for (size_t i = 0; i < cutKnobs.size(); ++i)
        if (slider == &cutKnobs[i])
            return cutControls[i];
    return std::nullopt;
}

juce::Slider* TorVanEQ::sliderOf (juce::Component* component)
{
    // Only this section's own faders and knobs count; any other component, slider or not, gives
    // null.
    auto* slider = dynamic_cast<juce::Slider*> (component);
    return controlOf (slider).has_value() ? slider : nullptr;
}

//==============================================================================
void TorVanEQ::paint (juce::Graphics& g)
{
    // Fills the whole section, so the pictures beneath do not show through while it slides.
    g.fillAll (juce::Colour (backgroundColour));
}

void TorVanEQ::resized()
{
    TorVanComponent::resized();

    // EqualiserModel::layout derives every rectangle from the section's size, after the base has
    // placed the title.
    const auto l = EqualiserModel::layout (getWidth(), getHeight());
    bypassButton.setBounds (l.bypassButton);
    presetBox.setBounds (l.presetBox);
    lowCutButton.setBounds (l.lowCutButton);
    highCutButton.setBounds (l.highCutButton);
    cutKnobs[0].setBounds (l.lowCutKnob);
    cutKnobs[1].setBounds (l.highCutKnob);
    for (size_t i = 0; i < bandFaders.size(); ++i)
        bandFaders[i].setBounds (l.faders[i]);
    dismissButton.setBounds (l.dismissButton);
}

//==============================================================================
void TorVanEQ::sliderValueChanged (juce::Slider* slider)
{
    // Values read from the device are set silently, so this runs only for user moves and for
    // asynchronous menu changes; the value is truncated to an int before sending.
    if (! isModelIdentified())
        return;

    if (const auto control = controlOf (slider))
        send (*control, (int) slider->getValue());
}

void TorVanEQ::enableCutKnobs()
{
    // A cut knob may be turned only when EqualiserModel::cutKnobEnabled allows it for its switch
    // state and the bypass state.
    const auto bypassed = bypassButton.getToggleState();
    cutKnobs[0].setEnabled (EqualiserModel::cutKnobEnabled (lowCutButton.getToggleState(), bypassed));
    cutKnobs[1].setEnabled (EqualiserModel::cutKnobEnabled (highCutButton.getToggleState(), bypassed));
}

void TorVanEQ::buttonClicked (juce::Button* button)
{
    // Each switch sends 1 or 0, then works out again which cut knobs may be turned.
    if (button == &lowCutButton)
    {
        send (Control::lowCutOn, lowCutButton.getToggleState() ? 1 : 0);
        enableCutKnobs();
    }
    else if (button == &highCutButton)
    {
        send (Control::highCutOn, highCutButton.getToggleState() ? 1 : 0);
        enableCutKnobs();
    }
    else if (button == &bypassButton)
    {
        send (Control::bypass, bypassButton.getToggleState() ? 1 : 0);
        enableCutKnobs();
        applyBypass (bypassButton.getToggleState());
        // The strips recolour their EQ icons, and this section reads back.
        connection.sendCabinetChange();
    }
    else if (button == &dismissButton)
    {
        // The cross only raises a system-list message; the views then see isDismissOn and slide
        // the equaliser out.
        connection.sendSystemChange();
    }
}

void TorVanEQ::applyBypass (bool bypassed)
{
    // Bypass greys out the faders and both cut switches; the bypass button and the preset box stay
    // usable.
    for (auto& fader : bandFaders)
        fader.setEnabled (! bypassed);

    // A knob whose filter is off stays disabled either way.
    for (auto& knob : cutKnobs)
        if (knob.isEnabled())
            knob.setEnabled (! bypassed);

    lowCutButton.setEnabled (! bypassed);
    highCutButton.setEnabled (! bypassed);
}

void TorVanEQ::readChannelValues()
{
    // Channel 0 means no channel is chosen, so nothing is read; a channel above the master is
    // ignored too.
    if (channel < 1 || channel > EqualiserModel::masterChannel)
        return;

    // Only bypass is looked up with a check below; the other controls' ids are used directly.
    const auto valueOf = [this] (Control control) { return (int) connection.getCabValue (*idOf (control)); };

    for (size_t i = 0; i < bandFaders.size(); ++i)
        bandFaders[i].setValue (valueOf (bandControls[i]), juce::dontSendNotification);
    for (size_t i = 0; i < cutKnobs.size(); ++i)
        cutKnobs[i].setValue (valueOf (cutControls[i]), juce::dontSendNotification);

    lowCutButton.setToggleState (valueOf (Control::lowCutOn) != 0, juce::dontSendNotification);
    highCutButton.setToggleState (valueOf (Control::highCutOn) != 0, juce::dontSendNotification);

    // A product without a master bypass keeps the switch as it stands.
    if (const auto bypassId = idOf (Control::bypass))
        bypassButton.setToggleState (connection.getCabValue (*bypassId) != 0, juce::dontSendNotification);

    // Bypass is applied first and the knobs last: applyBypass never re-enables a disabled knob, so
    // enableCutKnobs decides their final state.
    applyBypass (bypassButton.getToggleState());
    enableCutKnobs();
    // Shows the preset last chosen for this channel, or nothing when its memory is 0.
    presetBox.setSelectedId (presetMemory[(size_t) channel], juce::dontSendNotification);
}

//==============================================================================
void TorVanEQ::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetBox)
        return;

    const auto id = presetBox.getSelectedId();
    // id - 1 turns the box id back into the preset index; an index with no preset returns before
    // anything changes.
    const auto preset = EqualiserModel::makePreset (id - 1);
    if (! preset.has_value())
        return;

    // The preset is kept for applyPreset, and its id is remembered for this channel so
    // readChannelValues can show it again.
    currentPreset = *preset;
    if (channel >= 0 && channel < (int) presetMemory.size())
        presetMemory[(size_t) channel] = id;

    applyPreset();

    // The device patch values' listeners learn that the sound changed. Not
    // the patch list: its message would clear the preset just chosen.
    connection.getPatchParams().sendChangeMessage();
}

void TorVanEQ::applyPreset()
{
    const auto& p = currentPreset;
    // In the same order as bandControls, so bands[i] belongs to fader i.
    const int bands[] { p.low, p.lowMid, p.highMid, p.high };

    for (size_t i = 0; i < bandFaders.size(); ++i)
        bandFaders[i].setValue (bands[i], juce::dontSendNotification);
    // The controls are set silently, so sliderValueChanged sends nothing; each value goes out
    // exactly once through the sends below.
    cutKnobs[0].setValue (p.lowCutFrequency, juce::dontSendNotification);
    cutKnobs[1].setValue (p.highCutFrequency, juce::dontSendNotification);
    lowCutButton.setToggleState (p.lowCutOn, juce::dontSendNotification);
    highCutButton.setToggleState (p.highCutOn, juce::dontSendNotification);

    // Under bypass the knobs stay disabled, as the rest of the section is.
    enableCutKnobs();

    // Sent in this order: the four bands, both cut switches, then both frequencies; the bypass is
    // left as it is.
    for (size_t i = 0; i < bandFaders.size(); ++i)
        send (bandControls[i], bands[i]);
    send (Control::lowCutOn, p.lowCutOn ? 1 : 0);
    send (Control::highCutOn, p.highCutOn ? 1 : 0);
    send (Control::lowCut, p.lowCutFrequency);
    send (Control::highCut, p.highCutFrequency);
}

//==============================================================================
void TorVanEQ::mouseDown (const juce::MouseEvent& e)
{
    // Only a right click opens a menu; other clicks pass on to the slider's normal handling.
    if (! e.mods.isRightButtonDown())
        return;

    if (auto* slider = sliderOf (e.eventComponent))
    {
        // The menu is anchored at the click's screen position, rounded to whole pixels.
        const auto screen = e.eventComponent->localPointToGlobal (e.position);
        showSliderMenu (*slider, juce::roundToInt (screen.x), juce::roundToInt (screen.y));
    }
}

void TorVanEQ::mouseDoubleClick (const juce::MouseEvent& e)
{
    // A double click on a slider without a value box, such as a cut knob, does nothing.
    if (auto* slider = sliderOf (e.eventComponent))
        if (slider->getTextBoxPosition() != juce::Slider::NoTextBox)
            slider->showTextBox();
}

const juce::PopupMenu& TorVanEQ::buildSliderMenu (juce::Slider& slider)
{
    // SafePointers are used because the menu and its item actions outlive this call; if the slider
    // or the section is deleted first, the item does nothing.
    juce::Component::SafePointer<juce::Slider> target (&slider);
    juce::Component::SafePointer<TorVanEQ> self (this);

    menu.clear();
    menu.addItem (TRANS (UiStrings::eqMenuSetValue), [target]
    {
        if (target != nullptr && target->getTextBoxPosition() != juce::Slider::NoTextBox)
            target->showTextBox();
    });
    menu.addItem (TRANS (UiStrings::eqMenuZeroFader), [target]
    {
        // "Zero Fader" also works on the cut knobs: it sets zeroValue on whichever slider was
        // clicked, and the asynchronous notification makes sliderValueChanged send it.
        if (target != nullptr)
            target->setValue (EqualiserModel::zeroValue, juce::sendNotificationAsync);
    });
    menu.addItem (TRANS (UiStrings::eqMenuZeroAll), [self]
    {
        // "Zero All" covers only the four band faders, and the knobs keep their values; each fader
        // goes out through its own asynchronous notification.
        if (self != nullptr)
            for (auto& fader : self->bandFaders)
                fader.setValue (EqualiserModel::zeroValue, juce::sendNotificationAsync);
    });
    return menu;
}

void TorVanEQ::showSliderMenu (juce::Slider& slider, int screenX, int screenY)
{
    // No result callback is needed, because each item carries its own action.
    buildSliderMenu (slider);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&slider)
                            .withTargetScreenArea ({ screenX, screenY, 1, 1 }));
}
