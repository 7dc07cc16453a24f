#include "patches/model/DevicePatchRows.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace devicePatchRowsTests
{

namespace
{
    using Rows = DevicePatchRows;

    std::vector<int> slotsShown (const Rows& rows)
    {
        std::vector<int> slots;
        for (const auto& row : rows.shown())
            slots.push_back (row.slot);
        return slots;
    }

    juce::StringArray names (std::initializer_list<const char*> list)
    {
        juce::StringArray result;
        for (auto* n : list)
            result.add (n);
        return result;
    }
}

TEST (DevicePatchRows, EmptySlotsGetNoRowAndTheRowsKeepTheirSlots)
{
    Rows rows;
    rows.setNames (names ({ "One", "Two", "", "Four", "", "Six" }), 4);

    EXPECT_EQ (slotsShown (rows), (std::vector<int> { 1, 2, 4, 6 }));
    ASSERT_NE (rows.getShown (2), nullptr);
    EXPECT_EQ (*rows.getShown (2), (Rows::Row { 4, "Four", true }));
    EXPECT_EQ (rows.getShown (4), nullptr);
    EXPECT_EQ (rows.getShown (-1), nullptr);

    // The playing slot moves; no slot plays while a patch file does.
    rows.setPlayingSlot (6);
    EXPECT_FALSE (rows.getShown (2)->active);
    EXPECT_TRUE (rows.getShown (3)->active);
    rows.setPlayingSlot (0);
    for (const auto& row : rows.shown())
        EXPECT_FALSE (row.active) << row.slot;
}

TEST (DevicePatchRows, FilterIgnoresBlanksAndCase)
{
    struct Case
    {
        const char* name;
        const char* filter;
        bool matches;
    };

    const Case cases[] = {
        { "Crunch Lead 2", "lead 2", true },
        { "Crunch Lead2", "LEAD 2", true },      // a blank in the filter only
        { "Crunch Lead 2", "lead2", true },      // a blank in the name only
        { "My Lead 2 Solo", "d2s", true },       // anywhere in the name
        { "Crunch Lead 3", "lead 2", false },
        { "Clean", "   ", true },                // blanks only: every row
        { "Clean", "", true },
        { "Clean", "\t", true },
        { "", "x", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + " / " + c.filter);
        EXPECT_EQ (Rows::matches (juce::String::fromUTF8 (c.name), juce::String::fromUTF8 (c.filter)), c.matches);
    }
}

TEST (DevicePatchRows, SortsNaturallyWithTiesBySlotAndReversesWholly)
{
    Rows rows;
    juce::StringArray list;
    for (int i = 1; i <= 12; ++i)
        list.add ("Patch " + juce::String (13 - i));   // slot 1 "Patch 12" ... slot 12 "Patch 1"
    list.set (4, "Same");                                // slots 5 and 9 have equal names
    list.set (8, "same");
    rows.setNames (list, 0);

    struct Case
    {
        const char* what;
        int column;
        bool forwards;
        std::vector<int> slots;
    };

    const Case cases[] = {
        { "slot ascending: 1, 2 ... 10, 11, 12", Rows::slotColumn, true, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
        { "slot descending", Rows::slotColumn, false, { 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
        // Patch 1 (12), 2 (11), 3 (10), 5 (8), 6 (7), 7 (6), 9 (4), 10 (3), 11 (2), 12 (1), then Same 5, same 9.
        { "name ascending, equal names lower slot first", Rows::nameColumn, true, { 12, 11, 10, 8, 7, 6, 4, 3, 2, 1, 5, 9 } },
        { "name descending, equal names lower slot last", Rows::nameColumn, false, { 9, 5, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12 } },
        { "any other column sorts by name", 7, true, { 12, 11, 10, 8, 7, 6, 4, 3, 2, 1, 5, 9 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        rows.setSort (c.column, c.forwards);
        EXPECT_EQ (slotsShown (rows), c.slots);
    }

    // Column 0 leaves the order as it was.
    const auto before = slotsShown (rows);
    rows.setSort (0, false);
    EXPECT_EQ (slotsShown (rows), before);
}

TEST (DevicePatchRows, FilteringKeepsTheSortAndNewNamesKeepTheFilter)
{
    Rows rows;
    rows.setNames (names ({ "Lead A", "Clean", "Lead C", "Lead B" }), 2);
    rows.setSort (Rows::nameColumn, false);

    rows.setFilter ("lead");
    EXPECT_EQ (slotsShown (rows), (std::vector<int> { 3, 4, 1 }));

    // The device renames slot 2: the filter still applies, the order too.
    rows.setNames (names ({ "Lead A", "Lead D", "Lead C", "Lead B" }), 2);
    EXPECT_EQ (slotsShown (rows), (std::vector<int> { 2, 3, 4, 1 }));
    EXPECT_TRUE (rows.getShown (0)->active);

    rows.setFilter ("");
    EXPECT_EQ (rows.getNumShown(), 4);
}
} // namespace devicePatchRowsTests
