/*
 * Tests PatchToAmpResult::handle against an OfflineConnection that records each command sent. A
 * parameterised table fixes, per product, which slot is written, with which commands, and whether
 * that slot becomes current, for results that never need the voice warning. Separate tests drive
 * the warning hook, play the user agreeing by calling the stored overwrite callback, and check the
 * log lines and the static message helpers.
 */
#include "base/UiStrings.h"
#include "device/state/PatchToAmpResult.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchToAmpResultTests
{

namespace
{
using Strings = std::vector<std::string>;

// Records each call of the VoiceWarning hook: how often it ran, its last title and message, and
// the overwrite callback, so a test can call it later as if the user had agreed.
struct Warning
{
    int shown = 0;
    juce::String title, message;
    std::function<void()> overwrite;

    PatchToAmpResult::VoiceWarning hook()
    {
        return [this] (const juce::String& t, const juce::String& m, std::function<void()> onOverwrite)
        {
            ++shown;
            title = t;
            message = m;
            overwrite = std::move (onOverwrite);
        };
    }
};

struct Case
{
    const char* what;
    int productId, rangeId;
    // A result of 0 is the cancel case. proposed is the dialog's suggested slot and chosen is the
    // slot picked in the chooser; the table shows which of the two each product stores into.
    int result, proposed, chosen;
    bool fromFile;
    int voiceValue;
    Strings expectedSends;
    int expectedCurrentSlot;   // -1: unchanged
};

// googletest calls this to name a failing parameter, so it prints the case's description rather
// than its raw bytes.
void PrintTo (const Case& c, std::ostream* os) { *os << c.what; }

class PatchToAmpResultTable : public testing::TestWithParam<Case> {};
} // namespace

TEST_P (PatchToAmpResultTable, StoresIntoTheRightSlotTheRightWay)
{
    const auto& c = GetParam();
    OfflineConnection offline (c.productId, c.rangeId);
    ASSERT_NE (offline.connection.getModelRecord(), nullptr);
    // Reports a whole sound whose voice value is c.voiceValue, the input for the voice check on
    // products that make one. The current slot is then forced to 0, which is the value an
    // expectedCurrentSlot of -1 compares against.
    DeviceReports::wholeSound (offline.connection, c.voiceValue);
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 0);
    const auto before = offline.sentCount();

    Warning warning;
    // None of the table rows should trigger the voice warning. A row that did would fail the check
    // on warning.shown and send nothing.
    PatchToAmpResult::handle (offline.connection, { c.result, "Lead", c.proposed, c.chosen, c.fromFile }, warning.hook());

    EXPECT_EQ (warning.shown, 0);
    EXPECT_EQ (offline.sentSince (before), c.expectedSends);
    EXPECT_EQ (offline.connection.getCurrentSlot(), c.expectedCurrentSlot < 0 ? 0 : c.expectedCurrentSlot);
}

INSTANTIATE_TEST_SUITE_P (Cases, PatchToAmpResultTable, testing::Values (
    Case { "cancel sends nothing", 1, 15, 0, 5, 7, false, 0, {}, -1 },
    Case { "6-slot model: the proposed slot, not the chooser's", 18, 40, 1, 3, 5, true, 2,
           { "write-name 3", "write-data 3" }, -1 },
    Case { "6-slot model, current sound in its voice's slot", 18, 40, 1, 3, 5, false, 2,
           { "write-name 3", "write-data 3", "select 3" }, 3 },
    Case { "6-slot model, patch file: no voice check", 17, 40, 1, 5, 5, true, 2,
           { "write-name 5", "write-data 5" }, -1 },
    Case { "12-slot model: the chooser's slot, no voice check", 32, 10, 1, 4, 9, false, 0,
           { "write-name 9", "write-data 9", "select 9" }, 9 },
    Case { "128-slot model: the chooser's slot", 1, 15, 1, 5, 77, false, 0,
           { "write-name 77", "write-data 77", "select 77" }, 77 },
    Case { "128-slot model, patch file: not selected", 1, 15, 1, 5, 77, true, 0,
           { "write-name 77", "write-data 77" }, -1 },
    Case { "cabinet family stores with the cabinet command, slot - 1", 144, 0, 1, 1, 2, false, 0,
           { "write-name 2", "store-cab 1", "select 2" }, 2 },
    Case { "cabinet family, patch file", 128, 10, 1, 1, 3, true, 0,
           { "write-name 3", "store-cab 2" }, -1 },
    Case { "6-slot model, a file's voice past the slots: nothing stored", 18, 40, 1, 10, 5, true, 2, {}, -1 },
    Case { "128-slot model, no slot chosen: nothing stored", 1, 15, 1, 5, 0, false, 0, {}, -1 }));

TEST (PatchToAmpResult, AVoiceMismatchWarnsAndStoresOnlyIntoTheVoicesSlotWhenTheUserAgrees)
{
    OfflineConnection offline (18, 40);
    // Slot s holds voice s - 1, so proposing slot 5 with voice 2 is a mismatch. The message must
    // name voice 4, that of slot 5, and voice 2, and nothing is sent before the overwrite callback
    // runs.
    DeviceReports::wholeSound (offline.connection, 2);   // voice 2 lives in slot 3
    const auto before = offline.sentCount();
    ScopedLogCapture log;

    Warning warning;
    PatchToAmpResult::handle (offline.connection, { 1, "Lead", 5, 5, false }, warning.hook());

    ASSERT_EQ (warning.shown, 1);
    EXPECT_TRUE (offline.sentSince (before).empty());
    EXPECT_EQ (warning.title, TRANS (UiStrings::savingPatchWrongSlot));
    EXPECT_EQ (warning.message, PatchToAmpResult::voiceWarningMessage (5, 2));
    EXPECT_TRUE (warning.message.contains (DeviceTable::getVoiceName (4).toUpperCase()));
    EXPECT_TRUE (warning.message.contains (DeviceTable::getVoiceName (2).toUpperCase()));

    // Agreeing stores into the voice's slot 3, not the proposed 5, and also makes slot 3 current.
    warning.overwrite();
    EXPECT_EQ (offline.sentSince (before), (Strings { "write-name 3", "write-data 3", "select 3" }));
    EXPECT_EQ (offline.connection.getCurrentSlot(), 3);
    EXPECT_TRUE (log.countContaining ("Saving \"Lead\"in slot: 3") > 0);
}

TEST (PatchToAmpResult, ADeviceVoicePastTheSlotsIsNotStoredWhenTheUserAgrees)
{
    OfflineConnection offline (18, 40);
    // Parameter id 1 holds the voice. Value 9 points at slot 10, so even after the user agrees
    // nothing is sent, the current slot stays 2, and one log line explains why.
    offline.connection.getPatchParams().setValue (1, 9, false);   // no slot 10 on a 6-slot model
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 2);
    const auto before = offline.sentCount();
    ScopedLogCapture log;

    Warning warning;
    PatchToAmpResult::handle (offline.connection, { 1, "Lead", 5, 5, false }, warning.hook());
    ASSERT_EQ (warning.shown, 1);

    warning.overwrite();
    EXPECT_TRUE (offline.sentSince (before).empty());
    EXPECT_EQ (offline.connection.getCurrentSlot(), 2);
    EXPECT_EQ (log.countContaining ("which the device does not have"), 1);
}

TEST (PatchToAmpResult, TheStoreIsLoggedUnderThePatchSaver)
{
    OfflineConnection offline (1, 15);
    ScopedLogCapture log;

    // An empty hook is passed. Product 1 with a patch file makes no voice check, so the hook is
    // never called, and the store goes to chosen slot 12.
    PatchToAmpResult::handle (offline.connection, { 1, "Clean Lead", 1, 12, true }, {});

    EXPECT_TRUE (log.countContaining ("PATCH SAVER") > 0);
    EXPECT_TRUE (log.countContaining ("Saving\"Clean Lead\"in slot: 12") > 0);
}

TEST (PatchToAmpResult, TheFixedSlotNoteNamesTheVoiceAndTheSlot)
{
    EXPECT_EQ (PatchToAmpResult::fixedSlotMessage (3),
               "This patch has " + DeviceTable::getVoiceName (2) + " voice selected so needs to be stored in slot 3.");
    // Product 32 has a fixed slot yet makes no voice check, which matches its table row storing
    // into the chooser's slot. Product 48 has no fixed slot.
    EXPECT_TRUE (PatchToAmpResult::slotIsFixed (32));
    EXPECT_FALSE (PatchToAmpResult::checksVoice (32));
    EXPECT_FALSE (PatchToAmpResult::slotIsFixed (48));
}
} // namespace patchToAmpResultTests
