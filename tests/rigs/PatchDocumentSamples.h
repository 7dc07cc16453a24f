#pragma once

#include "device/files/SoundDocument.h"

#include <vector>

// Shared inputs of the patch-document tests: a description, a fixed time,
// values that differ at every index, and the golden files.
namespace samples
{
    SoundDocument::Info info();

    // 10 May 2022 09:16:38, local time.
    juce::Time fixedTime();

    // 44 amplifier values, each index its own; index 28 (the tempo's high
    // part) below 16 as the device keeps it.
    std::vector<unsigned char> ampValues();

    // 85 cabinet values, each index its own; toggles (10, 26, 38, 54, 66, 82) 0 or 1.
    std::vector<unsigned char> cabValues();

    std::vector<unsigned char> applyWrites (std::vector<unsigned char> values,
                                            const std::vector<SoundDocument::ValueWrite>& writes);

    // The same for a reader's result, which must have no fault (the test
    // fails otherwise, naming it).
    std::vector<unsigned char> applyWrites (std::vector<unsigned char> values, const SoundDocument::Reading& reading);

    // A file in tests/fixtures/patches.
    juce::File fixture (const juce::String& name);

    // Removes the element at the end of the path of tags.
    void removePath (juce::XmlElement& root, const std::vector<const char*>& path);
}
