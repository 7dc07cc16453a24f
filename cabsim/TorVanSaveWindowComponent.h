#pragma once

#include "cabsim/TorVanSaveComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AmpConnection;

// The cabinet simulators' save window: an alert window titled after the
// model with the slot chooser inside, "SAVE PATCH" and "Cancel". "SAVE
// PATCH" asks whether to overwrite the chosen slot; "Yes" has the device
// store its current cabinet settings there, "No" opens a fresh save window.
// Losing the device closes the window as if cancelled.
//
// Owns the alert window (the one owner: it is deleted once, after its modal
// loop has ended, never from inside it) and the slot chooser shown in it.
// Never shown itself. Message thread only.
class TorVanSaveWindowComponent : public juce::Component,
                                  public juce::ChangeListener
{
public:
    TorVanSaveWindowComponent (AmpConnection& connection, bool twoChannels);
    ~TorVanSaveWindowComponent() override;

    // Runs the window's modal loop and hands its result to handleResult;
    // returns the result (1 "SAVE PATCH", 0 otherwise).
    int runModal();

    // 1: opens the overwrite question for the chosen slot, which outlives
    // this window. Then the alert window goes.
    void handleResult (int result);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::AlertWindow* getAlertWindow() const noexcept  { return alertWindow.get(); }
    TorVanSaveComponent& getSaveComponent() noexcept    { return *saveComponent; }

    // The overwrite question's answer for a slot (1 "Yes"); what its
    // callback runs, on the message thread.
    static void answerOverwrite (AmpConnection& connection, int slot, int result);

private:
    AmpConnection& connection;
    const bool twoChannels;
    std::unique_ptr<juce::AlertWindow> alertWindow;
    bool connectionGone = false;   // the application quit while the window was open
    std::unique_ptr<TorVanSaveComponent> saveComponent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TorVanSaveWindowComponent)
};

// Shows the save window and returns once it has closed (the overwrite
// question it opened may still be open). Message thread; from another
// thread it waits for the message thread, as MessageThreadCall does.
void runTorVanSaveWindow (AmpConnection& connection, bool twoChannels);
