#pragma once

#include <juce_core/juce_core.h>

// Writes a settings file holding the given VALUE elements, as the program
// would have left it.
void writeSettingsFile (const juce::File& file, const juce::String& valueElements);
