#pragma once

#include <juce_core/juce_core.h>

// Writes one line to the current log: "<time> -- <CATEGORY> -- <message>".
// Safe from every thread; with no log file open the line goes to the
// debugger output through the framework.
void writeLog (const juce::String& category, const juce::String& message);

// The time text every log line starts with, e.g. "16 May 2022 4:19:47pm".
juce::String logTimeText (juce::Time time);
