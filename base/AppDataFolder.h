#pragma once

#include <juce_core/juce_core.h>

// The program's own folder in the user's configuration folder
// (~/.config/Pellmarch): the settings file and the "Logs" folder live there.
juce::File appDataFolder();

// Creates the program's folder when missing and keeps it private to the user
// (mode 0700): the settings file in it may hold the issue-tracker token.
// Returns whether the folder exists afterwards.
bool createPrivateFolder (const juce::File& folder);
