#pragma once

#include "widgets/TorVanKnob.h"
#include "widgets/TorVanSlider.h"
#include "widgets/TorVanTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Common base of every cabinet-simulator section (the channel, room and
// master strips, the equaliser, the power amp). It owns the section's title
// line, the fader, button and knob styles its children share, a popup menu a
// section refills for each right click, and the switch of its sliders' value
// popups. Message thread only.
//
// How a section ties a control to the device (every section does this):
//  1. A user change: the listener callback maps the control to its cabinet
//     parameter id (CabParam) and calls AmpConnection::setCabParameter with
//     the value (a slider's truncated to an integer, a toggle's as 0 or 1).
//     Without an identified model the connection does nothing.
//  2. Changes made elsewhere: on each change message of the connection's
//     cabinet list the section reads its ids again and sets the controls
//     silently, so no value bounces back to the device.
//  3. Value popups: sections with popups listen to the system list and call
//     setValuePopupsEnabled with the setting showKnobsValues (default true).
//  4. A change that alters the filters (cabinet, microphone, axis, room) is
//     followed by the connection's coefficient engine's sendAll; level, pan,
//     solo, mute, power-amp and equaliser values travel as single values.
//  The section removes its listener registrations in its destructor.
//
// The styles outlive the section's own children (members of a derived class
// are destroyed first); a child takes one through setLookAndFeel, or the
// style's applyTo for sliders that need its value box.
class TorVanComponent : public juce::Component,
                        public juce::Button::Listener,
                        public juce::Slider::Listener,
                        public juce::ChangeListener,
                        public juce::ComboBox::Listener
{
public:
    // The title shows at the section's top (see resized).
    explicit TorVanComponent (const juce::String& title);
    ~TorVanComponent() override;

    // The listener callbacks do nothing here; sections override what they use.
    void buttonClicked (juce::Button*) override {}
    void sliderValueChanged (juce::Slider*) override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}

    // Draws nothing: the view paints the background.
    void paint (juce::Graphics&) override {}

    // Places the title; sections that lay out more call this first. The
    // title's size follows the whole window's height H (the section's own
    // when it has no parent). Let t = trunc(0.01 H); the title spans the
    // full width from y = min(h, t) + trunc(0.004 H) and is
    // min(h - min(h, t), trunc(0.045 H)) high.
    void resized() override;

    // Sets the title's text (and its component name), then lays out again.
    void setTitle (const juce::String& text);

    // Value popups on drag and on hover (hidden 2000 ms after the mouse
    // leaves) for every slider child, except the last child, which never
    // gets them (a strip's pan control is placed last for that reason).
    void setValuePopupsEnabled (bool show);

    // The right-click menu of one of the section's sliders, at a screen
    // position in whole pixels. The strips offer "Set Value" and "Zero
    // Fader", the equaliser its own; a section without one does nothing.
    virtual void showSliderMenu (juce::Slider& slider, int screenX, int screenY) = 0;

    static constexpr int popupHideMs = 2000;

protected:
    juce::PopupMenu menu;
    juce::Label titleLabel;

    // The equaliser's faders: "+10" / "-10", short travel, value box below.
    TorVanSlider eqFaderStyle { "-10", "+10", true, true };
    // Channel and room faders and the pan control: "+12dB" / "-12dB".
    TorVanSlider channelFaderStyle { "-12dB", "+12dB", false, true };
    // The master fader: "+6dB" / "-INF".
    TorVanSlider masterFaderStyle { "-INF", "+6dB", false, true };
    // Solo, mute and the equaliser's buttons.
    TorVanTextButton buttonStyle;
    // The power amp's drive knob: "Min" and "Max" at the ends of its travel.
    TorVanKnob driveKnobStyle { true, "Min", "Max", true, false, false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanComponent)
};
