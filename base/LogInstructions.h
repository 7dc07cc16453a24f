#pragma once

#include <juce_core/juce_core.h>

// The settings page's instructions for sending a log file: how to turn
// logging on, where the log files are written (the folder as the user finds
// it, the home folder written "~") and the address to send them to.
class LogInstructions
{
public:
    static juce::String text (const juce::File& logFolder, const juce::String& supportEmail);

    // The folder with the home folder written as "~".
    static juce::String folderText (const juce::File& folder, const juce::File& home);
};
