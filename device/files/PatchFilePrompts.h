#pragma once

#include "device/files/SoundDocument.h"

#include <optional>

// The questions and messages of the patch files, asked of the user by the
// window floor (PatchFileDialogs) and answered by a script in tests. Every
// call returns once the user has answered.
class PatchFilePrompts
{
public:
    virtual ~PatchFilePrompts() = default;

    // The save dialog, its Name field starting with defaultName and its
    // Creator field with the stored creator (or currentPatchName when none is
    // stored). The entered description, or nothing when the user cancelled.
    // Message thread only.
    virtual std::optional<SoundDocument::Info> askPatchInfo (const juce::String& defaultName,
                                                             const juce::String& currentPatchName) = 0;

    // "Patch already exists": true when the user chose to overwrite the file
    // of that name. Message thread only.
    virtual bool confirmOverwritePatch (const juce::String& name) = 0;

    // The question for a document made for another device: true for
    // "Load Anyway".
    virtual bool askLoadAnyway (const juce::String& title, const juce::String& message) = 0;

    // "Corrupt Patch File": true when the user wants the file deleted.
    virtual bool askDeleteCorruptPatch (const juce::File& file) = 0;

    // A file that is not loaded and is not damaged either (a document of
    // another kind, for another device, empty, unreadable): a warning with
    // one OK button. Nothing is offered for deletion.
    virtual void showCannotLoad (const juce::String& title, const juce::String& text) = 0;

    // The information box of a patch file.
    virtual void showPatchInfo (const juce::String& title, const juce::String& text) = 0;

    // A patch file could not be written; the old file, if any, is unchanged.
    virtual void showWriteFailure (const juce::File& file, const juce::String& reason) = 0;
};
