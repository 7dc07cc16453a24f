/*
 * Tests the simulated device's judgement of host writes from both sides. The first test sends the
 * program's message builders, through a DirectWriter, to a fresh SimulatedDevice of a fitting
 * product. It requires that the device received something and listed nothing as unexpected, and it
 * runs once for each MessageFill setting. The second test calls MessageExpectations::whyUnexpected
 * directly on hand-made messages and checks that each reason contains an expected phrase. The
 * third checks that the device keeps unexpected writes in a separate list that takeUnexpected
 * empties while the full record stays.
 */
#include "device/link/DeviceMessages.h"
#include "device/link/MessageFill.h"
#include "MessageExpectations.h"
#include "DirectWriter.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

#include <functional>

// The device lists what it did not expect. Two sides keep that list useful:
// every message the program's own builders make, sent where it belongs, passes
// (else every rig would fail); and each kind of wrong message is caught with a
// reason that says what is wrong.
namespace
{
    // Joins the describe line of each unexpected record, one per indented line, so a failure
    // message shows every reason the device gave.
    std::string listing (const std::vector<sim::SimulatedDevice::Received>& unexpected)
    {
        std::string text;
        for (const auto& r : unexpected)
            text += "\n  " + r.describe();
        return text;
    }

    // Parameterised on a bool that SetUp hands to MessageFill::setLoggingOn; TearDown sets it back
    // to false so later tests start with it off.
    class MessageExpectationsTest : public ::testing::TestWithParam<bool>
    {
    protected:
        // Random fill and zero fill both pass: the checks never read the fill.
        void SetUp() override { MessageFill::setLoggingOn (GetParam()); }
        void TearDown() override { MessageFill::setLoggingOn (false); }
    };
}

TEST_P (MessageExpectationsTest, EveryBuilderOfTheProgramPassesWhereItBelongs)
{
    // Each case pairs a product id with the builder calls that belong on it, and says whether the
    // device must be switched to update mode first.
    struct Case
    {
        const char* name;
        int productId;
        bool inUpdateMode;
        std::function<void (MessageSender&)> send;
    };

    // Payload arrays sized for the largest calls: values serves both the 43-value patch data and
    // the 84-value cabinet block, and firmware sets only its first three bytes.
    const std::uint8_t values[84] {};
    const std::uint8_t six[6] { 1, 2, 3, 4, 5, 6 };
    const std::uint32_t five[5] { 1, 2, 3, 4, 5 };
    const std::uint8_t firmware[60] { 9, 8, 7 };

    const std::vector<Case> cases {
        { "select", 17, false, [] (MessageSender& s) { sendSelectPatch (s, 6); } },
        { "name", 1, false, [] (MessageSender& s) { sendPatchName (s, 128, "A name of twenty-one."); } },
        { "data", 16, false, [&] (MessageSender& s) { sendPatchData (s, 1, values); } },
        { "data on a cabinet", 144, false, [&] (MessageSender& s) { sendPatchData (s, 3, values); } },
        { "read name and data", 48, false, [] (MessageSender& s) { requestPatchName (s, 36); requestPatchData (s, 36); } },
        { "current slot", 90, false, [] (MessageSender& s) { requestCurrentPatch (s); } },
        { "patch values", 32, false, [&] (MessageSender& s) { sendPatchParams (s, 1, values, 43); sendPatchParam (s, 43, 7); } },
        { "version and boot queries", 128, false, [] (MessageSender& s) { sendVersionQuery (s); sendBootQuery (s); } },
        { "system value and tuner", 18, false, [] (MessageSender& s) { sendSystemParam (s, 42, 1); sendTunerState (s, true); } },
        { "system block and header", 48, false, [&] (MessageSender& s) { sendSystemBlock (s, six); sendSystemBlockHeader (s); } },
        { "test command and aux", 1, false, [] (MessageSender& s) { sendTestCommand (s, 1); sendAuxParam (s, 2); } },
        { "restart", 16, false, [] (MessageSender& s) { sendRestart (s); } },
        { "cabinet value and block", 128, false, [&] (MessageSender& s) { sendCabParam (s, 84, 1); sendCabBlock (s, values); } },
        { "store cabinet", 144, false, [] (MessageSender& s) { sendStoreCabState (s); sendStoreCabPatch (s, 2); } },
        { "lite word and its store", 18, false, [&] (MessageSender& s) { sendLiteWord (s, six); sendStoreCabState (s); } },
        { "global block", 1, false, [&] (MessageSender& s) { sendGlobalBlock (s, five); } },
        { "enter update mode", 1, false, [] (MessageSender& s) { sendEnterUpdateMode (s); } },
        { "sector procedure", 144, true, [&] (MessageSender& s) {
              // The sector procedure: a header, 60 data bytes, the end message, then completion
              // with a CRC, all on product 144 in update mode.
              sendFirmwareSectorHeader (s, 0x8000, 120, 0x1234);
              sendFirmwareData (s, firmware, 60, 0);
              sendFirmwareEnd (s);
              sendCommandWithCrc (s, DeviceOpcodes::MSG_FW_COMPLETE); } },
        { "older procedure", 1, true, [&] (MessageSender& s) {
              // The bare commands of the older procedure, each sent with a CRC, followed by data
              // messages with sub-opcodes and lengths 2, 60 and 17.
              for (auto op : { DeviceOpcodes::MSG_BOOT_HELLO, DeviceOpcodes::MSG_FW_BEGIN, DeviceOpcodes::MSG_FW_STAGE_END,
                               DeviceOpcodes::MSG_FW_SESSION_END })
                  sendCommandWithCrc (s, op);
              sendFirmwareGuard (s);
              sendFirmwareData (s, firmware, 2, DeviceOpcodes::MSG_FW_PREPARE);
              sendFirmwareData (s, firmware, 60, DeviceOpcodes::MSG_FW_BLOCK);
              sendFirmwareData (s, firmware, 17, 0);
              sendBootQuery (s);
              sendRestart (s); } },
    };

    for (const auto& c : cases)
    {
        // A fresh device for each case, so state or reasons from one case cannot carry into the
        // next.
        sim::SimulatedDevice device (c.productId);
        // Firmware messages are judged unexpected outside update mode, so these cases switch the
        // device first.
        if (c.inUpdateMode)
            device.enterUpdateMode();
        sim::DirectWriter writer (device);
        c.send (writer);

        // Requires that the builder reached the device, so a case that sends nothing cannot pass
        // by having nothing to complain about.
        EXPECT_GT (device.receivedCount(), 0u) << c.name;
        EXPECT_TRUE (device.unexpected().empty()) << c.name << listing (device.unexpected());
    }
}

// Runs the builder test once with fill logging on and once with it off.
INSTANTIATE_TEST_SUITE_P (RandomAndZeroFill, MessageExpectationsTest, ::testing::Bool());

TEST (MessageExpectations, NamesWhatIsWrongWithAMessage)
{
    using State = sim::MessageExpectations::State;
    // States for product 17 with six slots, cabinet 144 with three, product 1 with 128 slots in
    // update mode, product 90 with no slots, and product 18 with six.
    const State amp17 { 17, 6, false }, cab144 { 144, 3, false }, amp1InUpdate { 1, 128, true }, orlan { 90, 0, false },
                lite18 { 18, 6, false };

    struct Case
    {
        std::vector<std::uint8_t> head;   // the first message bytes; the rest stays 0
        State state;
        std::string reasonPart;
        // The defaults give a normal 65-byte write with report id 0; only the last two cases
        // change one of them.
        std::size_t writtenLength = 65;
        std::uint8_t reportId = 0;
    };

    const std::vector<Case> cases {
        { { 0x55 }, amp17, "opcode 0x55 is not a message the device takes" },
        { { 0xAB, 0 }, cab144, "opcode 0xab" },                       // the device's own chunk request, echoed
        { { 0x02, 1, 7 }, amp17, "slot 7 outside 1..6" },
        { { 0x02, 5, 0 }, amp17, "slot 0 outside 1..6" },
        { { 0x02, 4, 1 }, orlan, "slot 1 outside 1..0" },
        { { 0x02, 9, 1 }, amp17, "unknown patch command 9" },
        { { 0x02, 3, 1, 42 }, amp17, "length byte 42, expected 43" },
        { { 0x02, 2, 1, 61 }, amp17, "length byte 61 past 60" },
        { { 0x02, 6, 3 }, amp17, "current-slot request with slot byte 3" },
        { { 0x03, 40, 0, 5 }, amp17, "run past the patch list" },
        { { 0x03, 1, 0, 0 }, amp17, "count 0 outside 1..60" },
        { { 0x03, 1, 1, 1 }, amp17, "byte 2 is 1, expected 0" },
        { { 0x08, 3, 0, 2 }, amp17, "neither one system value" },
        { { 0x08, 43, 0, 1 }, amp17, "neither one system value" },
        { { 0x0F, 41, 0, 1 }, amp17, "expected 40, 0, 1" },
        { { 0x07, 0, 0, 3 }, amp17, "length byte 3, expected 4" },
        { { 0xA9, 0, 0, 1 }, amp17, "a cabinet message to product 17" },
        { { 0xA9, 80, 0, 6 }, cab144, "run past the cabinet list" },
        { { 0xAA, 0, 0, 12 }, amp17, "a cabinet message" },
        { { 0xAC, 0, 0, 60 }, orlan, "a cabinet message to product 90" },
        { { 0xA9, 1, 0, 1 }, lite18, "a cabinet message to product 18" },
        { { 0xAF, 1 }, lite18, "slot index 1 to the lite cabinet" },
        { { 0xB0, 0, 0, 4 }, cab144, "a lite-cabinet message to product 144" },
        { { 0xB0, 0, 0, 5 }, lite18, "length byte 5, expected 4" },
        { { 0xAF, 3 }, cab144, "slot index 3 outside 0..2" },
        { { 0xAF, 0, 0, 1 }, cab144, "expected 0, 0" },
        { { 0xB2, 0, 0, 19 }, cab144, "length byte 19, expected 20" },
        { { 0x9F, 0, 0, 0, 0x41 }, amp17, "restart carries bytes after the opcode" },
        { { 0x85, 0, 0, 60 }, amp17, "a firmware message outside the update mode" },
        { { 0x81, 0, 0, 0 }, amp17, "a firmware command outside the update mode" },
        { { 0x81, 0, 0, 7 }, amp17, "expected 4 (query) or 0 (command)" },
        { { 0x85, 0, 0, 61 }, amp1InUpdate, "length byte 61 past 60" },
        { { 0x8A, 0, 0, 9 }, amp1InUpdate, "length byte 9, expected 10" },
        { { 0x03, 1, 0, 1 }, amp1InUpdate, "in its update mode" },
        { { 0x02, 6 }, amp1InUpdate, "in its update mode" },
        { { 0x02, 6 }, amp17, "report id 1, expected 0", 65, 1 },
        { { 0x02, 6 }, amp17, "a write of 5 bytes", 5 },
    };

    for (const auto& c : cases)
    {
        // The message is zero past its head bytes, so each case sets only the bytes its reason is
        // about.
        std::array<std::uint8_t, 64> message {};
        std::copy (c.head.begin(), c.head.end(), message.begin());
        std::vector<std::uint8_t> written (c.writtenLength, 0);
        written[0] = c.reportId;
        // The write is the report id followed by the message, cut to the write's length: a 5-byte
        // write carries only the first four message bytes.
        std::copy (message.begin(), message.begin() + (long) std::min<std::size_t> (64, written.size() - 1), written.begin() + 1);

        const auto why = sim::MessageExpectations::whyUnexpected (written, message, c.state);
        // Matching only a part of the reason lets the wording around the named values vary; on
        // failure the message is shown together with the reason actually given.
        EXPECT_NE (why.find (c.reasonPart), std::string::npos)
            << sim::MessageExpectations::describe (message, c.reasonPart) << " gave \"" << why << "\"";
    }
}

TEST (MessageExpectations, TheDeviceListsWhatItDidNotExpectAndHandsTheListOver)
{
    // Product 144 has three slots, so selecting slot 4 breaks the format, while the chunk fails
    // only the running-exchange check because no upload was begun.
    sim::SimulatedDevice device (144);
    sim::DirectWriter writer (device);
    const std::uint8_t data[10] {};

    sendSelectPatch (writer, 1);
    sendUploadChunk (writer, data, 10, 0);   // no upload under way
    sendSelectPatch (writer, 4);             // product 144 has three slots
    sendSelectPatch (writer, 2);

    const auto unexpected = device.unexpected();
    ASSERT_EQ (unexpected.size(), 2u) << listing (unexpected);
    EXPECT_EQ (unexpected[0].unexpected, "an upload chunk with no upload under way");
    // The record keeps the message bytes, so the opcode of the refused chunk can be read back.
    EXPECT_EQ (unexpected[0].message[0], 0xAC);
    // describe starts with the opcode and then the message bytes in hex, here command 1 with slot
    // 4.
    EXPECT_EQ (unexpected[1].describe().rfind ("0x02 [02 01 04 00 ", 0), 0u) << unexpected[1].describe();
    EXPECT_EQ (device.receivedCount(), 4u);   // the full record keeps every message

    // Taking the list hands over both reasons and empties it, while receivedCount still counts all
    // four writes.
    EXPECT_EQ (device.takeUnexpected().size(), 2u);
    EXPECT_TRUE (device.unexpected().empty());
    EXPECT_EQ (device.receivedCount(), 4u);
}
