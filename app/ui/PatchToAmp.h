#pragma once

#include "widgets/ByteLimitFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;

// The "save to slot" dialog: asks for a name and a slot and stores the
// current sound (fromFile false) or the patch file read into the staging list
// (fromFile true) into that device slot. Never shown itself: it owns the alert
// window that is. What happens with the answer is PatchToAmpResult's.
class PatchToAmp : public juce::Component
{
public:
    // Message thread. name: proposed in the editor (as much of its start as
    // the device keeps); slot: proposed slot, from 1. The editor takes only
    // what the device keeps of a name (AmpConnection::maxPatchNameBytes, as
    // the library's rename), and shows the whole name in one face and size.
    PatchToAmp (AmpConnection& connection, const juce::String& name, int slot, bool fromFile);
    ~PatchToAmp() override;

    // Message thread: shows the dialog modally, on top, and handles the
    // answer once the user has closed it. Returns the result (1: Save).
    int runModal();

    // Stores (or warns) as the answer and the dialog's fields say.
    void handleResult (int result);

    juce::AlertWindow& getAlertWindow() const noexcept  { return *alert; }
    juce::TextEditor* getNameEditor() const;
    juce::Slider& getSlotChooser() noexcept             { return slotChooser; }

    // The warning shown when the slot does not fit the sound's voice: an alert
    // window with "OVERWRITE" and "Cancel", not modal for the caller; the
    // answer runs onOverwrite later on the message thread.
    static void showVoiceWarning (const juce::String& title, const juce::String& message,
                                  std::function<void()> onOverwrite);

private:
    AmpConnection& connection;
    const int slot;
    const juce::String name;
    const bool fromFile;
    ByteLimitFilter nameLimit;   // the editor's; outlives the window
    juce::Slider slotChooser;
    std::unique_ptr<juce::AlertWindow> alert;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchToAmp)
};

// Shows the save dialog modally and returns once the user has closed it and
// the store (if any) has been started. Any thread: the dialog runs on the
// message thread and the caller waits for it, but gives up as soon as it is
// asked to exit or the message loop stops; the dialog then closes as by
// Cancel and stores nothing.
void showPatchToAmp (AmpConnection& connection, const juce::String& name, int slot, bool fromFile);
