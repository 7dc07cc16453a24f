#pragma once

#include <juce_core/juce_core.h>

// The user's document folders: the maker's folder in the Documents folder,
// holding "Saved Patches" (with "Community" in it) and "Backups".
namespace UserFolders
{
    // The Documents folder the desktop names (XDG_DOCUMENTS_DIR in
    // ~/.config/user-dirs.dirs), else ~/Documents.
    juce::File documentsFolder();

    // Creates the folders that are missing and makes the maker's folder the
    // process's current folder. Failures are ignored. Returns the maker's folder.
    juce::File createUserFolders (const juce::File& documents);
} // namespace UserFolders
