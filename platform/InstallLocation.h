#pragma once

#include <juce_core/juce_core.h>

// Where the program runs from. A self-update replaces the executable in
// place, which needs a folder the user may write to.
namespace InstallLocation
{
    // The program's own executable file.
    juce::File executable();

    // Whether the current user may create and replace files in the folder.
    bool folderIsWritable (const juce::File& folder);
} // namespace InstallLocation
