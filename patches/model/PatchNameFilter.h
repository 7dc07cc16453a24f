#pragma once

#include <juce_core/juce_core.h>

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

private:
    bool holdsMatch (const juce::File& folder, const juce::String& text) const;

    mutable juce::SpinLock textLock;
    juce::String nameText;
};
