/*
 * Tests CabSaveFlow against an offline connection whose sender records every message, so each test
 * compares what was sent through sentCount and sentSince. It covers the slot the save window
 * starts on, reading a slot's pictures from stored cabinet values, renaming with a byte-counted
 * limit, the refusal text in four languages, and the overwrite answer. For overwrite, yes stores,
 * reports, then selects; no reopens the window; a lost device does nothing. LosingSender wraps the
 * recording sender to drop the link on a store, and Outcome collects what the flow calls back.
 */
#include "cabsim/CabSaveFlow.h"
#include "base/Resources.h"
#include "device/state/AmpConnection.h"
#include "device/link/Protocol.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace cabSaveFlowTests
{

namespace
{
using Strings = std::vector<std::string>;

// Passes every message on, but takes the link down when the store goes out,
// as a failed write does.
struct LosingSender : MessageSender
{
    // Both pointers must be set before this sender is installed; they are not checked before use.
    AmpConnection* connection = nullptr;
    MessageSender* next = nullptr;

    bool sendMessage (int length, const DeviceMessage& message) override
    {
        // Only the store is intercepted; every other message reaches next, so the recording sender
        // still sees it.
        if (message[0] == DeviceOpcodes::MSG_STORE_CAB)
        {
            // The loss is reported before returning false, so the flow finds the link gone as well
            // as the send failed.
            DeviceReports::linkLost (*connection);
            return false;
        }

        return next->sendMessage (length, message);
    }
};

struct Outcome
{
    std::vector<std::pair<int, bool>> reports;
    int reopened = 0;

    CabSaveFlow::Answer answer()
    {
        // The first callback records each (slot, saved) report and the second counts reopens; both
        // capture this, so the Outcome must outlive the Answer.
        return { [this] (int slot, bool saved) { reports.emplace_back (slot, saved); }, [this] { ++reopened; } };
    }
};
} // namespace

TEST (CabSaveFlow, TheWindowStartsOnTheCurrentSlotUnlessALocalPatchIsActive)
{
    struct Row { int current; bool local; int expected; };
    // A current slot of 2 or 3 is kept; a current slot of 0 or 4, or an active local patch, starts
    // the window on 1.
    const Row rows[] = { { 2, false, 2 }, { 3, false, 3 }, { 2, true, 1 }, { 0, false, 1 }, { 4, false, 1 } };

    for (const auto& row : rows)
    {
        OfflineConnection offline (128, 10);
        AmpConnectionTestSeam::setCurrentSlot (offline.connection, row.current);
        if (row.local)
            offline.connection.setLocalPatch ("From disk");

        EXPECT_EQ (CabSaveFlow::initialSlot (offline.connection), row.expected) << row.current << " " << row.local;
    }
}

TEST (CabSaveFlow, ASlotsPicturesComeFromItsStoredCabinetValues)
{
    OfflineConnection offline (128, 10);
    // Slot 2's list: cabinet value k at index k + 1.
    const unsigned char values[] = { 5, 3, 1 };
    // Channel one's values 5, 3, 1 read back as cabinet 5, microphone 3 and off-axis on.
    offline.connection.getPatchList().setData (2, values, 3, 0);
    const unsigned char channelTwo[] = { 0, 4, 0 };
    // At offset 28 the second channel gets cabinet 0, which the picture treats as direct input
    // with no microphone.
    offline.connection.getPatchList().setData (2, channelTwo, 3, 28);

    const auto picture = CabSaveFlow::readSlot (offline.connection.getPatchList(), 1);
    EXPECT_EQ (picture.one.cabinet, 5);
    EXPECT_EQ (picture.one.microphone, 3);
    EXPECT_TRUE (picture.one.offAxis);
    EXPECT_TRUE (picture.one.showsMicrophone());
    EXPECT_EQ (picture.two.cabinet, 0);
    EXPECT_EQ (picture.two.microphone, 4);
    EXPECT_FALSE (picture.two.offAxis);
    EXPECT_FALSE (picture.two.showsMicrophone());   // direct input: no microphone
}

TEST (CabSaveFlow, ANameIsCheckedInTheBytesTheDeviceReceivesBeforeAnythingIsSent)
{
    struct Row { const char* what; juce::String name; int slot; CabSaveFlow::Rename expected; Strings sent; };
    // 21 single-byte letters pass, but 22 fail. 18 letters plus two two-byte letters is 20 letters
    // in 22 bytes and also fails, so the limit is counted in bytes. Slot 4 sends nothing.
    const Row rows[] = {
        { "21 characters", juce::String::repeatedString ("a", 21), 2, CabSaveFlow::Rename::renamed, { "write-name 2" } },
        { "22 characters", juce::String::repeatedString ("a", 22), 2, CabSaveFlow::Rename::tooLong, {} },
        { "20 characters, 22 bytes", juce::String::repeatedString ("a", 18) + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9")),
          2, CabSaveFlow::Rename::tooLong, {} },
        { "no such slot", "Room", 4, CabSaveFlow::Rename::notSent, {} },
    };

    for (const auto& row : rows)
    {
        OfflineConnection offline (144, 0);
        offline.connection.getPatchList().setNameDirect (2, "Old", false);
        const auto before = offline.sentCount();

        EXPECT_EQ (CabSaveFlow::rename (offline.connection, row.slot, row.name), row.expected) << row.what;
        EXPECT_EQ (offline.sentSince (before), row.sent) << row.what;
        // The stored name changes only on a rename; every refusal leaves "Old".
        EXPECT_EQ (offline.connection.getPatchName (1),
                   row.expected == CabSaveFlow::Rename::renamed ? row.name : juce::String ("Old")) << row.what;
    }
}

// The device counts a name in bytes: a name refused with fewer letters than
// the limit the box names is told, in each language, how its letters count
// and what it counts; a plain name's refusal says the limit alone.
TEST (CabSaveFlow, TheRefusalOfAnAccentedNameSaysWhatItCounts)
{
    const auto plain = juce::String::repeatedString ("a", 22);
    // Twenty letters fit the letter limit, but the four accented letters take two bytes each,
    // making 24 bytes.
    const auto accented = juce::String (juce::CharPointer_UTF8 ("Gu\xc3\xadtarra ac\xc3\xbastica \xc3\xa9\xc3\xa7"));   // 20 letters, 24 bytes
    ASSERT_EQ (accented.length(), 20);
    ASSERT_EQ ((int) accented.getNumBytesAsUTF8(), 24);

    juce::String englishNote;
    for (int language = 1; language <= 4; ++language)
    {
        installLanguage (language);
        const auto limit = TRANS ("Your patch name is too long, it must be under 22 characters to be saved!");
        EXPECT_EQ (CabSaveFlow::nameTooLongText (plain), limit) << language;

        const auto text = CabSaveFlow::nameTooLongText (accented);
        EXPECT_TRUE (text.startsWith (limit)) << language;
        const auto note = text.fromFirstOccurrenceOf (limit, false, false).trim();
        EXPECT_TRUE (note.contains ("24")) << language << ": " << note;
        if (language == 1)
            englishNote = note;
        else
            EXPECT_NE (note, englishNote) << language << " says it in English";
    }
    // English is restored because later tests in the same batch read English texts.
    installLanguage (1);
}

TEST (CabSaveFlow, YesStoresTheSlotThenReportsThenSelectsIt)
{
    OfflineConnection offline (128, 10);
    offline.connection.getCabinetParams().setValue (0, 7, false);
    offline.connection.getCabinetParams().setValue (30, 1, false);
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 1);
    const auto before = offline.sentCount();

    Outcome outcome;
    auto answer = outcome.answer();
    size_t sentAtReport = 0;
    answer.report = [&] (int slot, bool saved)
    {
        outcome.reports.emplace_back (slot, saved);
        // The sent count is taken inside the report, so the selection can be shown to follow it.
        sentAtReport = offline.sentCount();
    };

    CabSaveFlow::answerOverwrite (offline.connection, 3, true, answer);

    // The store carries the slot's index, the selection its number, and the
    // device selects the slot only after the user has seen the success.
    EXPECT_EQ (offline.sentSince (before), (Strings { "store-cab 2", "select 3" }));
    // Only the store had gone out when the success was reported.
    EXPECT_EQ (sentAtReport, before + 1);
    EXPECT_EQ (outcome.reports, (std::vector<std::pair<int, bool>> { { 3, true } }));
    EXPECT_EQ (outcome.reopened, 0);
    EXPECT_EQ (offline.connection.getCurrentSlot(), 3);
    const auto stored = offline.connection.getPatchList().getPatch (2);
    EXPECT_EQ (stored.getValue (1), 7);
    EXPECT_EQ (stored.getValue (31), 1);
}

TEST (CabSaveFlow, NoReopensAndALostDeviceMakesTheAnswerDoNothing)
{
    {
        OfflineConnection offline (144, 0);
        const auto before = offline.sentCount();
        Outcome outcome;
        // No reopens the window and sends nothing.
        CabSaveFlow::answerOverwrite (offline.connection, 2, false, outcome.answer());
        EXPECT_EQ (outcome.reopened, 1);
        EXPECT_TRUE (outcome.reports.empty());
        EXPECT_TRUE (offline.sentSince (before).empty());
    }

    for (const bool yes : { true, false })
    {
        OfflineConnection offline (144, 0);
        // Once disconnected, neither yes nor no reports, reopens or sends.
        offline.connection.disconnected();
        const auto before = offline.sentCount();
        Outcome outcome;
        CabSaveFlow::answerOverwrite (offline.connection, 2, yes, outcome.answer());
        EXPECT_EQ (outcome.reopened, 0) << yes;
        EXPECT_TRUE (outcome.reports.empty()) << yes;
        EXPECT_TRUE (offline.sentSince (before).empty()) << yes;
    }
}

TEST (CabSaveFlow, ALinkLostDuringTheStoreIsReportedAsNotSaved)
{
    OfflineConnection offline (128, 10);
    AmpConnectionTestSeam::setCurrentSlot (offline.connection, 1);
    LosingSender losing;
    losing.connection = &offline.connection;
    losing.next = &offline.sender;
    // The losing sender sits in front of the recording one, so a store it swallows is never
    // recorded.
    offline.connection.setMessageSender (&losing);
    const auto before = offline.sentCount();

    Outcome outcome;
    CabSaveFlow::answerOverwrite (offline.connection, 2, true, outcome.answer());

    EXPECT_EQ (outcome.reports, (std::vector<std::pair<int, bool>> { { 2, false } }));
    // The store was swallowed and no select followed, so nothing was recorded.
    EXPECT_TRUE (offline.sentSince (before).empty());   // no selection after the loss
    EXPECT_NE (offline.connection.getCurrentSlot(), 2);
    EXPECT_NE (CabSaveFlow::failureMessage (2).indexOf ("2"), -1);
    // The recording sender is put back before losing goes out of scope, so the connection keeps no
    // pointer to it.
    offline.connection.setMessageSender (&offline.sender);
}
} // namespace cabSaveFlowTests
