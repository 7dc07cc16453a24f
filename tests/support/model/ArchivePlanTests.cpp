/*
 * Tests the rules ArchivePlan applies to a zip before and while unpacking it. limitsFor derives an
 * entry count and a total size bound from the archive's size. check judges an entry list against
 * those limits and its paths. copyBounded copies a stream while charging a byte budget. isSafePath
 * decides whether an entry name stays inside its folder.
 */
#include "support/model/ArchivePlan.h"

#include <gtest/gtest.h>

namespace
{
    using Verdict = ArchivePlan::Verdict;
    using Copy = ArchivePlan::Copy;
}

TEST (ArchivePlan, TheBoundFollowsTheArchivesSizeBetweenAFloorAndACeiling)
{
    // Both an empty and a 200 KiB archive get the floor.
    EXPECT_EQ (ArchivePlan::limitsFor (0).maxTotalBytes, ArchivePlan::minBound);
    EXPECT_EQ (ArchivePlan::limitsFor (200 * 1024).maxTotalBytes, ArchivePlan::minBound);
    // Between floor and ceiling the bound follows the size: a 10 MiB archive allows 200 MiB.
    EXPECT_EQ (ArchivePlan::limitsFor (10 << 20).maxTotalBytes, (juce::int64) 200 << 20);
    // A 1 TiB archive is held at the ceiling.
    EXPECT_EQ (ArchivePlan::limitsFor ((juce::int64) 1 << 40).maxTotalBytes, ArchivePlan::ceiling);
    // The entry count bound does not depend on the size.
    EXPECT_EQ (ArchivePlan::limitsFor (1).maxEntries, ArchivePlan::maxEntryCount);
}

TEST (ArchivePlan, RefusesAnArchiveFromItsEntryList)
{
    // 1000 bytes in total and at most 3 entries.
    const ArchivePlan::Limits limits { 1000, 3 };
    struct Case { const char* why; std::vector<ArchivePlan::Entry> entries; Verdict expected; };
    // "a release" totals exactly 1000 bytes in 3 entries, so both bounds are inclusive. The folder
    // entry of size 0 still counts as an entry. A sum past the int64 maximum must not wrap into
    // passing, and a negative size is refused as too large. The third field set to true marks a
    // link, which is refused.
    const Case cases[] {
        { "a release",            { { "P/P", 600 }, { "P/", 0 }, { "P/README", 400 } },       Verdict::ok },
        { "empty",                {},                                                         Verdict::empty },
        { "too many entries",     { { "a", 1 }, { "b", 1 }, { "c", 1 }, { "d", 1 } },         Verdict::tooManyEntries },
        { "one past the bound",   { { "a", 600 }, { "b", 401 } },                             Verdict::tooLarge },
        { "sizes that overflow",  { { "a", std::numeric_limits<juce::int64>::max() }, { "b", 2 } }, Verdict::tooLarge },
        { "a negative size",      { { "a", -1 } },                                            Verdict::tooLarge },
        { "climbs out",           { { "P/../../x", 1 } },                                     Verdict::unsafeEntry },
        { "absolute",             { { "/etc/x", 1 } },                                        Verdict::unsafeEntry },
        { "a link",               { { "P/P", 1, true } },                                     Verdict::unsafeEntry },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ArchivePlan::check (c.entries, limits).verdict, c.expected) << c.why;
}

// What really comes out counts, whatever the entry list stated: the copy
// stops before writing past the budget.
TEST (ArchivePlan, TheCopyStopsAtTheBudget)
{
    struct Case { size_t length; juce::int64 budget; Copy expected; juce::int64 left; };
    // 100000 bytes against a budget of 100000 pass and leave 0; one more byte is over budget.
    const Case cases[] {
        { 0,      10,     Copy::ok,         10 },
        { 100000, 100000, Copy::ok,         0 },
        { 100001, 100000, Copy::overBudget, -1 },
        { 50000,  10,     Copy::overBudget, -1 },
    };

    for (const auto& c : cases)
    {
        juce::MemoryBlock data (c.length, true);
        juce::MemoryInputStream in (data, false);
        juce::MemoryOutputStream out;
        auto budget = c.budget;
        EXPECT_EQ (ArchivePlan::copyBounded (in, out, budget), c.expected) << c.length;
        // Even when over budget, no more than the budget is written.
        EXPECT_LE ((juce::int64) out.getDataSize(), c.budget) << c.length;
        // A left of -1 marks cases whose remaining budget is not checked.
        if (c.left >= 0)
        {
            EXPECT_EQ (budget, c.left) << c.length;
        }
    }

    juce::MemoryBlock data (1000, true);
    juce::MemoryInputStream in (data, false);
    juce::MemoryOutputStream out;
    juce::int64 budget = 1000;
    // A stop callback answering true ends the copy before any byte is written.
    EXPECT_EQ (ArchivePlan::copyBounded (in, out, budget, [] { return true; }), Copy::stopped);
    EXPECT_EQ (out.getDataSize(), 0u);
}

TEST (ArchivePlan, EntryPathsMustStayInsideTheirFolder)
{
    // "..data" is a name, not a step up, so it is safe. A trailing "..", backslash separators,
    // drive-letter forms, a control character and the empty name are all refused.
    const struct { const char* path; bool safe; } cases[] = {
        { "Pellmarch/Pellmarch", true },
        { "Pellmarch/", true },
        { "Pellmarch/docs/read me.txt", true },
        { "Pellmarch/..data", true },
        { "../Pellmarch", false },
        { "Pellmarch/../../evil", false },
        { "Pellmarch/..", false },
        { "..\\evil", false },
        { "Pellmarch\\..\\..\\evil", false },
        { "/etc/passwd", false },
        { "\\evil", false },
        { "C:/Windows/evil", false },
        { "C:evil", false },
        { "Pellmarch/evil\n", false },
        { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ArchivePlan::isSafePath (c.path), c.safe) << c.path;
}
