#pragma once

#include <juce_core/juce_core.h>

// Writes one line to the current log: "<time> -- <CATEGORY> -- <message>".
// Control characters in the category and the message are written escaped
// (logSafeText), so one line of the log is always one event. Safe from every
// thread; with no log file open the line goes to the debugger output through
// the framework.
void writeLog (const juce::String& category, const juce::String& message);

// The text with every control character written as an escape: "\n", "\r",
// "\t", else "\x1b" or, for the Unicode line and paragraph separators,
// "\u2028"; a byte of a name that was not UTF-8 (OsText) as its "\xff".
// Everything else stays as it is.
juce::String logSafeText (const juce::String& text);

// The time text every log line starts with, e.g. "16 May 2022 4:19:47pm".
juce::String logTimeText (juce::Time time);
