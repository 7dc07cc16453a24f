/*
 * Checks the state an AmpConnection holds without a real device: which broadcaster each kind
 * number maps to, the 200 empty patch slots before identification, how update mode and the upgrade
 * flag are set and cleared, which selection channels and microphone cells the setters accept, that
 * a cabinet change only notifies the cabinet list, and that a full coefficient send disables the
 * hooked editor content. Most tests build an OfflineConnection from a product and range id. The
 * update-mode test wires a FlagWatchingSender so that each outgoing message records the flag as it
 * was at send time.
 */
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "device/cabinet/TorVanLiteCoeffs.h"
#include "rigs/ChangeCounter.h"
#include "rigs/OfflineConnection.h"
#include "rigs/RecordingSender.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

namespace
{
    // Notes, for each message, whether the connection was in update mode
    // at the moment it went out.
    struct FlagWatchingSender : public MessageSender
    {
        // Read at every send; left null, every message is recorded with the flag false.
        AmpConnection* connection = nullptr;
        std::vector<std::pair<int, bool>> sent;

        // Records the opcode, the message's first byte, with the flag; returning true makes every
        // send count as delivered.
        bool sendMessage (int, const DeviceMessage& message) override
        {
            sent.emplace_back (message[0], connection != nullptr && connection->isInUpdateMode());
            return true;
        }
    };
}

TEST (AmpConnectionState, EachBroadcasterKindIsTheOneItNames)
{
    OfflineConnection offline (48, 80);
    auto& c = offline.connection;

    struct Row { int kind; juce::ChangeBroadcaster* expected; };
    // Kinds 1 to 4 name the four parameter lists; 0, 5, 6 and -1 all resolve to the connection
    // itself.
    const Row rows[] = {
        { 1, &c.getPatchParams() },
        { 2, &c.getSystemParams() },
        { 3, &c.getPatchList() },
        { 4, &c.getCabinetParams() },
        { 0, &c },
        { 5, &c },
        { 6, &c },
        { -1, &c },
    };
    for (const auto& row : rows)
        EXPECT_EQ (c.getBroadcaster (row.kind), row.expected) << row.kind;
}

TEST (AmpConnectionState, BeforeAnyIdentificationThePatchListHoldsTwoHundredEmptySlots)
{
    DeviceTable table;
    AmpConnection connection { table };
    const auto& patches = connection.getPatchList();

    ASSERT_EQ (patches.getSlotCount(), 200);
    EXPECT_EQ (patches.getNames().size(), 200);
    for (int index : { 0, 199 })
    {
        EXPECT_EQ (patches.getName (index), juce::String()) << index;
        const auto slot = patches.getPatch (index);
        // Each empty slot still holds 11 values, all zero; only the first and last slots are
        // checked.
        EXPECT_EQ (slot.getCount(), 11) << index;
        for (int id = 0; id < slot.getCount(); ++id)
            EXPECT_EQ ((int) slot.getValue (id), 0) << index << " id " << id;
    }
}

TEST (AmpConnectionState, TheUpdateModeRequestSetsTheFlagBeforeItGoesOut)
{
    // Connected, no model identified: the request itself still goes out and
    // sets the flag; entering update mode needs a model.
    DeviceTable table;
    AmpConnection c { table };
    FlagWatchingSender sender;
    sender.connection = &c;
    c.setMessageSender (&sender);
    AmpConnectionTestSeam::connectTo (c, 144);
    // Clears what connectTo sent, so only the messages under test are counted.
    sender.sent.clear();

    // With no model identified, this sends nothing and sets neither flag.
    c.enterUpdateMode();
    EXPECT_TRUE (sender.sent.empty());
    EXPECT_FALSE (c.isInUpdateMode());
    EXPECT_FALSE (c.isUpgradeRunning());

    // The flag is set before the send, so the sender records true beside opcode 0x04.
    c.sendEnterUpdateMode();
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].first, 0x04);
    EXPECT_TRUE (sender.sent[0].second);
    EXPECT_TRUE (c.isInUpdateMode());
    EXPECT_FALSE (c.isUpgradeRunning());   // only the firmware offer marks the upgrade

    c.setMessageSender (nullptr);
}

TEST (AmpConnectionState, EnteringUpdateModeWithAModelMarksTheUpgradeAndFinishingClearsBoth)
{
    // Product 144 with range 0 identifies a model, which is what lets enterUpdateMode send and
    // also mark the upgrade.
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;
    const auto before = offline.sentCount();

    c.enterUpdateMode();
    EXPECT_EQ (offline.sentSince (before), (std::vector<std::string> { "op 0x04" }));
    EXPECT_TRUE (c.isInUpdateMode());
    EXPECT_TRUE (c.isUpgradeRunning());

    c.firmwareUpgradeFinished();
    EXPECT_FALSE (c.isInUpdateMode());
    EXPECT_FALSE (c.isUpgradeRunning());
}

TEST (AmpConnectionState, SelectionChannelsAndMicrophoneAxesTakeOnlyTheirRanges)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;

    EXPECT_EQ (c.getCabSelectChannel(), 1);
    EXPECT_EQ (c.getMicSelectChannel(), 1);

    struct ChannelRow { int value; int expected; };
    // Only 1 and 2 are taken. After {1, 1}, 258 would become 2 if it were cut to a byte, yet the
    // channel stays 1. The values 0, 3 and -1 leave the previous 2 in place.
    const ChannelRow channels[] = { { 2, 2 }, { 0, 2 }, { 3, 2 }, { -1, 2 }, { 1, 1 }, { 256 + 2, 1 } };
    for (const auto& row : channels)
    {
        c.setCabSelectChannel (row.value);
        c.setMicSelectChannel (row.value);
        EXPECT_EQ (c.getCabSelectChannel(), row.expected) << row.value;
        EXPECT_EQ (c.getMicSelectChannel(), row.expected) << row.value;
    }

    // Every cell starts on axis and keeps what it is given; the cells are apart.
    for (int channel = 1; channel <= AmpConnection::cabChannels; ++channel)
        for (int mic = 0; mic < AmpConnection::microphonesPerChannel; ++mic)
            EXPECT_EQ (c.getMicAxis (channel, mic), 0);

    c.setMicAxis (1, 0, 1);
    c.setMicAxis (2, 5, 7);
    EXPECT_EQ (c.getMicAxis (1, 0), 1);
    EXPECT_EQ (c.getMicAxis (2, 5), 7);
    EXPECT_EQ (c.getMicAxis (2, 0), 0);
    EXPECT_EQ (c.getMicAxis (1, 5), 0);

    struct AxisRow { int channel, mic; };
    // Each pair here is refused: writing 9 stores nothing, reads back 0, and leaves cells (1, 0)
    // and (2, 5) untouched.
    const AxisRow outside[] = { { 0, 0 }, { 3, 0 }, { 1, -1 }, { 1, 6 }, { -1, 2 }, { 2, 100 } };
    for (const auto& row : outside)
    {
        c.setMicAxis (row.channel, row.mic, 9);
        EXPECT_EQ (c.getMicAxis (row.channel, row.mic), 0) << row.channel << " " << row.mic;
    }
    EXPECT_EQ (c.getMicAxis (1, 0), 1);
    EXPECT_EQ (c.getMicAxis (2, 5), 7);
}

TEST (AmpConnectionState, TheCabinetChangeGoesOutThroughTheCabinetList)
{
    OfflineConnection offline (128, 21);
    const auto before = offline.sentCount();
    ChangeCounter cabinet (offline.connection.getCabinetParams());
    ChangeCounter system (offline.connection.getSystemParams());

    offline.connection.sendCabinetChange();
    // Delivers the pending change messages so the counters can see them.
    ChangeCounter::pump();

    EXPECT_EQ (cabinet.calls(), 1);
    EXPECT_EQ (system.calls(), 0);
    EXPECT_EQ (offline.sentCount(), before);   // nothing goes to the device
}

TEST (AmpConnectionState, OneCoefficientEngineOfEachKindDisablingTheHookedContent)
{
    OfflineConnection offline (144, 0);
    auto& c = offline.connection;

    juce::Component content;
    AmpConnection::Hooks hooks;
    // The engine disables whatever component this hook returns while it uploads.
    hooks.editorContent = [&content] { return &content; };
    c.setHooks (hooks);

    auto& engine = c.getCoefficientEngine();
    // Repeated calls return the same engine, for both the full and the lite kind.
    EXPECT_EQ (&c.getCoefficientEngine(), &engine);
    EXPECT_EQ (&c.getLiteCoefficientEngine(), &c.getLiteCoefficientEngine());

    // A full send starts an upload through the messager, disables the hooked content and pauses
    // the editor.
    engine.sendAll();
    EXPECT_FALSE (content.isEnabled());
    EXPECT_TRUE (engine.isEditorPaused());
    EXPECT_TRUE (offline.connection.getMessager().isUploading());
}
