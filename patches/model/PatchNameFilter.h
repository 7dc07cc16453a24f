#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <unordered_map>

// The file filter of the local patch tree: the patch files of one kind
// (a wildcard such as "*.tarnw"), and, while a name text is set, only the
// files whose name holds that text (blanks and case ignored, as the device
// table's find box matches) together with the folders that hold such a file
// at any depth, so that a match is never hidden inside a folder that went.
// An empty text lets every patch file and folder through.
//
// The directory lists ask it on their scan thread; the text may be changed
// from the message thread meanwhile (a list scanning then sees either text;
// the owner rescans after every change). The folder test reads the disk
// below the folder: never call it on the message thread for a large tree.
// It reads each subtree once per text: one walk answers for every folder
// below the one asked about, and a text that only narrows the last one (the
// next keystroke) keeps what is known of folders without a match. The owner
// calls forgetFolders before a rescan for changes on the disk.
class PatchNameFilter : public juce::WildcardFileFilter
{
public:
    PatchNameFilter (const juce::String& filePattern, const juce::String& description,
                     const juce::String& nameText = {});

    bool isFileSuitable (const juce::File& file) const override;
    bool isDirectorySuitable (const juce::File& folder) const override;

    void setNameText (const juce::String& text);
    juce::String getNameText() const;

    // True when the text is empty or nothing but blanks.
    static bool isNoText (const juce::String& text);

    // The name a file is matched by: its name without the extension (the
    // extension is the same for every file shown).
    static bool nameMatches (const juce::File& file, const juce::String& text);

    // Drops what the folder test has learnt from the disk.
    void forgetFolders();

    // How many times the folder test has walked the disk (tests).
    int getWalkCount() const noexcept  { return walks.load(); }

private:
    // Walks the folder's subtree for the text of that generation.
    bool holdsMatch (const juce::String& path, const juce::File& folder, const juce::String& text, int generation) const;

    mutable juce::SpinLock textLock;
    juce::String nameText;

    // For the current text: the folders walked so far, and whether each holds
    // a match. A walk begun before the text changed adds nothing.
    mutable juce::CriticalSection foldersLock;
    mutable std::unordered_map<juce::String, bool> holding;
    mutable int textGeneration = 0;
    mutable std::atomic<int> walks { 0 };
};
