#pragma once

#include <juce_core/juce_core.h>

// A fresh, empty folder under the system's temporary folder, deleted with
// everything in it when the object goes.
struct TemporaryFolder
{
    explicit TemporaryFolder (const juce::String& prefix = "pellmarch")
        : root (juce::File::createTempFile (prefix))
    {
        root.createDirectory();
    }

    ~TemporaryFolder() { root.deleteRecursively(); }

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const juce::File root;
};
