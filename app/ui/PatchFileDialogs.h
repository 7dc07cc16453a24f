#pragma once

#include "device/files/PatchFilePrompts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class AmpConnection;

// The patch files' questions and messages as the user sees them: the save
// dialog, the overwrite question (both run modally on the message thread)
// and the message boxes, which may be asked from any thread.
//
// The question whether to load a file made for another range is about the
// connected device: with a connection given, it closes as cancelled when
// that device goes (DeviceQuestion).
class PatchFileDialogs : public PatchFilePrompts
{
public:
    explicit PatchFileDialogs (AmpConnection* connection = nullptr) : connection (connection) {}

    std::optional<SoundDocument::Info> askPatchInfo (const juce::String& defaultName,
                                                     const juce::String& currentPatchName) override;
    bool confirmOverwritePatch (const juce::String& name) override;
    bool askLoadAnyway (const juce::String& title, const juce::String& message) override;
    bool askDeleteCorruptPatch (const juce::File& file) override;
    void showCannotLoad (const juce::String& title, const juce::String& text) override;
    void showPatchInfo (const juce::String& title, const juce::String& text) override;
    void showWriteFailure (const juce::File& file, const juce::String& reason) override;

    // The save dialog's window, built and filled but not run: for tests.
    // Name and Creator start with the given texts.
    static std::unique_ptr<juce::AlertWindow> createSaveDialog (const juce::String& name, const juce::String& creator);

    // The description a finished save dialog holds.
    static SoundDocument::Info readSaveDialog (juce::AlertWindow& dialog);

    // The label the save dialog shows above a field, found by its name
    // ("Name", ..., "About"), in the language installed.
    static juce::String fieldLabel (const juce::String& field);

    // Called with each modal window just before it runs (tests answer it).
    static void setWindowShownHook (std::function<void (juce::AlertWindow&)> hook);

private:
    AmpConnection* const connection;
};
