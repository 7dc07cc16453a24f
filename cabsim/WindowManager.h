#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The application-wide owner of the cabinet editor's four floating selection
// windows (cabinet and microphone choice for each channel). They outlive the
// strips that open them and are reached from the main window and the strips;
// the coefficient engine below reaches them only through the hook the
// application fills (TorVanCoeffs::setWindowsEnabledHook). Each field holds a
// SelectionWindow of the cabinet editor, which derives from Component.
// The editor creates a window into its empty field, shows, hides and deletes
// it, always on the message thread.
//
// It sends no change message of its own; others broadcast through it.
class WindowManager : public juce::ChangeBroadcaster
{
public:
    // The single instance, made when first asked for (from any thread); a
    // call made while it is still being built gets null.
    static WindowManager* getInstance();

    // Deletes the instance, if any (at shutdown); a later getInstance makes
    // a new one.
    static void deleteInstance();

    ~WindowManager() override;

    // Deletes the four windows, in the order of the fields below, and
    // empties the fields. Message thread (the main window's destructor, so
    // that none outlives the views whose styles its buttons use).
    void deleteWindows();

    // Enables or disables those of the four windows that exist, mouse clicks
    // included (while the cabinet filters upload). Message thread.
    void setWindowsEnabled (bool enabled);

    std::unique_ptr<juce::Component> cabWindowChannel1;
    std::unique_ptr<juce::Component> cabWindowChannel2;
    std::unique_ptr<juce::Component> micWindowChannel1;
    std::unique_ptr<juce::Component> micWindowChannel2;

protected:
    WindowManager();

    // Builds the instance; tests replace it to reach back into getInstance
    // during construction.
    using Factory = WindowManager* (*)();
    static void setFactoryForTesting (Factory factory);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowManager)
};
