#include "device/files/BackupEntries.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace backupEntriesTests
{

namespace
{
using Reason = BackupEntries::SkipReason;

// patchData text of 44 values, id n holding (n + seed) & 0xff.
juce::String fullData (int seed)
{
    juce::String text;
    for (int id = 0; id < BackupEntries::valueCount; ++id)
        text << juce::String ((id + seed) & 0xff) << " ";
    return text;
}

juce::XmlElement backupOf (std::initializer_list<std::pair<juce::String, juce::String>> entries)
{
    juce::XmlElement root ("Backup");
    int number = 0;
    for (const auto& [slot, data] : entries)
    {
        auto* patch = root.createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", slot);
        patch->setAttribute ("patchName", "Song " + juce::String (++number));
        patch->setAttribute ("patchData", data);
    }
    return root;
}
} // namespace

// Each entry is judged on its own: its slot, then its values. The skipped
// ones keep their place, slot (when it is one) and reason, so the restore can
// say which slots it did not write.
TEST (BackupEntries, EveryEntryIsRestorableOrSkippedWithItsReason)
{
    const auto full = fullData (3);
    const auto first43 = full.upToLastOccurrenceOf (" ", false, false).upToLastOccurrenceOf (" ", true, false);

    struct Case { const char* what; juce::String slot; juce::String data; int restoredSlot; Reason reason; };
    const Case cases[] {
        { "whole", "2", full, 2, {} },
        { "blanks of any kind", "6", full.replace (" ", "\t\n  "), 6, {} },
        { "leading zeros", "3", "000" + full, 3, {} },
        { "three values", "1", "7 7 7", 0, Reason::tooFewValues },
        { "43 values", "1", first43, 0, Reason::tooFewValues },
        { "no values", "1", "", 0, Reason::tooFewValues },
        { "only blanks", "1", " \t ", 0, Reason::tooFewValues },
        { "45 values", "1", full + "7", 0, Reason::tooManyValues },
        { "a value of 256", "1", "256 " + full.fromFirstOccurrenceOf (" ", false, false), 0, Reason::badValue },
        { "a negative value", "1", full.replace ("10 ", "-1 "), 0, Reason::badValue },
        { "an exponent", "1", full.replace ("10 ", "1e3 "), 0, Reason::badValue },
        { "a comma", "1", full.replace ("10 11", "10,11"), 0, Reason::badValue },
        { "slot 0", "0", full, 0, Reason::badSlot },
        { "slot beyond the device", "7", full, 0, Reason::badSlot },
        { "slot with a sign", "+1", full, 0, Reason::badSlot },
        { "slot with a blank", " 1", full, 0, Reason::badSlot },
        { "huge slot", "99999999999999999999", full, 0, Reason::badSlot },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto reading = BackupEntries::read (backupOf ({ { c.slot, c.data } }), 6);
        ASSERT_EQ (reading.total(), 1);

        if (c.restoredSlot > 0)
        {
            ASSERT_EQ (reading.restorable.size(), 1u);
            const auto& entry = reading.restorable.front();
            EXPECT_EQ (entry.slot, c.restoredSlot);
            EXPECT_EQ (entry.position, 1);
            EXPECT_EQ (entry.name, "Song 1");
            for (int id = 0; id < BackupEntries::valueCount; ++id)
                EXPECT_EQ (entry.values[(size_t) id], (id + 3) & 0xff) << "id " << id;
        }
        else
        {
            ASSERT_EQ (reading.skipped.size(), 1u);
            const auto& skipped = reading.skipped.front();
            EXPECT_EQ (skipped.reason, c.reason);
            EXPECT_EQ (skipped.slotText, c.slot);
            EXPECT_EQ (skipped.name, "Song 1");
            // The slot is named when it is one of the device's.
            EXPECT_EQ (skipped.slot, c.reason == Reason::badSlot ? 0 : 1);
            EXPECT_FALSE (BackupEntries::explain (skipped, 6).isEmpty());
        }
    }
}

TEST (BackupEntries, OrderAndPlacesFollowTheDocument)
{
    const auto reading = BackupEntries::read (backupOf ({ { "4", fullData (1) }, { "1", "7 7 7" }, { "x", fullData (2) },
                                                          { "2", fullData (3) } }), 6);
    ASSERT_EQ (reading.restorable.size(), 2u);
    EXPECT_EQ (reading.restorable[0].slot, 4);
    EXPECT_EQ (reading.restorable[0].position, 1);
    EXPECT_EQ (reading.restorable[1].slot, 2);
    EXPECT_EQ (reading.restorable[1].position, 4);
    ASSERT_EQ (reading.skipped.size(), 2u);
    EXPECT_EQ (reading.skipped[0].position, 2);
    EXPECT_EQ (reading.skipped[0].slot, 1);
    EXPECT_EQ (reading.skipped[1].position, 3);
    EXPECT_EQ (reading.skipped[1].reason, Reason::badSlot);

    // A device without slots takes none.
    const auto none = BackupEntries::read (backupOf ({ { "1", fullData (1) } }), 0);
    EXPECT_TRUE (none.restorable.empty());
    ASSERT_EQ (none.skipped.size(), 1u);
    EXPECT_EQ (none.skipped[0].reason, Reason::badSlot);
}

// A name longer than the device's 21-byte name field is shortened to fit it,
// never inside a character, so that the slot gets a name with its values;
// a name that fits is kept as it is.
TEST (BackupEntries, ANameIsShortenedToTheDevicesNameField)
{
    const juce::String accented = juce::String::fromUTF8 ("Caf\xc3\xa9 ");                  // 6 bytes, 5 characters
    const juce::String wide = juce::String::fromUTF8 ("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");   // 3 characters of 3 bytes
    const juce::String e = juce::String::fromUTF8 ("\xc3\xa9");                                     // 1 character of 2 bytes

    struct Case { const char* what; juce::String name; juce::String kept; };
    const Case cases[] {
        { "empty", "", "" },
        { "21 characters", "123456789012345678901", "123456789012345678901" },
        { "22 characters", "1234567890123456789012", "123456789012345678901" },
        { "10,000 characters", juce::String::repeatedString ("Long name ", 1000), "Long name Long name L" },
        { "accents that fit", accented + accented + accented, accented + accented + accented },   // 18 bytes
        { "accent across the end", "12345678901234567890" + e, "12345678901234567890" },   // 22 bytes
        { "two-byte characters", juce::String::repeatedString (e, 11), juce::String::repeatedString (e, 10) },
        { "three-byte characters", wide + wide + wide, wide + wide + wide.substring (0, 1) },   // 27 bytes: 21 kept
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::XmlElement root ("Backup");
        auto* patch = root.createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", 1);
        patch->setAttribute ("patchName", c.name);
        patch->setAttribute ("patchData", fullData (3));

        const auto reading = BackupEntries::read (root, 6);
        ASSERT_EQ (reading.restorable.size(), 1u);
        const auto& entry = reading.restorable.front();
        EXPECT_EQ (entry.name, c.kept);
        EXPECT_EQ (entry.nameShortened, c.kept != c.name);
        EXPECT_LE ((int) entry.name.getNumBytesAsUTF8(), BackupEntries::nameBytes);
    }
}

// A restore writes each slot once, with the last restorable entry that names
// it, in document order: the slots end as writing every entry in turn leaves
// them. An entry that is skipped does not replace an earlier one of its slot.
TEST (BackupEntries, EachSlotIsWrittenOnceWithItsLastRestorableEntry)
{
    // slots: the patchNumber of each entry, in order ("!" before it: the
    // entry's values are not a patch's); writes: the places of the entries
    // written, in order.
    struct Case { const char* what; std::vector<juce::String> slots; std::vector<int> writes; };

    std::vector<juce::String> twiceOverSix, manyRounds;
    for (int n = 1; n <= 12; ++n)
        twiceOverSix.push_back (juce::String ((n - 1) % 6 + 1));
    for (int n = 1; n <= 20586; ++n)
        manyRounds.push_back (juce::String ((n - 1) % 6 + 1));

    const Case cases[] {
        { "none", {}, {} },
        { "all distinct", { "4", "1", "128", "2" }, { 1, 2, 3, 4 } },
        { "one duplicate", { "1", "2", "1", "3" }, { 2, 3, 4 } },
        { "the same slot only", { "5", "5", "5" }, { 3 } },
        { "six slots twice over", twiceOverSix, { 7, 8, 9, 10, 11, 12 } },
        { "20,586 entries over six slots", manyRounds, { 20581, 20582, 20583, 20584, 20585, 20586 } },
        { "the later entry skipped", { "3", "!3", "2" }, { 1, 3 } },
        { "a bad slot between", { "2", "0", "x", "2" }, { 4 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Built from the end: adding a child walks to the last one.
        juce::XmlElement root ("Backup");
        for (auto i = c.slots.size(); i-- > 0;)
        {
            const auto bad = c.slots[i].startsWith ("!");
            auto* patch = new juce::XmlElement ("PATCH");
            root.prependChildElement (patch);
            patch->setAttribute ("patchNumber", bad ? c.slots[i].substring (1) : c.slots[i]);
            patch->setAttribute ("patchName", "Entry " + juce::String ((int) i + 1));
            patch->setAttribute ("patchData", bad ? juce::String ("1 2 3") : fullData ((int) i + 1));
        }

        const auto reading = BackupEntries::read (root, 128);
        const auto writes = BackupEntries::lastForEachSlot (reading.restorable);

        std::vector<int> places;
        for (const auto& entry : writes)
            places.push_back (entry.position);
        EXPECT_EQ (places, c.writes);

        // Each write is its entry whole: slot, name and values.
        for (const auto& entry : writes)
        {
            EXPECT_EQ (juce::String (entry.slot), c.slots[(size_t) entry.position - 1]);
            EXPECT_EQ (entry.name, "Entry " + juce::String (entry.position));
            EXPECT_EQ (entry.values[5], (5 + entry.position) & 0xff);
        }
    }
}
} // namespace backupEntriesTests
