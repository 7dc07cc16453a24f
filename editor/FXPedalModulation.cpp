/*
 * Builds the modulation pedal. Selector positions index `types`, which applyTypeList rebuilds from
 * the product's traits and the voice byte. From the selected effect, setUpType sets the knob
 * captions, which controls are visible, the harmonic toggle, whether tapping is allowed, and the
 * rate table. setRateRange sets the tap period limits. The speed maps to a blink either by a curve
 * (when the traits say modulationRateByCurve) or through the table; a tap maps back to a speed by
 * the same route. These steps run in that order because each uses what the one before set.
 */
#include "editor/FXPedalModulation.h"

#include "base/Capitals.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"

namespace
{
    using ModulationRules = ModulationPedalRules;

    // Used only for the selector's initial entries; later product lists replace each entry's text
    // in applyTypeList.
    juce::StringArray namesOf (const std::array<ModulationRules::Type, ModulationRules::typeCount>& types)
    {
        juce::StringArray names;
        for (auto type : types)
            names.add (ModulationRules::nameOf (type));
        return names;
    }

    // Renames and repaints only when the shown caption differs, so repeated setUpType calls leave
    // unchanged knobs alone.
    void setCaption (juce::Slider& knob, const juce::String& name)
    {
        const auto shown = inCapitals (TRANS (name));
        if (knob.getName() != shown)
        {
            knob.setName (shown);
            knob.repaint();
        }
    }
}

FXPedalModulation::FXPedalModulation (AmpConnection& connectionToUse, TapButton::Clock tapClock)
    : FXPedal (UiStrings::modulation, namesOf (ModulationRules::defaultTypes()), false),
      tapButton (std::move (tapClock)),
      connection (connectionToUse)
{
    setAccentColour (juce::Colour (ModulationRules::accentColour));
    setIcon (getIcons().modulationIcon);

    // These are the first effect's captions, which showNoSound restores; knob19 gets the short
    // range (0 to 31), the others 0 to 127.
    setUpKnob (knob19, UiStrings::pitch, true);
    setUpKnob (knob20, UiStrings::manual, false);
    setUpKnob (speedKnob, UiStrings::speed, false);
    setUpKnob (knob21, UiStrings::depth, false);
    for (auto* knob : { &knob19, &knob20, &speedKnob, &knob21 })
    {
        knob->addListener (this);
        addAndMakeVisible (*knob);
    }

    tapButton.setSize (PedalRules::switchSize, PedalRules::switchSize);
    tapButton.setWaveShape (true);
    tapButton.setColour (juce::TextButton::buttonColourId, juce::Colour (ModulationRules::accentColour));
    addAndMakeVisible (tapButton);
    // The button shows at once, but the foot switch moves aside for it only
    // once the setting has been read (the first system-list message).
    tapButton.toFront (false);

    harmonicToggle.setButtonText (inCapitals (TRANS (UiStrings::harmonic)));
    harmonicToggle.setSize (55, 45);
    harmonicToggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (ModulationRules::accentColour));
    harmonicToggle.outlineStyle = true;
    harmonicToggle.centredLayout = true;
    harmonicToggle.textFollowsState = true;
    // Starts on; nothing is sent, as no model is identified yet.
    harmonicToggle.setToggleStateAnimated (true);
    harmonicToggle.addListener (this);
    // Added hidden: only setUpType makes it visible, and only for effects whose setup asks for it.
    addChildComponent (harmonicToggle);

    auto& patch = connection.getPatchParams();
    // These four bytes each move their own knob directly, without notification.
    for (auto [knob, id] : { std::make_pair (&knob19, ModulationRules::knob19Parameter), std::make_pair (&knob20, ModulationRules::knob20Parameter),
                             std::make_pair (&knob21, ModulationRules::knob21Parameter), std::make_pair (&speedKnob, ModulationRules::speedParameter) })
        bindings.value (patch, id, [knob] (unsigned char v) { knob->setValue (v, juce::dontSendNotification); });
    bindings.value (patch, ModulationRules::switchParameter, [this] (unsigned char v) { showSwitchFromDevice (v != 0); });
    // The harmonic mode, the bass voices' effects and the blink rate each
    // depend on more than one byte.
    bindings.values (patch, { ModulationRules::knob20Parameter, ModulationRules::voiceParameter, ModulationRules::typeParameter, ModulationRules::speedParameter },
                     [this] { showEffectFromDevice(); });
    bindings.onMoved = [this] { resized(); };

    // A tap sets the speed, and the tap button may have changed its visibility, so the pedal is
    // laid out again.
    bindings.onChange (tapButton, [this] { showTapRate(); resized(); });
    // The flag says whether the settings may have changed: only a system-list change rereads the
    // popup setting.
    bindings.onChange (connection, [this] { followConnection (false); });
    bindings.followSound (connection, [this] { showNoSound(); });
    bindings.onChange (connection.getSystemParams(), [this] { followConnection (true); });

    setKnobPopupsEnabled (showKnobValuesSetting());
}

FXPedalModulation::~FXPedalModulation() = default;

bool FXPedalModulation::identified() const
{
    return connection.getModelRecord() != nullptr;
}

bool FXPedalModulation::rateByCurve() const
{
    return connection.getTraits().modulationRateByCurve;
}

std::optional<FXPedalModulation::Type> FXPedalModulation::selectedEffect() const
{
    // The selector holds typeCount entries, so any selected position indexes `types` within
    // bounds.
    if (const auto position = selectedType())
        return types[(size_t) *position];
    return std::nullopt;
}

void FXPedalModulation::setKnobPopupsEnabled (bool show)
{
    for (auto* knob : { &knob19, &knob20, &speedKnob, &knob21 })
        setPopups (*knob, show);
}

bool FXPedalModulation::applyTypeList()
{
    // On an unchanged list nothing is touched, so the selected entry and its text stay as they
    // are.
    const auto wanted = ModulationRules::typesFor (connection.getTraits(), connection.getPatchValue (ModulationRules::voiceParameter));
    if (wanted == types)
        return false;

    // Compares the effect at the same position before and after the swap, not the position itself.
    const auto before = selectedEffect();
    types = wanted;
    // Item IDs are positions plus one; for example position 2 is ID 3.
    for (int i = 0; i < ModulationRules::typeCount; ++i)
        typeSelector.changeItemText (i + 1, inCapitals (TRANS (ModulationRules::nameOf (types[(size_t) i]))));

    // The selector keeps showing the old text of its selected entry until it
    // is selected again; done without notification, so nothing is sent.
    if (const auto position = selectedType())
    {
        // Clearing with ID 0 and then reselecting the same position forces the new text to show.
        typeSelector.setSelectedId (0, juce::dontSendNotification);
        typeSelector.setSelectedItemIndex (*position, juce::dontSendNotification);
    }
    repaint();
    // True, for example, when position 1 stays selected but types[1] is now a different effect.
    return selectedEffect() != before;
}

void FXPedalModulation::setUpType()
{
    // The tap button starts from the setting, and the effect may then forbid it. The table falls
    // back to none, so with no effect selected no stale table remains.
    const auto showTap = showTapButtonsSetting();
    tapButton.setVisible (showTap);
    tapShown = showTap;
    table = &ModulationRules::rateTable (ModulationRules::Table::none);

    if (const auto effect = selectedEffect())
    {
        // The harmonic mode is offered only with an identified model whose traits give the tremolo
        // one.
        const auto harmonicAvailable = identified() && connection.getTraits().tremoloHasHarmonic;
        const auto setup = ModulationRules::setupFor (*effect, harmonicAvailable, harmonicToggle.getToggleState());

        setCaption (knob19, setup.knob19Name);
        knob20.setVisible (setup.knob20Shown);
        if (setup.knob20Name)
            setCaption (knob20, *setup.knob20Name);
        setCaption (knob21, setup.knob21Name);
        speedKnob.setVisible (setup.speedShown);
        harmonicToggle.setVisible (setup.harmonicShown);
        if (! setup.tapAllowed)
        {
            tapButton.setVisible (false);
            tapShown = false;
        }
        table = &ModulationRules::rateTable (setup.table);
    }

    resized();
}

void FXPedalModulation::setRateRange()
{
    if (const auto effect = selectedEffect())
    {
        // Effects without a tap period range keep the limits already set.
        if (const auto range = ModulationRules::tapPeriodRange (*effect))
        {
            tapButton.minPeriodMs = range->first;
            tapButton.maxPeriodMs = range->second;
        }
    }
    // Passes the current normalised rate back so that the rate is set again against the limits
    // just chosen.
    tapButton.setRateNormalised (tapButton.getNormalisedRate());
}

void FXPedalModulation::showBlinkRateFor (int speed)
{
    // Clamped to the table's 128 entries: 200 becomes 127 and -5 becomes 0.
    const auto s = juce::jlimit (0, 127, speed);

    if (rateByCurve())
    {
        // With no effect selected the curve uses the phaser's; the result is kept for
        // getCurvePeriodMs.
        curvePeriodMs = ModulationRules::curveBlinkPeriod (s, selectedEffect().value_or (Type::phaser),
                                                 tapButton.minPeriodMs, tapButton.maxPeriodMs);
        tapButton.setPeriodMs (curvePeriodMs);
        return;
    }

    // The table entry for this speed is placed between the tap limits as a normalised rate.
    tapButton.setRateNormalised (ModulationRules::tablePosition ((*table)[(size_t) s], tapButton.minPeriodMs, tapButton.maxPeriodMs));
}

void FXPedalModulation::buttonClicked (juce::Button* button)
{
    // Without an identified model, clicks send nothing and change no setup.
    if (! identified())
        return;

    if (button == &footSwitch)
    {
        connection.setPatchParameter (ModulationRules::switchParameter, footSwitch.getToggleState() ? 1 : 0);
        // After switching, the speed knob is reset from the connection's stored speed byte without
        // notification.
        speedKnob.setValue (connection.getPatchValue (ModulationRules::speedParameter), juce::dontSendNotification);
    }
    else if (button == &harmonicToggle)
    {
        // The harmonic mode travels in knob20's parameter; setUpType then runs because the
        // tremolo's first knob follows the mode.
        connection.setPatchParameter (ModulationRules::knob20Parameter,
                                      (unsigned char) ModulationRules::harmonicValueToSend (harmonicToggle.getToggleState()));
        setUpType();
    }
}

void FXPedalModulation::comboBoxChanged (juce::ComboBox* box)
{
    // setUpType chooses the table and setRateRange sets the limits, and both must come before the
    // blink is computed from them.
    setUpType();
    setRateRange();

    // On the curve product the speed is read from the connection's stored byte, not from the knob.
    if (rateByCurve())
    {
        // Whole milliseconds, as the device counts them.
        const auto period = (float) (int) ModulationRules::curveBlinkPeriod (connection.getPatchValue (ModulationRules::speedParameter),
                                                                   selectedEffect().value_or (Type::phaser),
                                                                   tapButton.minPeriodMs, tapButton.maxPeriodMs);
        tapButton.setPeriodMs (period);
    }
    else
    {
        showBlinkRateFor ((int) speedKnob.getValue());
    }

    // A cleared selector has no position the one-byte parameter could hold.
    if (const auto position = selectedType(); box == &typeSelector && position.has_value())
        connection.setPatchParameter (ModulationRules::typeParameter, (unsigned char) *position);
}

void FXPedalModulation::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    // Each knob sends its value as one byte; only the speed also drives the blink.
    if (slider == &knob19)
        connection.setPatchParameter (ModulationRules::knob19Parameter, (unsigned char) value);
    else if (slider == &knob20)
        connection.setPatchParameter (ModulationRules::knob20Parameter, (unsigned char) value);
    else if (slider == &knob21)
        connection.setPatchParameter (ModulationRules::knob21Parameter, (unsigned char) value);
    else if (slider == &speedKnob)
    {
        connection.setPatchParameter (ModulationRules::speedParameter, (unsigned char) value);
        showBlinkRateFor (value);
    }
}

void FXPedalModulation::showTapRate()
{
    const auto hz = tapButton.getRate();
    // A rate of zero or below means no tap, so the speed is left unchanged.
    if (hz <= 0.0f)
        return;

    if (rateByCurve())
    {
        // sendNotificationSync makes sliderValueChanged send the new speed and set the blink at
        // once.
        speedKnob.setValue (ModulationRules::curveSpeedForRate (hz, selectedEffect().value_or (Type::phaser),
                                                      tapButton.minPeriodMs, tapButton.maxPeriodMs),
                            juce::sendNotificationSync);
    }
    else if (const auto speed = ModulationRules::speedForTappedPeriod (1000.0f / hz, *table))
    {
        // 1000 / hz turns the rate into a period: 2 Hz gives 500 ms. When the table has no
        // matching speed, the knob stays.
        speedKnob.setValue (*speed, juce::sendNotificationSync);
    }
}

void FXPedalModulation::followConnection (bool settingsChanged)
{
    // The list is applied before setup, because setUpType reads the selected effect from the
    // current list. The limits change only when the effect did.
    const auto effectChanged = applyTypeList();
    setUpType();
    if (effectChanged)
        setRateRange();
    if (settingsChanged)
        setKnobPopupsEnabled (showKnobValuesSetting());
    resized();
}

void FXPedalModulation::showNoSound()
{
    // As built: the first effect's captions on all four knobs, the harmonic
    // mode on and hidden, no blink.
    for (auto* knob : { &knob19, &knob20, &speedKnob, &knob21 })
    {
        knob->setValue (knob->getMinimum(), juce::dontSendNotification);
        knob->setVisible (true);
    }
    setCaption (knob19, UiStrings::pitch);
    setCaption (knob20, UiStrings::manual);
    setCaption (knob21, UiStrings::depth);
    // Toggled only when off, so the animation does not run when the mode is already on.
    if (! harmonicToggle.getToggleState())
        harmonicToggle.setToggleStateAnimated (true);
    harmonicToggle.setVisible (false);
    tapButton.setRate (0.0f);

    // The selector is cleared first, so setUpType finds no effect: the tap button follows only the
    // setting and the table is none.
    showNoTypeAndSwitchOff();
    applyTypeList();
    setUpType();
}

void FXPedalModulation::showEffectFromDevice()
{
    const auto value = [this] (int id) { return (int) connection.getPatchValue (id); };

    // The harmonic mode is read from knob20's byte.
    const auto harmonic = ModulationRules::harmonicFromDevice (value (ModulationRules::knob20Parameter));
    const auto harmonicChanged = harmonic != harmonicToggle.getToggleState();
    if (harmonicChanged)
        harmonicToggle.setToggleStateAnimated (harmonic);

    // A bass voice may turn the selected entry into another effect.
    const auto effectChanged = applyTypeList();

    // showTypeFromDevice sits on the left so it runs on every call; with effectChanged first, a
    // changed list would skip showing the device's type.
    if (showTypeFromDevice (value (ModulationRules::typeParameter)) || effectChanged)
    {
        setUpType();
        setRateRange();
    }
    else if (harmonicChanged)
    {
        setUpType();   // the tremolo's first knob follows the harmonic mode
    }

    // The blink is recomputed whenever any of the four bytes arrives, with the table and limits
    // just set.
    showBlinkRateFor (value (ModulationRules::speedParameter));
}

void FXPedalModulation::resized()
{
    FXPedal::resized();

    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    using Place = PedalRules::KnobPlace;
    tapButton.setCentrePosition (PedalRules::tapButtonCentre (getLayout()));
    knob19.setCentrePosition (PedalRules::knobCentre (Place::upperLeft, w, h));
    knob21.setCentrePosition (PedalRules::knobCentre (Place::upperRight, w, h));
    speedKnob.setCentrePosition (PedalRules::knobCentre (Place::lowerLeft, w, h));
    knob20.setCentrePosition (PedalRules::knobCentre (Place::lowerRight, w, h));
    // The toggle shares the lower-right spot with knob20; the effect's setup decides which of the
    // two is visible.
    harmonicToggle.setCentrePosition (PedalRules::knobCentre (Place::lowerRight, w, h));
}

