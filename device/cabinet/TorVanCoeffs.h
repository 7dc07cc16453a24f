#pragma once

#include "device/state/AmpConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Builds the filter data of a cabinet simulator from the built-in coefficient
// sets, in the set length its traits give (`shortFilterSets`), and uploads it
// (not to a product whose traits give it the lite cabinet instead): the cabinet block of
// each channel, then the room block. While an upload is under way the
// editing surfaces are disabled, so that edits cannot race the filter data.
//
// Cabinet values read (CabParam): the cabinet, microphone and axis of each
// channel and the room type.
//
// A cabinet, microphone or room out of range, or a set that fails its
// checks, falls back to the first cabinet or room (logged), so a block always
// has the size the device expects. All calls on the message thread.
class TorVanCoeffs : private juce::Timer
{
public:
    static constexpr int pauseMs = 1000;      // the editor stays disabled at least this long
    static constexpr int maxPauseMs = 5000;   // and never longer, even if the upload never ends
    static constexpr int pollMs = 50;

    // mainContent gives the main window's content component (or null).
    TorVanCoeffs (AmpConnection& connection, std::function<juce::Component*()> mainContent);
    ~TorVanCoeffs() override;

    // Enables or disables the cabinet editor's floating selection windows,
    // which the floor above owns; the application fills it at start-up and
    // empties it at shutdown. Message thread.
    static void setWindowsEnabledHook (std::function<void (bool enabled)> hook);

    // Computes the filters for the cabinet values now held and uploads them.
    // Nothing happens while no device model is identified.
    void sendAll();

    // One cabinet block (4n + 1 words): the 12-section set for a product with
    // the short filter sets (`shortFilterSets`), the 32-section set otherwise. Cabinet 0 is "no cabinet" and always
    // takes the first cabinet's dynamic on-axis set.
    std::vector<float> selectCabMicCoefficients (int cabinet, int microphone, bool offAxis);

    // The room block: N, N pairs (delay, gain) of the first list, N of the
    // second, then the room's parameter block (24 floats with the short filter
    // sets, 31 otherwise).
    std::vector<float> computeRoomCoefficients (int roomType);

    // Enables or disables the main content, mouse clicks included, and the
    // selection windows through the hook.
    void setEditorEnabled (bool enabled);

    bool isEditorPaused() const { return isTimerRunning(); }

    // Shortens the pause and its upper bound (tests).
    void setPauses (int minimumMs, int maximumMs) noexcept { pause = minimumMs; maxPause = maximumMs; }

private:
    void timerCallback() override;
    bool shortForm() const;

    AmpConnection& connection;
    std::function<juce::Component*()> mainContent;
    juce::uint32 lastSendMs = 0;
    int pause = pauseMs;
    int maxPause = maxPauseMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanCoeffs)
};
