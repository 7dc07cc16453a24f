#pragma once

#include "base/UserSettings.h"

#include <juce_core/juce_core.h>

// A settings file of its own in a temporary place, registered as the
// program's settings while the object lives.
struct ScopedSettings
{
    ScopedSettings() : settings (file.getFile()) { setCurrentSettings (&settings); }
    ~ScopedSettings() { setCurrentSettings (nullptr); }

    juce::TemporaryFile file { ".settings" };
    UserSettings settings;
};
