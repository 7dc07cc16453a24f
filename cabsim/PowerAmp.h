#pragma once

#include "base/UiStrings.h"
#include "cabsim/TorVanComponent.h"
#include "widgets/DeviceBindings.h"
#include "widgets/VoiceSelectKnob.h"

#include <array>

class AmpConnection;

// The one-channel cabinet simulator's power-amp row: valve type (cabinet id
// 9), resonance (10) and presence (11) selectors of five steps, and the
// continuous drive (8). Each user change sends its one value and starts no
// coefficient upload; device reports set the knobs without notification, so
// nothing is echoed. A release on a selector's entry label picks that entry.
// The selectors draw in the connected product's variant, which this section
// hands them.
//
// Listens to the connection's cabinet list only, until destroyed. Message
// thread only.
class PowerAmp : public TorVanComponent
{
public:
    enum Knob { valve, resonance, presence, drive };

    explicit PowerAmp (AmpConnection& connection);
    ~PowerAmp() override;

    void sliderValueChanged (juce::Slider*) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void showSliderMenu (juce::Slider&, int, int) override {}

    // The entry whose label band holds (x, y) in a selector knob of size
    // w x h with the given number of entries and top/bottom margin; -1 when
    // the point lies in no band (the right half, or outside the margins).
    static int entryAt (int x, int y, int w, int h, int entries, int margin);

    // The knob's cabinet parameter id.
    static int idOf (int knob);

    // Hands the three selector styles the connected product's variant: on a
    // product whose selector values count from zero, a value lights the
    // entry at that position. The variant follows the model: the view calls
    // it at each connection message, the section itself at construction.
    void handVariantToSelectors();

    std::array<juce::Slider, 4> knobs;

    // The knobs' names, in the order of knobs, untranslated.
    const juce::StringArray knobNames { UiStrings::powerAmpKnob, UiStrings::ampControlResonance,
                                        UiStrings::ampControlPresence, UiStrings::drive };

private:
    AmpConnection& connection;
    VoiceSelectKnob valveKnobStyle, resonanceKnobStyle, presenceKnobStyle;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PowerAmp)
};
