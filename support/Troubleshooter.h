#pragma once

#include "support/model/TroubleshooterSteps.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Leads a user whose device will not connect through the troubleshooter's
// windows, one modal alert window of the application's look-and-feel at a
// time, in one loop: each window's answer picks the next window
// (TroubleshooterSteps), so no window's loop runs inside another's. Any
// change message of the connection, such as the device being found, closes
// the window and ends the walk. The component itself is never shown.
// Message thread only.
class Troubleshooter : public juce::Component,
                       private juce::ChangeListener
{
public:
    Troubleshooter (juce::ChangeBroadcaster& connection, juce::String supportEmail);
    ~Troubleshooter() override;

    // Runs the walk from its first window to its end; returns when it has ended.
    void run();

    // The window on screen and the state it shows (tests).
    juce::AlertWindow* getWindow() const noexcept  { return window.get(); }
    TroubleshooterSteps::State getState() const noexcept  { return state; }

#if JUCE_LINUX
    static constexpr bool withUdevAdvice = true;
#else
    static constexpr bool withUdevAdvice = false;
#endif

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    std::unique_ptr<juce::AlertWindow> makeWindow (const TroubleshooterSteps::Window& description) const;
    // The last window: write to the support address.
    void showEmailWindow();
    // Runs the window on screen and moves the walk on by its answer.
    void runStep();

    juce::ChangeBroadcaster& connection;
    const juce::String supportEmail;
    TroubleshooterSteps::State state;
    std::unique_ptr<juce::AlertWindow> window;
    bool connectionChanged = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Troubleshooter)
};
