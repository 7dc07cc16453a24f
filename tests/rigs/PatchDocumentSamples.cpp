/*
 * Builds fixed patch samples for document tests: header info, a time, deterministic amplifier and
 * cabinet value lists, a fixture path, removal of a nested XML element, and application of value
 * writes to a list.
 */
#include "rigs/PatchDocumentSamples.h"

#include <gtest/gtest.h>

namespace samples
{
    SoundDocument::Info info()
    {
        return { juce::String (juce::CharPointer_UTF8 ("Cr\xc3\xa8me & \"Crunch\" <1>")), "Ann", "4", "-1", "clean warm",
                 "Line one\nLine two" };
    }

    juce::Time fixedTime()
    {
        return juce::Time (2022, 4, 10, 9, 16, 38);
    }

    std::vector<unsigned char> ampValues()
    {
        std::vector<unsigned char> values;
        // Forty-four deterministic values: id 7 gives (7 * 37 + 11) & 0xff = 14.
        for (int id = 0; id < 44; ++id)
            values.push_back ((unsigned char) ((id * 37 + 11) & 0xff));
        // Keeps the low four bits: id 28 gives 1047 & 0xff = 23, then 7.
        values[28] &= 15;
        return values;
    }

    std::vector<unsigned char> cabValues()
    {
        std::vector<unsigned char> values;
        for (int id = 0; id < 85; ++id)
            values.push_back ((unsigned char) ((id * 53 + 7) & 0xff));
        for (int toggle : { 10, 26, 38, 54, 66, 82 })
            values[(size_t) toggle] = (unsigned char) ((toggle / 16) % 2);
        // Cabinets, microphones and the room type come from their lists.
        for (const auto& [id, value] : { std::pair { 1, 3 }, { 28, 17 }, { 29, 4 }, { 56, 3 } })
            values[(size_t) id] = (unsigned char) value;
        return values;
    }

    std::vector<unsigned char> applyWrites (std::vector<unsigned char> values,
                                            const std::vector<SoundDocument::ValueWrite>& writes)
    {
        // Writes with an index outside the list are skipped without notice.
        for (const auto& w : writes)
            if (w.index >= 0 && w.index < (int) values.size())
                values[(size_t) w.index] = w.value;
        return values;
    }

    juce::File fixture (const juce::String& name)
    {
        return juce::File (PELLMARCH_SOURCE_DIR).getChildFile ("tests/fixtures/patches").getChildFile (name);
    }

    void removePath (juce::XmlElement& root, const std::vector<const char*>& path)
    {
        juce::XmlElement* parent = &root;
        // Descends through every name but the last; a missing step leaves parent null and nothing
        // is removed. For {a, b, c}, c is removed from a/b and deleted.
        for (size_t i = 0; i + 1 < path.size() && parent != nullptr; ++i)
            parent = SoundDocument::findChild (parent, path[i]);

        if (parent != nullptr)
            if (auto* element = SoundDocument::findChild (parent, path.back()))
                parent->removeChildElement (element, true);
    }

    std::vector<unsigned char> applyWrites (std::vector<unsigned char> values, const SoundDocument::Reading& reading)
    {
        // An invalid reading adds a non-fatal failure showing its fault, but its writes are still
        // applied.
        EXPECT_TRUE (reading.isValid()) << reading.fault;
        return applyWrites (std::move (values), reading.writes);
    }
}
