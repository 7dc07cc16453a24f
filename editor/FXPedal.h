#pragma once

#include "editor/model/PedalRules.h"
#include "widgets/PedalSwitch.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The base of every effect pedal: owns the pedal's title, its type selector
// and its round foot switch, lays them out, and draws the pedal body with its
// dashed inner outline, its icon (in the pedal's accent colour, faded while
// the switch is off) and the selected type's name. Knobs, sending and
// showing the device's values are each pedal's own; the base never talks to
// a device. A type travels as its zero-based place in the selector's list.
// Message thread only.
class FXPedal : public juce::Component,
                public juce::ChangeListener,
                public juce::ComboBox::Listener,
                public juce::Button::Listener
{
public:
    // name and types untranslated: the title and the type names show
    // translated and in capitals.
    FXPedal (const juce::String& name, const juce::StringArray& types, bool hideTypeName);
    ~FXPedal() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}

    // Value popups of the pedal's knobs while dragging and on hover; the
    // base has no knobs.
    virtual void setKnobPopupsEnabled (bool /*show*/) {}

    void setIcon (const juce::Path& icon);
    void setAccentColour (juce::Colour colour);
    juce::Colour getAccentColour() const noexcept { return accentColour; }

    // Shows a type that came from the device, without telling anyone:
    // nothing selected when the value lies outside the list (and a log line
    // the first time such a value arrives). True when the shown type changed.
    bool showTypeFromDevice (int deviceValue);

    // The selected position, or nothing while no type is selected.
    std::optional<int> selectedType() const;

    // Sets the foot switch from the device without notification; true when
    // it changed.
    bool showSwitchFromDevice (bool on);

    // Geometry the pedal was last laid out with, and what paint uses.
    const PedalRules::Layout& getLayout() const noexcept { return layout; }
    const juce::Path& getBodyOutline() const noexcept { return bodyOutline; }
    const juce::Path& getTypeNameOutline() const noexcept { return typeNameOutline; }
    const juce::Path& getIconOutline() const noexcept { return iconOutline; }

    juce::TextButton footSwitch;
    juce::ComboBox typeSelector;
    juce::Label title;

protected:
    // Pedals with a visible tap button set it: the foot switch moves
    // aside to make room for it.
    bool tapShown = false;

    // The pedal's part of the sound as built, before any device reported
    // one: no type selected (where the selector offers types), the switch
    // off. Each pedal puts its knobs back beside it.
    void showNoTypeAndSwitchOff();

    // Sets up a knob the way every pedal does: its range (0 to 31 when
    // short, else 0 to 127), rotary drag, no text box, the name translated
    // and in capitals as its caption, the value shown from 0 to 10.
    void setUpKnob (juce::Slider& knob, const juce::String& name, bool shortRange);

    // The knob popups every pedal uses: shown while dragging and on hover,
    // hidden 2000 ms after use.
    void setPopups (juce::Slider& knob, bool show);

    // Reads showKnobsValues from the settings (on when there are none).
    static bool showKnobValuesSetting();
    static bool showTapButtonsSetting();

    // The name used in log lines.
    juce::String pedalName;

private:
    void updateTypeName();

    const bool hideTypeName;
    juce::Path bodyOutline, innerOutline, iconSource, iconOutline, typeNameOutline;
    juce::Colour accentColour { 0x00000000 };
    PedalRules::Layout layout;
    PedalSwitch switchStyle;
    std::optional<int> lastBadType;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXPedal)
};
