/*
 * Drives one SimulatedDevice per case through a DirectWriter, using the program's own message
 * builders, then checks the replies it queued and the state and logs it kept. Each test opens with
 * a fresh device and writer, so no session, slot or upload carries over between tests. Failures
 * inside a loop name the product, so one bad family does not hide the others.
 */
#include "device/link/DeviceMessages.h"
#include "device/link/MessageFill.h"
#include "DirectWriter.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

// The simulated device answers the program's own builders the way the
// program expects; these tests keep the fixture honest for every later test.
namespace
{
    class SimulatedDeviceTest : public ::testing::Test
    {
    protected:
        // Turns MessageFill logging off before every test, so the builders print nothing while the
        // device is driven.
        void SetUp() override { MessageFill::setLoggingOn (false); }
    };
}

TEST_F (SimulatedDeviceTest, AnswersTheHandshakeQueriesOfEveryProductWithVersionThenSystemValuesAndRange)
{
    // bootQuery picks which query opens the dialogue; rangeAt is the index among the system values
    // where the range id sits; range is the value expected there. Products 144 and 128 hold it at
    // index 0, the rest at 10.
    struct Case { int productId; bool bootQuery; int rangeAt; int range; };
    const std::vector<Case> cases {
        { 1, true, 10, 15 }, { 16, true, 10, 40 }, { 17, true, 10, 40 }, { 18, true, 10, 40 }, { 48, true, 10, 80 },
        { 32, true, 10, 10 }, { 90, false, 10, 0 }, { 144, true, 0, 0 }, { 128, false, 0, 10 },
    };

    for (const auto& c : cases)
    {
        sim::SimulatedDevice device (c.productId);
        sim::DirectWriter writer (device);
        if (c.bootQuery)
            sendBootQuery (writer);
        else
            sendVersionQuery (writer);

        const auto replies = writer.replies();
        // The opening query gets exactly two replies: the 0x07 version report, then the 0x08 block
        // of 43 system values.
        ASSERT_EQ (replies.size(), 2u) << c.productId;
        EXPECT_EQ (replies[0][0], 0x07) << c.productId;
        EXPECT_EQ (replies[0][3], 2) << c.productId;
        EXPECT_EQ (replies[1][0], 0x08);
        EXPECT_EQ (replies[1][3], 43);
        // Values start after the four header bytes, so for rangeAt 10 the range id is byte 14; for
        // product 48 that byte must read 80.
        EXPECT_EQ (replies[1][(size_t) (4 + c.rangeAt)], c.range) << c.productId;

        // The device remembers that it sent the system block in this session, so a second query
        // gets only the version report; a restart clears that memory.
        sendVersionQuery (writer);   // the system values come once per plug-in
        EXPECT_EQ (writer.replies().size(), 1u) << c.productId;
        // The first record is the opening query, checked against its CRC and found right.
        EXPECT_TRUE (device.received()[0].crcOk);
    }
}

// Entering update mode changes what the boot query returns: a single 0x81 report, with no version
// or system block.
TEST_F (SimulatedDeviceTest, InUpdateModeTheBootQueryGetsTheUpdateModeReport)
{
    sim::SimulatedDevice device (144);
    sim::DirectWriter writer (device);
    sendEnterUpdateMode (writer);
    sendBootQuery (writer);
    const auto replies = writer.replies();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0][0], 0x81);
    EXPECT_TRUE (device.inUpdateMode());
}

TEST_F (SimulatedDeviceTest, AMessageWithAWrongCrcIsRecordedAndIgnored)
{
    sim::SimulatedDevice device (1);
    sim::DirectWriter writer (device);
    DeviceMessage query;
    initMessage (query, 0x81, true);
    query[3] = 4;
    // The CRC is filled over 60 bytes first and a bit of byte 1 flipped afterwards, so the stored
    // CRC no longer matches the bytes it covers.
    crcFill (query, 60);
    query[1] ^= 0x01;
    sendMessage (writer, query);

    // The device logs the message as checked and failed, answers nothing, and lists it as
    // unexpected with the span it checked.
    EXPECT_TRUE (writer.replies().empty());
    ASSERT_EQ (device.receivedCount(), 1u);
    EXPECT_TRUE (device.received()[0].crcChecked);
    EXPECT_FALSE (device.received()[0].crcOk);
    ASSERT_EQ (device.unexpected().size(), 1u);
    EXPECT_EQ (device.unexpected()[0].unexpected, "CRC over 60 bytes differs; the device ignores it");
}

TEST_F (SimulatedDeviceTest, PatchNamesDataAndCurrentSlotAreStoredAndReadBack)
{
    for (const int productId : { 17, 128 })
    {
        sim::SimulatedDevice device (productId);
        sim::DirectWriter writer (device);
        std::vector<std::uint8_t> values (43);
        for (int i = 0; i < 43; ++i)
            values[(size_t) i] = (std::uint8_t) (90 + i);

        sendPatchName (writer, 2, "Lead");
        sendPatchData (writer, 2, values.data());
        sendSelectPatch (writer, 2);
        requestPatchName (writer, 2);
        requestPatchData (writer, 2);
        requestCurrentPatch (writer);
        const auto replies = writer.replies();

        EXPECT_EQ (device.slotName (2), "Lead");
        EXPECT_EQ (device.currentSlot(), 2);
        EXPECT_EQ (device.patchValue (1), 90);

        // Product 128 is a cabinet product with 85 values a slot, so its data reply spans two
        // reports, 60 values then 25, giving four replies where product 17 gives three.
        const bool cabinet = productId == 128;
        ASSERT_EQ (replies.size(), cabinet ? 4u : 3u) << productId;
        EXPECT_EQ (std::string ((const char*) replies[0].data() + 4, replies[0][3]), "Lead");
        EXPECT_EQ (replies[1][3], cabinet ? 60 : 43);
        EXPECT_EQ (replies[1][4], 90);
        if (cabinet)
        {
            EXPECT_EQ (replies[2][3], 25);
        }
        // The last reply answers the current-patch request, with the selected slot, 2, in byte 2.
        EXPECT_EQ (replies.back()[1], 6);
        EXPECT_EQ (replies.back()[2], 2);
    }
}

TEST_F (SimulatedDeviceTest, ChunkedUploadIsRequestedChunkByChunkCheckedAndConfirmed)
{
    sim::SimulatedDevice device (144);
    device.setRequestCabBlockAfterUpload (true);
    sim::DirectWriter writer (device);
    // 121 bytes in 60-byte chunks make 3 chunks: 60, 60 and 1.
    std::vector<std::uint8_t> data (121);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (std::uint8_t) (i * 5);

    sendUploadHeader (writer, data.data(), 121);
    // Each round answers every 0xAB chunk request seen so far, with byte 1 naming the chunk asked
    // for; ten rounds leave room for all three requests and the closing replies.
    for (int round = 0; round < 10; ++round)
    {
        for (const auto& reply : writer.replies())
            if (reply[0] == 0xAB)
                sendUploadChunk (writer, data.data(), 121, reply[1]);
            else
                EXPECT_TRUE (reply[0] == 0xAE || reply[0] == 0xAD);
    }

    const auto uploads = device.uploads();
    ASSERT_EQ (uploads.size(), 1u);
    EXPECT_TRUE (uploads[0].complete) << uploads[0].error;
    EXPECT_EQ (uploads[0].data, data);
    EXPECT_EQ (uploads[0].announcedChunks, 3);

    // A chunk that does not carry what was asked for ends the upload unconfirmed.
    sendUploadHeader (writer, data.data(), 121);
    // Draining the replies discards the request for chunk 0 without answering it.
    writer.replies();
    EXPECT_TRUE (device.unexpected().empty());
    sendUploadChunk (writer, data.data(), 121, 2);
    EXPECT_FALSE (device.uploads().back().complete);
    EXPECT_FALSE (device.uploads().back().error.empty());
    ASSERT_EQ (device.unexpected().size(), 1u);
    // Chunk 2 is the 1-byte tail (121 minus 120), sent where chunk 0 was asked for, so the length
    // check fails first.
    EXPECT_EQ (device.unexpected()[0].unexpected, "chunk 0 has 1 bytes, expected 60");
}

TEST_F (SimulatedDeviceTest, EveryEndedUploadIsReportedToItsObserver)
{
    sim::SimulatedDevice device (144);
    sim::DirectWriter writer (device);
    std::vector<sim::SimulatedDevice::Upload> ended;
    device.setUploadObserver ([&ended] (const sim::SimulatedDevice::Upload& u) { ended.push_back (u); });

    // 130 bytes give chunks of 60, 60 and 10; `other` differs from `data` in every byte.
    std::vector<std::uint8_t> data (130), other (130);
    for (size_t i = 0; i < data.size(); ++i)
    {
        data[i] = (std::uint8_t) (i * 3);
        other[i] = (std::uint8_t) (i * 3 + 1);
    }

    // Answers the device's chunk requests with the chunks of `chunks`.
    const auto serve = [&writer] (const std::vector<std::uint8_t>& chunks) {
        for (int round = 0; round < 10; ++round)
            for (const auto& reply : writer.replies())
                if (reply[0] == 0xAB)
                    sendUploadChunk (writer, chunks.data(), (std::uint16_t) chunks.size(), reply[1]);
    };

    sendUploadHeader (writer, data.data(), (std::uint16_t) data.size());
    serve (data);
    ASSERT_EQ (ended.size(), 1u);
    EXPECT_TRUE (ended[0].complete);
    EXPECT_EQ (ended[0].data, data);

    // Chunks of other data under the first one's header: the whole-data CRC differs.
    sendUploadHeader (writer, data.data(), (std::uint16_t) data.size());
    // Every chunk is the one asked for, so only the whole-data check, made against the first
    // header's CRC, can stop the upload.
    serve (other);
    ASSERT_EQ (ended.size(), 2u);
    EXPECT_FALSE (ended[1].complete);
    EXPECT_EQ (ended[1].error, "whole-data CRC differs");

    // A chunk other than the one asked for.
    sendUploadHeader (writer, data.data(), (std::uint16_t) data.size());
    writer.replies();
    // Sending chunk 2 where chunk 0 was asked for ends the third upload, and the observer hears of
    // that failure too.
    sendUploadChunk (writer, data.data(), (std::uint16_t) data.size(), 2);
    ASSERT_EQ (ended.size(), 3u);
    EXPECT_FALSE (ended[2].complete);
    EXPECT_FALSE (ended[2].error.empty());
}

TEST_F (SimulatedDeviceTest, ParameterMessagesChangeItsValuesAndItsOwnChangesAreReported)
{
    sim::SimulatedDevice device (16);
    sim::DirectWriter writer (device);
    sendPatchParam (writer, 5, 77);
    sendSystemParam (writer, 3, 12);
    sendCabParam (writer, 80, 4);
    const std::uint8_t word[4] { 1, 2, 3, 4 };
    sendLiteWord (writer, word);
    EXPECT_EQ (device.patchValue (5), 77);
    EXPECT_EQ (device.systemValue (3), 12);
    EXPECT_EQ (device.cabinetValue (80), 4);
    EXPECT_EQ (device.liteWord(), (std::array<std::uint8_t, 4> { 1, 2, 3, 4 }));

    // The parameter writes above get no replies, so the three replies below come only from the
    // device's own knob, setting and tuner reports, in that order.
    device.setPaced (true);
    device.turnKnob (2, 50);
    device.changeSetting (17, 1);
    device.sendTuner (9, 130);
    const auto replies = writer.replies();
    ASSERT_EQ (replies.size(), 3u);
    EXPECT_EQ ((std::vector<int> { replies[0][0], replies[0][1], replies[0][3], replies[0][4] }), (std::vector<int> { 0x03, 2, 1, 50 }));
    EXPECT_EQ ((std::vector<int> { replies[1][0], replies[1][1], replies[1][4] }), (std::vector<int> { 0x08, 17, 1 }));
    EXPECT_EQ ((std::vector<int> { replies[2][0], replies[2][1], replies[2][2] }), (std::vector<int> { 0x09, 9, 130 }));
}

TEST_F (SimulatedDeviceTest, UnpluggedItFailsReadsAndWritesAndAReplugIsANewSession)
{
    sim::SimulatedDevice device (1);
    const auto oldSession = device.currentSession();
    // A count of 2 lets the next write through and makes the one after it fail and unplug.
    device.unplugAtMessage (2);
    std::array<std::uint8_t, 65> report {};
    report[1] = 0x02;
    // A whole 65-byte report, id byte first, is accepted and its length returned.
    EXPECT_EQ (device.write (report.data(), report.size(), oldSession), 65);
    EXPECT_EQ (device.write (report.data(), report.size(), oldSession), -1);
    // Once unplugged, reads on the same handle fail as well, even with a zero timeout.
    EXPECT_EQ (device.read (report.data(), 64, 0, oldSession), -1);

    device.replug();
    // A replug starts a new session; the old handle stays dead, and only the new session's handle
    // writes.
    EXPECT_EQ (device.write (report.data(), report.size(), oldSession), -1);
    EXPECT_EQ (device.write (report.data(), report.size(), device.currentSession()), 65);
}
