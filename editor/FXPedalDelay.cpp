/*
 * Builds the delay pedal: a feedback, level and time knob, a tap button and the base's selector
 * and foot switch. Device values arrive through the bindings and move controls without
 * notification. User moves go out through the connection from the listener callbacks. Tapping is
 * routed through the time knob with synchronous notification, so a tap is sent exactly as if the
 * knob had been turned. Connection changes set the time range, and system-list changes set the tap
 * button's visibility and the knob popups.
 */
#include "editor/FXPedalDelay.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"

namespace
{
    using DelayRules = DelayPedalRules;
}

FXPedalDelay::FXPedalDelay (AmpConnection& connectionToUse, TapButton::Clock tapClock)
    : FXPedal (UiStrings::delay, DelayRules::typeNames(), false),
      tapButton (std::move (tapClock)),
      connection (connectionToUse)
{
    setAccentColour (juce::Colour (DelayRules::accentColour));
    setIcon (getIcons().delayIcon);

    // Feedback gets the short range (0 to 31); level and time start at 0 to 127 until
    // followConnection sets the time range in milliseconds.
    setUpKnob (feedbackKnob, UiStrings::feedback, true);
    setUpKnob (levelKnob, UiStrings::level, false);
    setUpKnob (timeKnob, UiStrings::time, false);
    // The time reads in milliseconds, not on the 0 to 10 scale.
    timeKnob.textFromValueFunction = nullptr;
    timeKnob.setTextValueSuffix (TRANS (UiStrings::ms));

    // The knobs listen so that user moves reach sliderValueChanged; every device update below uses
    // dontSendNotification, so it is not echoed back.
    for (auto* knob : { &feedbackKnob, &levelKnob, &timeKnob })
    {
        knob->addListener (this);
        addAndMakeVisible (*knob);
    }

    tapButton.setSize (PedalRules::switchSize, PedalRules::switchSize);
    tapButton.setWaveShape (false);
    tapButton.setColour (juce::TextButton::buttonColourId, juce::Colour (DelayRules::accentColour));
    addAndMakeVisible (tapButton);
    // The button shows at once, but the foot switch moves aside for it only
    // once the setting has been read (the first system-list message).
    tapButton.toFront (false);

    auto& patch = connection.getPatchParams();
    bindings.value (patch, DelayRules::typeParameter, [this] (unsigned char v) { showTypeFromDevice (v); });
    bindings.value (patch, DelayRules::switchParameter, [this] (unsigned char v) { showSwitchFromDevice (v != 0); });
    bindings.value (patch, DelayRules::feedbackParameter, [this] (unsigned char v) { feedbackKnob.setValue (v, juce::dontSendNotification); });
    bindings.value (patch, DelayRules::levelParameter, [this] (unsigned char v) { levelKnob.setValue (v, juce::dontSendNotification); });
    // The time is split over two patch bytes, so this runs when either arrives and rebuilds the
    // value from both current bytes rather than from the one that changed.
    bindings.values (patch, { DelayRules::timeLowParameter, DelayRules::timeHighParameter }, [this] {
        // The knob limits the time to its range; the blink follows the device's time.
        const auto time = DelayRules::timeFromBytes (connection.getPatchValue (DelayRules::timeLowParameter),
                                                connection.getPatchValue (DelayRules::timeHighParameter));
        timeKnob.setValue (time, juce::dontSendNotification);
        tapButton.setRate (DelayRules::tapRateFor (time));
    });
    bindings.onMoved = [this] { resized(); };

    // A tap becomes a time through the time knob: sendNotificationSync runs sliderValueChanged at
    // once, which sends the tempo and sets the blink from that time. When timeForTapRate gives
    // nothing, the knob keeps its value.
    bindings.onChange (tapButton, [this] {
        if (const auto time = DelayRules::timeForTapRate (tapButton.getRate()))
            timeKnob.setValue (*time, juce::sendNotificationSync);
        resized();
    });
    bindings.onChange (connection, [this] { followConnection(); });
    // A new sound puts every knob at its minimum, stops the blink with a zero rate and clears the
    // selector and switch.
    bindings.followSound (connection, [this] {
        for (auto* knob : { &feedbackKnob, &levelKnob, &timeKnob })
            knob->setValue (knob->getMinimum(), juce::dontSendNotification);
        tapButton.setRate (0.0f);
        showNoTypeAndSwitchOff();
    });
    bindings.onChange (connection.getSystemParams(), [this] { followSettings(); });

    setKnobPopupsEnabled (showKnobValuesSetting());
}

FXPedalDelay::~FXPedalDelay() = default;

bool FXPedalDelay::identified() const
{
    return connection.getModelRecord() != nullptr;
}

void FXPedalDelay::setKnobPopupsEnabled (bool show)
{
    for (auto* knob : { &feedbackKnob, &levelKnob, &timeKnob })
        setPopups (*knob, show);
}

void FXPedalDelay::buttonClicked (juce::Button* button)
{
    // Only the foot switch sends here; its toggle state goes out as 1 or 0.
    if (button == &footSwitch)
        connection.setPatchParameter (DelayRules::switchParameter, footSwitch.getToggleState() ? 1 : 0);
}

void FXPedalDelay::comboBoxChanged (juce::ComboBox* box)
{
    // A cleared selector has no position the one-byte parameter could hold.
    if (const auto position = selectedType(); box == &typeSelector && position.has_value())
        connection.setPatchParameter (DelayRules::typeParameter, (unsigned char) *position);
}

void FXPedalDelay::sliderValueChanged (juce::Slider* slider)
{
    // The cast truncates. The feedback and level ranges fit the one-byte parameters; the time goes
    // through setDelayTempo instead.
    const auto value = (int) slider->getValue();

    if (slider == &feedbackKnob)
    {
        connection.setPatchParameter (DelayRules::feedbackParameter, (unsigned char) value);
    }
    else if (slider == &levelKnob)
    {
        connection.setPatchParameter (DelayRules::levelParameter, (unsigned char) value);
    }
    else if (slider == &timeKnob)
    {
        // The blink follows the new time before the time is sent.
        tapButton.setRate (DelayRules::tapRateFor (value));
        // Both bytes in one message; the link sends only while a device is open.
        connection.setDelayTempo (value);
    }
}

void FXPedalDelay::followConnection()
{
    // The longest time depends on the product's traits and on whether a model is identified. The
    // tap limits are set to the knob's range, so the tap and the knob cover the same times.
    const auto longest = DelayRules::longestTimeMs (connection.getTraits(), identified());
    timeKnob.setRange ((double) DelayRules::shortestTimeMs, (double) longest, 1.0);
    tapButton.minPeriodMs = DelayRules::shortestTimeMs;
    tapButton.maxPeriodMs = longest;
    resized();
}

void FXPedalDelay::followSettings()
{
    const auto show = showTapButtonsSetting();
    tapButton.setVisible (show);
    // The base layout reads tapShown to move the foot switch aside, so it must be set before
    // resized runs.
    tapShown = show;
    setKnobPopupsEnabled (showKnobValuesSetting());
    resized();
}

void FXPedalDelay::resized()
{
    FXPedal::resized();

    const auto w = getWidth();
    const auto h = getHeight();
    // Nothing is placed while the pedal has no size yet.
    if (w <= 0 || h <= 0)
        return;

    using Place = PedalRules::KnobPlace;
    // The tap button's centre comes from the layout that FXPedal::resized just computed, so the
    // base call must come first.
    tapButton.setCentrePosition (PedalRules::tapButtonCentre (getLayout()));
    feedbackKnob.setCentrePosition (PedalRules::knobCentre (Place::upperLeft, w, h));
    levelKnob.setCentrePosition (PedalRules::knobCentre (Place::upperRight, w, h));
    timeKnob.setCentrePosition (PedalRules::knobCentre (Place::lowerMiddle, w, h));
}

