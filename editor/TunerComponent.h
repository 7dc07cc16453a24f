#pragma once

#include "editor/model/TunerRules.h"
#include "widgets/DeviceBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// The tuner's dial: the note the device reports in the middle, a dotted arc
// scale with its range labels, an arc from twelve o'clock to the deviation,
// and a top marker that turns green while the string is
// in tune. It shows only what the device's tuner reports say, and only while
// the tuner is on (setShown). Message thread only; it reads the connection's
// note and deviation after the system list's change message.
class TunerComponent : public juce::Component,
                       public juce::ChangeListener
{
public:
    explicit TunerComponent (AmpConnection& connection);
    ~TunerComponent() override;

    // The display range: full deflection at +/- 100 x s cents.
    void setSensitivity (float s);
    float getSensitivity() const noexcept { return sensitivity; }

    // The note and the range labels show exactly while the tuner is on.
    void setShown (bool on);

    // Every change message of the broadcasters the bindings name (the
    // connection, its lists) comes here and is handed on to them.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override { bindings.handleChange (source); }

    void resized() override;
    void paint (juce::Graphics&) override;

    float getDeviationCents() const noexcept { return deviationCents; }
    bool isInTune() const;

    juce::Label noteLabel, minusLabel, plusLabel;

private:
    void showReport();

    AmpConnection& connection;
    float sensitivity = TunerRules::defaultSensitivity;
    float deviationCents = 0.0f;
    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TunerComponent)
};
