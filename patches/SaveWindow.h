#pragma once

#include "patches/model/SaveChoices.h"
#include "widgets/ButtonWithIcon.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AmpConnection;
class PatchFiles;

// The chooser that the top bar's save button opens: where the current sound
// goes, into a device slot, into a local patch file, or (where offered) into
// the device's manual-mode settings, then passes on to whatever performs
// that. The button of the current sound's source is highlighted,
// red while that sound has unsaved edits.
//
// Owns the alert window that is shown (deleted once, after its modal loop
// has ended) and the three buttons. Never shown itself. Losing the device
// closes it as if cancelled. Message thread only.
class SaveWindow : public juce::Component,
                   public juce::Button::Listener,
                   public juce::ChangeListener
{
public:
    // patchFiles writes the local patch files; without it that choice does nothing.
    SaveWindow (AmpConnection& connection, PatchFiles* patchFiles);
    ~SaveWindow() override;

    // Runs the chooser's modal loop, then what the answer asks for; returns
    // the answer (0 Cancel or a lost device, 1 device, 2 local, 3 manual mode).
    int run();

    // What the answer asks for, after the loop has ended.
    void handleResult (int result);

    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::AlertWindow* getAlertWindow() const noexcept  { return alertWindow.get(); }
    ButtonWithIcon& getButton (SaveChoices::Choice choice);

    static constexpr int buttonWidth = 300;
    static constexpr int buttonHeight = 40;

private:
    AmpConnection& connection;
    PatchFiles* const patchFiles;
    std::unique_ptr<juce::AlertWindow> alertWindow;
    bool connectionGone = false;   // the application quit while the window was open
    std::unique_ptr<ButtonWithIcon> saveToDeviceButton, saveLocalButton, saveManualButton;
    bool listening = false;

    void stopListening();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SaveWindow)
};

// Builds the chooser, runs it and what it leads to, and returns when all of
// that has closed. Message thread; from another thread it waits for the
// message thread, as MessageThreadCall does.
void runSaveWindow (AmpConnection& connection, PatchFiles* patchFiles);
