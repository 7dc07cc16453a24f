/*
 * Checks each fixed text list of the amp model for its exact entries in order, and that each
 * accessor hands out the same array on every call. ListCase pairs a list's name and accessor with
 * the expected entries, which toArray turns into a juce::StringArray for comparison.
 */
#include "editor/model/AmpLists.h"

#include <gtest/gtest.h>

namespace
{
    struct ListCase
    {
        const char* name;
        // The accessor returns a reference to the program's array, so the test can compare
        // addresses.
        const juce::StringArray& (*list)();
        std::vector<const char*> entries;
    };

    juce::StringArray toArray (const std::vector<const char*>& entries)
    {
        juce::StringArray a;
        for (auto* e : entries)
            a.add (e);
        return a;
    }
}

TEST (AmpLists, EveryListHoldsItsEntriesInOrder)
{
    const ListCase cases[] {
        { "ampParameterNames", &ampParameterNames,
          { "Voice", "Gain", "Volume", "Bass", "Middle", "Treble", "KSH", "VXT", "Resonance", "Presence" } },
        { "ampButtonNames", &ampButtonNames, { "Bank", "VXT" } },
        { "ampLabelNames", &ampLabelNames, { "Voice", "Gain", "Volume", "Equalisation", "VXT" } },
        { "ampVoices", &ampVoices, { "Clean Warm", "Clean Bright", "Crunch", "Super Crunch", "OD1", "OD2" } },
        // The differing capitals of the two simulator voices are the device's.
        { "ampSecondBankVoices", &ampSecondBankVoices,
          { "Acoustic 1", "Acoustic 2", "AC Sim 1", "Ac Sim 2", "Bass 1", "Bass 2" } },
        { "powerAmpValves", &powerAmpValves, { "6L6", "EL34", "EL84" } },
        { "vxtValves", &vxtValves, { "EL84", "6V6", "EL34", "KT66", "6L6", "KT88" } },
        { "midiChannels", &midiChannels,
          { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "All Channels" } },
        { "oneToFive", &oneToFive, { "1", "2", "3", "4", "5" } },
        { "fiveEmpty", &fiveEmpty, { "", "", "", "", "" } },
        { "eqBandNames", &eqBandNames, { "Low", "Low Mids", "High Mids", "High" } },
        { "cutFilterNames", &cutFilterNames, { "Low Cut", "High Cut" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // StringArray equality compares the count and each entry in order, so a missing, extra or
        // moved entry fails.
        EXPECT_EQ (c.list(), toArray (c.entries));
        // One array for the whole program: every user reads the same.
        EXPECT_EQ (&c.list(), &c.list());
    }
}
