/*
 * Checks the name lists the cabinet views show against the parameter rows whose values index them.
 * It covers list lengths against each row's highest value, the random draw range, fixed texts at
 * chosen positions, trailing blanks on microphone names, and lists free of empty or repeated
 * entries. The static_asserts pin parameter ids at compile time, so a changed channel layout stops
 * the build before any test runs. The last test requires cabinetListEntry to return an empty text
 * for a position outside the list and to log exactly one message for it.
 */
#include "cabsim/model/CabinetLists.h"
#include "device/state/CabinetValues.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

// Channel two's cabinet and EQ-bypass ids are pinned at 28 and 46, so a change in how ofChannel
// offsets a channel breaks the build here.
static_assert (CabParam::ofChannel (2, CabParam::cabinet).id == 28 && CabParam::ofChannel (2, CabParam::eqBypass).id == 46);
// axis keeps id 2 whether channel 1 or 7 is asked for, so ofChannel does not move every row.
static_assert (CabParam::ofChannel (1, CabParam::axis).id == 2 && CabParam::ofChannel (7, CabParam::axis).id == 2);
// testMode's id equals channel two's cabinet id (28) and is pinned alongside the master rows.
static_assert (CabParam::masterLevel.id == 65 && CabParam::masterEqBypass.id == 74 && CabParam::masterEqBypassOneChannel.id == 80
               && CabParam::masterEqHighCut.id == 83 && CabParam::testMode.id == 28);

// The lists the views show have an entry for every number the rows let a
// file or a random pick put there.
TEST (CabinetLists, HoldEveryNumberTheirRowsAllow)
{
    // Values run from 0 to highest inclusive, hence highest + 1 entries; the 24 cabinet names of
    // the next test mean cabinet.highest is 23.
    EXPECT_EQ (cabinetModels().size(), CabParam::cabinet.highest + 1);
    EXPECT_EQ (cabinetMicrophones().size(), CabParam::microphone.highest + 1);
    EXPECT_EQ (cabinetRooms().size(), CabParam::roomType.highest + 1);

    // A draw yields from to from + count - 1; that top must not pass highest, or a random pick
    // could name a position the list lacks.
    for (const auto& row : { CabParam::cabinet, CabParam::microphone })
        EXPECT_LE (row.draw.from + row.draw.count - 1, row.highest) << row.fileName;
    EXPECT_EQ (CabParam::cabinet.draw.from, 1);   // never "DI"
}

TEST (CabinetLists, SizesAndEntriesAtChosenPositions)
{
    // Each row names a list, its expected length and one position with its exact text; the
    // trailing blanks in the microphone texts belong to the expected value.
    struct Row { const juce::StringArray& list; int size; int position; const char* text; };
    const Row rows[] {
        { cabinetModels(), 24, 0, "DI" },
        { cabinetModels(), 24, 1, "1x10 Classic USA Combo" },
        { cabinetModels(), 24, 12, "2x12 Classic UK Combo" },
        { cabinetModels(), 24, 15, "2x12 Vintage Stack" },
        { cabinetModels(), 24, 23, "4x12 Modern UK Neo" },
        { cabinetMicrophones(), 6, 0, "57 - Dynamic " },
        { cabinetMicrophones(), 6, 3, "414 - Condenser " },
        { cabinetMicrophones(), 6, 5, "160 - Ribbon " },
        { cabinetRooms(), 6, 0, "Small Room" },
        { cabinetRooms(), 6, 3, "Medium Room - Damped" },
        { cabinetRooms(), 6, 5, "Large Room - Damped" },
        { eqVoicings(), 14, 0, "Flattened" },
        { eqVoicings(), 14, 1, "Cab In The Room" },
        { eqVoicings(), 14, 2, "Focussed" },
        { eqVoicings(), 14, 6, "Cocked Wah" },
        { eqVoicings(), 14, 7, "Lo-Fi" },
        { eqVoicings(), 14, 13, "Ribbon 160" },
        { stereoModes(), 3, 0, "Mono" },
        { stereoModes(), 3, 2, "Wide" },
        { liteCabinets(), 9, 0, "1x10 COMBO" },
        { liteCabinets(), 9, 5, "4x12 CLASSIC" },
        { liteCabinets(), 9, 6, "4x12 VINTAGE" },
        { liteCabinets(), 9, 8, "4x12 OVERSIZED" },
        { liteMicrophones(), 3, 0, "Dynamic " },
        { liteMicrophones(), 3, 2, "Ribbon " },
        { liteKnobNames(), 3, 0, "Low" },
        { liteKnobNames(), 3, 2, "Level" },
    };

    for (const auto& row : rows)
    {
        // Several rows share one list, so the trace names the text that failed.
        SCOPED_TRACE (row.text);
        EXPECT_EQ (row.list.size(), row.size);
        EXPECT_EQ (row.list[row.position], row.text);
    }
}

TEST (CabinetLists, EveryMicrophoneEndsInABlank)
{
    // "57 - Dynamic " counts 13 characters with its trailing blank, so a trimmed name fails here.
    EXPECT_EQ (cabinetMicrophones()[0].length(), 13);

    for (const auto* list : { &cabinetMicrophones(), &liteMicrophones() })
        for (const auto& entry : *list)
            EXPECT_TRUE (entry.endsWith (" ")) << entry;
}

TEST (CabinetLists, NoEntryIsEmptyOrRepeated)
{
    for (const auto* list : { &cabinetModels(), &cabinetMicrophones(), &cabinetRooms(), &eqVoicings(),
                              &stereoModes(), &liteCabinets(), &liteMicrophones(), &liteKnobNames() })
    {
        // Repeats are found by copying the list, removing duplicates case-sensitively (false means
        // case is not ignored) and comparing sizes.
        juce::StringArray unique (*list);
        unique.removeDuplicates (false);
        EXPECT_EQ (unique.size(), list->size()) << list->joinIntoString ("|");
        EXPECT_FALSE (list->contains ({})) << list->joinIntoString ("|");
    }
}

TEST (CabinetLists, AStrayPositionGivesNothingAndIsLogged)
{
    struct Row { int position; const char* text; bool logged; };
    // Positions 0 and 23 are the list's ends and read back without a log message; 24 is one past
    // the last entry, and 255 and -1 lie outside as well, each giving an empty text and one
    // message.
    const Row rows[] { { 0, "DI", false }, { 23, "4x12 Modern UK Neo", false },
                       { 24, "", true }, { 255, "", true }, { -1, "", true } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.position);
        // A fresh capture per row keeps the message count to this position alone.
        ScopedLogCapture log;
        EXPECT_EQ (cabinetListEntry (cabinetModels(), row.position, "cabinet"), row.text);
        EXPECT_EQ (log.messagesOf ("Cabinet Lists").size(), row.logged ? 1 : 0);
        // Reading past a list the plain way gives an empty text too.
        EXPECT_EQ (cabinetModels()[row.position], row.text);
    }
}
