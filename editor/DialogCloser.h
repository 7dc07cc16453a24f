#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// Ends a modal dialog of the device settings (with result 0, as its Cancel
// or OK would) when the device it edits goes away, so nothing the user does
// in it afterwards is sent to a device that is no longer there, or to the
// next one plugged in. Lives on the dialog's stack frame. Message thread.
class DialogCloser : private juce::ChangeListener
{
public:
    DialogCloser (AmpConnection& connection, juce::Component& dialog);
    ~DialogCloser() override;

    // True once the device went away while the dialog ran.
    bool closedByDisconnect() const noexcept { return closed; }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    AmpConnection& connection;
    juce::Component::SafePointer<juce::Component> dialog;
    const void* modelAtStart;
    bool closed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogCloser)
};
