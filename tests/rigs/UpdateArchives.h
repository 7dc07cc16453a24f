#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// Zip archives made in memory for the update tests, with entry paths exactly
// as given (also ones that climb out of their folder).
namespace UpdateArchives
{
    using Entries = std::vector<std::pair<juce::String, juce::String>>;   // path, content

    inline juce::MemoryBlock zip (const Entries& entries)
    {
        juce::ZipFile::Builder builder;
        for (const auto& [path, content] : entries)
            builder.addEntry (new juce::MemoryInputStream (content.toRawUTF8(), content.getNumBytesAsUTF8(), true),
                              6, path, juce::Time::getCurrentTime());

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    // A release archive holding the new executable at its expected place.
    inline juce::MemoryBlock release (const juce::String& executableText = "#!/bin/sh\necho new\n")
    {
        return zip ({ { "Pellmarch/Pellmarch", executableText }, { "Pellmarch/README.txt", "notes" } });
    }
} // namespace UpdateArchives
