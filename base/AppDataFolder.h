#pragma once

#include <juce_core/juce_core.h>

// The program's own folder in the user's configuration folder
// (~/.config/Pellmarch): the settings file and the "Logs" folder live there.
juce::File appDataFolder();

// Creates the program's folder when missing and keeps it private to the user:
// the settings file in it may hold the issue-tracker token, so group and
// others lose any access they had; the owner's own bits stay as they are.
// Returns whether the folder exists afterwards.
bool createPrivateFolder (const juce::File& folder);

// Why a file that exists, or its folder, must not be written: the user may
// not write it, or its owner made it read-only (which holds for the
// superuser too). Empty when nothing keeps it from being replaced.
juce::String whyOwnerKeepsUnwritten (const juce::File& file);
