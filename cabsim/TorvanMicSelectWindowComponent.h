#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;
class SelectionWindow;

// A short-lived request for one channel's microphone window: made for one press
// of a strip's Mic button and destroyed right after. On construction it
// creates the window (hidden, with a microphone chooser inside) into the
// WindowManager's slot of the channel when that slot is empty; channel 1
// uses the channel-one slot, any other channel the channel-two slot.
// Message thread only.
class TorvanMicSelectWindowComponent
{
public:
    // topLeft: where a new window's top-left corner goes.
    // The title is chosen once, when the window is made: "Microphone
    // Selection Window" on the one-channel pedal, else "Microphone One ..."
    // for channel 1 and "Microphone Two ..." for any other channel.
    TorvanMicSelectWindowComponent (AmpConnection& connection, int channel, juce::Point<int> topLeft);

    static juce::String titleFor (bool oneChannelProduct, int channel);

    // The window in the channel's slot, or null.
    static SelectionWindow* windowOf (int channel);

    const int channel;

private:
    JUCE_DECLARE_NON_COPYABLE (TorvanMicSelectWindowComponent)
};

// Toggles the channel's microphone window: a hidden one appears in front, a
// visible one goes; without a window it does nothing.
void showOrHideMicrophoneWindow (TorvanMicSelectWindowComponent& request);
