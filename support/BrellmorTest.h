#pragma once

#include "device/state/CabinetValues.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AmpConnection;

// The factory test screen of the one-channel cabinet simulator: the
// connected device's range, model and version captions, three switch
// indicators (they only show a state) and a "TEST MODE" switch that sets
// cabinet parameter 28 on the device. The main component keeps it hidden
// unless its factory flag is set. Message thread only.
class BrellmorTest : public juce::Component,
                     private juce::ChangeListener
{
public:
    static constexpr int testModeCabParameter = CabParam::testMode.id;

    explicit BrellmorTest (AmpConnection& connection);
    ~BrellmorTest() override;

    void resized() override;
    void paint (juce::Graphics&) override {}

    juce::TextButton& getTestModeButton() noexcept         { return testModeButton; }
    juce::TextButton& getIndicator (int index) noexcept     { return switchIndicators[(size_t) index]; }
    const juce::Label& getCaption (int index) const noexcept { return captions[(size_t) index]; }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    int indicatorCount() const;

    AmpConnection& connection;
    std::array<juce::TextButton, 3> switchIndicators;
    std::array<juce::Label, 3> captions, values;
    juce::TextButton testModeButton { "TEST MODE" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrellmorTest)
};
