#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;
class SelectionWindow;

// A short-lived request for one channel's cabinet window: made for one press
// of a strip's Cab button and destroyed right after. On construction it
// creates the window (hidden, with a cabinet chooser inside) into the
// WindowManager's slot of the channel when that slot is empty; channel 1
// uses the channel-one slot, any other channel the channel-two slot.
// Message thread only.
class TorvanCabSelectWindowComponent
{
public:
    // topLeft: where a new window's top-left corner goes.
    TorvanCabSelectWindowComponent (AmpConnection& connection, const juce::String& title, int channel,
                                    juce::Point<int> topLeft);

    // The window in the channel's slot, or null.
    static SelectionWindow* windowOf (int channel);

    const int channel;

private:
    JUCE_DECLARE_NON_COPYABLE (TorvanCabSelectWindowComponent)
};

// Toggles the channel's cabinet window: a hidden one appears in front, a
// visible one goes; without a window it does nothing.
void showOrHideCabinetWindow (TorvanCabSelectWindowComponent& request);
