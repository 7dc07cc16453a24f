#pragma once

#include "cabsim/model/CabinetVisualLayout.h"
#include "widgets/DeviceBindings.h"
#include "widgets/RandomWrapper.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// One channel's picture atop a cabinet-simulator view: the selected
// cabinet with the selected microphone before it (on or off axis), over a
// dark gradient and a floor line. The dice button (a RandomWrapper) picks
// cabinet, microphone and axis afresh for each channel
// of the connected product and uploads the filters once.
//
// Owns its outlines; follows the connection and its cabinet list (every
// change message re-reads the channel's cabinet, microphone and axis and lays
// out again). A cabinet or microphone value outside the lists draws nothing
// of it and is logged once per value. Message thread only.
//
// Made as (channel 1, false, true) by the single-channel view; the dual one
// makes that one and (2, true, false), and gives the first of them its
// two-channel layout itself. Only the one-channel product's visual and
// channel two's show the dice button.
class TorVanVisual : public RandomWrapper
{
public:
    TorVanVisual (AmpConnection& connection, int channel, bool twoChannelLayout, bool buttonOnRight);
    ~TorVanVisual() override;

    // With the two-channel layout the picture is wider and the floor one
    // rising line, for two visuals side by side.
    void setTwoChannelLayout (bool shouldUse);
    bool isTwoChannelLayout() const noexcept { return twoChannelLayout; }

    // Re-reads the cabinet, microphone and axis and repaints. A "DI" cabinet
    // (0) draws no microphone.
    void refreshIcons();

    // What the dice button does: writes a random cabinet (never "DI"),
    // microphone and axis for channel one and, unless the product has one
    // channel, for channel two; then one coefficient upload and the cabinet
    // list's change message. Without an identified model nothing is written
    // or sent, and the picture is drawn from the list as it stands.
    void randomise();

    // Makes the dice draws repeatable (tests); 0, the default, seeds each
    // draw randomly.
    void setRandomSeed (juce::int64 seed) noexcept { randomSeed = seed; }

    void resized() override;
    void paint (juce::Graphics&) override;

    const int channel;
    const int cabinetId, microphoneId, axisId;

    // The last layout, for tests and the views.
    const CabinetVisualLayout& getLayout() const noexcept { return layout; }
    bool isMicrophoneDrawn() const noexcept { return ! micLine.isEmpty(); }
    bool isCabinetDrawn() const noexcept { return ! cabLine.isEmpty(); }

private:
    bool buttonSettingOn() const;
    void logOutOfList (const char* what, int value, const char* drawnInstead, int& lastLogged);

    bool twoChannelLayout;
    juce::int64 randomSeed = 0;

    // As in the icon store, and fitted to the layout.
    juce::Path cabLine, cabMask, micLine, micMask;
    juce::Path cabLineShown, cabMaskShown, micLineShown, micMaskShown;
    CabinetVisualLayout layout;

    int loggedCabinet = -1, loggedMicrophone = -1;
    DeviceBindings bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanVisual)
};
