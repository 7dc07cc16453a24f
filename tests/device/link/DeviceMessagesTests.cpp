/*
 * Tests the builders that turn device commands into fixed 64-byte messages. Each test sends
 * through a RecordingSender and checks every byte against a message assembled by hand: a four-byte
 * header, the payload from byte 4, fill in the bytes the command leaves unused, and a CRC16 from
 * the simulator stored in bytes 1 and 2. MessageFill is static state shared by every builder.
 * SetUp replaces its random source with a fixed pattern and turns logging off, and TearDown clears
 * both. One test turns logging on to force zero fill, and another clears the source to get random
 * fill.
 */
#include "device/link/DeviceMessages.h"
#include "device/link/MessageFill.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/RecordingSender.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace deviceMessagesTests
{

namespace
{
    // A fill no builder would produce by itself, so the tests see exactly which
    // bytes each builder leaves alone.
    std::uint8_t patternAt (int payloadIndex) { return (std::uint8_t) (payloadIndex * 13 + 0x41); }

    // One message as the sender should record it: the length handed to the sender and all 64
    // bytes.
    struct Expected
    {
        // Usually 64. Restart expects 4, so only its header goes out.
        int length;
        DeviceMessage message;
    };

    // Pattern is what builders that call the fill source leave in unused bytes. Zeros is for
    // builders such as patch name and firmware data, which clear those bytes, and for any builder
    // while logging is on.
    enum class Fill { pattern, zeros };

    // Builds the expected message: header, payload, fill elsewhere, and the
    // CRC (computed by the simulator's own bitwise CRC) over `crcSpan` bytes.
    Expected message (std::vector<int> head, std::vector<int> payload = {}, int crcSpan = -1,
                      Fill fill = Fill::pattern, int length = 64)
    {
        // Steps run in order: fill, then header, then payload, then CRC. The CRC comes last
        // because it covers payload and fill, and it overwrites head[1] and head[2].
        DeviceMessage m {};
        // Payload index i gets patternAt (i), so for version query byte 8 expects patternAt (4).
        // This holds only if the builder hands the source the 60 payload bytes, since SetUp writes
        // patternAt from the first byte it is given.
        for (int i = 0; i < 60; ++i)
            m[(size_t) (4 + i)] = fill == Fill::pattern ? patternAt (i) : 0;
        for (size_t i = 0; i < head.size(); ++i)
            m[i] = (std::uint8_t) head[i];
        for (size_t i = 0; i < payload.size(); ++i)
            m[4 + i] = (std::uint8_t) payload[i];
        if (crcSpan >= 0)
        {
            // The span runs from byte 4. A span of 60 covers payload and fill alike, while a span
            // of 12 or 1 covers only the bytes a header or chunk uses.
            const auto crc = sim::crc16 (m.data() + 4, (size_t) crcSpan);
            // Stored high byte first, so 0xBEEF would be m[1] = 0xBE and m[2] = 0xEF.
            m[1] = (std::uint8_t) (crc >> 8);
            m[2] = (std::uint8_t) crc;
        }
        return { length, m };
    }

    // Widens the bytes to ints so that a failed comparison prints numbers rather than raw
    // characters.
    std::vector<int> bytesOf (const std::uint8_t* data, int count) { return std::vector<int> (data, data + count); }

    // Gives first, first+1, and so on, wrapping past 255. sequence (84, 100) gives 100 through
    // 183.
    std::vector<std::uint8_t> sequence (int count, int first)
    {
        std::vector<std::uint8_t> values ((size_t) count);
        for (int i = 0; i < count; ++i)
            values[(size_t) i] = (std::uint8_t) (first + i);
        return values;
    }

    class DeviceMessagesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Off, so that the chosen fill source decides the unused bytes.
            MessageFill::setLoggingOn (false);
            // A fixed fill, so expected messages can be written out exactly.
            MessageFill::setSource ([] (std::uint8_t* bytes, int count) {
                for (int i = 0; i < count; ++i)
                    bytes[i] = patternAt (i);
            });
        }

        void TearDown() override
        {
            // MessageFill outlives the fixture, so any test that sets it must leave it cleared for
            // whatever runs next.
            MessageFill::setSource ({});
            MessageFill::setLoggingOn (false);
        }

        // Checks the number of messages first. ASSERT stops the helper there, so the loop never
        // indexes past either vector.
        static void expectSent (const RecordingSender& sender, const std::vector<Expected>& expected, const std::string& name)
        {
            const auto sent = sender.all();
            ASSERT_EQ (sent.size(), expected.size()) << name;
            for (size_t i = 0; i < sent.size(); ++i)
            {
                EXPECT_EQ (sent[i].length, expected[i].length) << name << " message " << i;
                EXPECT_EQ (bytesOf (sent[i].message.data(), 64), bytesOf (expected[i].message.data(), 64)) << name << " message " << i;
            }
        }
    };
}

TEST_F (DeviceMessagesTest, EveryBuilderMakesItsBytes)
{
    const auto v43 = sequence (43, 1);
    const auto block = sequence (84, 100);
    const auto upload = sequence (121, 7);
    const std::uint8_t six[6] { 9, 8, 7, 6, 5, 4 };
    const std::uint8_t word[4] { 0xde, 0xad, 0xbe, 0xef };
    const std::uint32_t global[5] { 1, 0x01020304, 0xffffffff, 0, 0x80 };
    const auto firmware = sequence (60, 0x30);
    // Little-endian: low byte first.
    const std::uint8_t prepare[2] { DeviceMessageConstants::firmwarePrepareValue & 0xff, DeviceMessageConstants::firmwarePrepareValue >> 8 };
    const auto query = bytesOf (DeviceMessageConstants::queryPayload, 4);
    const auto& t = DeviceMessageConstants::testTrailer;

    // Expected payload of the second cab message: block values 60..83, which is the 24-byte count,
    // followed by block values 24..59 in the remaining 36 bytes instead of fill.
    auto blockTail = bytesOf (block.data() + 60, 24);
    const auto blockMiddle = bytesOf (block.data() + 24, 36);
    blockTail.insert (blockTail.end(), blockMiddle.begin(), blockMiddle.end());

    auto crcOf = [] (const std::vector<std::uint8_t>& data) { return sim::crc16 (data.data(), data.size()); };

    struct Case
    {
        std::string name;
        std::function<void (MessageSender&)> build;
        std::vector<Expected> expected;
    };

    // In sector header, the address 0x108004000 goes out as 00 40 00 08, its low 32 bits
    // little-endian, and the length 0x800 as 00 08. In upload header, byte 8 is the chunk count: 2
    // for 120 bytes and 3 for 121. The last of 121 bytes' chunks carries one byte, with the CRC
    // over that byte only. Global block writes each of its five words little-endian, so 0x01020304
    // becomes 4 3 2 1.
    const std::vector<Case> cases {
        { "select patch", [] (auto& s) { sendSelectPatch (s, 5); }, { message ({ 0x02, 1, 5, 0 }) } },
        { "patch name", [] (auto& s) { sendPatchName (s, 3, "Clean"); },
          { message ({ 0x02, 2, 3, 5 }, { 'C', 'l', 'e', 'a', 'n' }, -1, Fill::zeros) } },
        { "patch data", [&] (auto& s) { sendPatchData (s, 2, v43.data()); }, { message ({ 0x02, 3, 2, 43 }, bytesOf (v43.data(), 43)) } },
        { "request name", [] (auto& s) { requestPatchName (s, 7); }, { message ({ 0x02, 4, 7, 0 }) } },
        { "request data", [] (auto& s) { requestPatchData (s, 7); }, { message ({ 0x02, 5, 7, 0 }) } },
        { "request current", [] (auto& s) { requestCurrentPatch (s); }, { message ({ 0x02, 6, 0, 0 }) } },
        { "patch param", [] (auto& s) { sendPatchParam (s, 3, 200); }, { message ({ 0x03, 3, 0, 1 }, { 200 }) } },
        { "patch params", [&] (auto& s) { sendPatchParams (s, 1, v43.data(), 43); }, { message ({ 0x03, 1, 0, 43 }, bytesOf (v43.data(), 43)) } },
        { "enter update mode", [] (auto& s) { sendEnterUpdateMode (s); }, { message ({ 0x04, 0, 0, 0 }) } },
        { "version query", [] (auto& s) { sendVersionQuery (s); }, { message ({ 0x07, 0, 0, 4 }, query, 60) } },
        { "system param", [] (auto& s) { sendSystemParam (s, 10, 7); }, { message ({ 0x08, 10, 0, 1 }, { 7 }) } },
        { "tuner on", [] (auto& s) { sendTunerState (s, true); }, { message ({ 0x08, 17, 0, 1 }, { 1 }) } },
        { "tuner off", [] (auto& s) { sendTunerState (s, false); }, { message ({ 0x08, 17, 0, 1 }, { 0 }) } },
        { "system block", [&] (auto& s) { sendSystemBlock (s, six); }, { message ({ 0x08, 0, 1, 6 }, bytesOf (six, 6)) } },
        { "system block header", [] (auto& s) { sendSystemBlockHeader (s); }, { message ({ 0x08, 0, 0, 6 }) } },
        { "test command", [] (auto& s) { sendTestCommand (s, 9); }, { message ({ 0x0E, 0, 0, 4 }, { 9, t[0], t[1], t[2] }, 60) } },
        { "aux param", [] (auto& s) { sendAuxParam (s, 5); }, { message ({ 0x0F, 40, 0, 1 }, { 5 }) } },
        { "boot query", [] (auto& s) { sendBootQuery (s); }, { message ({ 0x81, 0, 0, 4 }, query, 60) } },
        { "sector header", [] (auto& s) { sendFirmwareSectorHeader (s, 0x108004000ull, 0x800, 0xBEEF); },
          { message ({ 0x82, 0, 0, 20 }, { 0x00, 0x40, 0x00, 0x08, 0xEF, 0xBE, 0x02, 0x01, 0, 0, 0, 0, 0x00, 0x08, 0, 0 }, 60) } },
        { "firmware prepare", [&] (auto& s) { sendFirmwareData (s, prepare, 2, 0x84); },
          { message ({ 0x84, 0, 0, 2 }, bytesOf (prepare, 2), 60, Fill::zeros) } },
        { "firmware data", [&] (auto& s) { sendFirmwareData (s, firmware.data(), 60, 0); },
          { message ({ 0x85, 0, 0, 60 }, bytesOf (firmware.data(), 60), 60, Fill::zeros) } },
        { "firmware block", [&] (auto& s) { sendFirmwareData (s, firmware.data(), 3, 0x8B); },
          { message ({ 0x8B, 0, 0, 3 }, bytesOf (firmware.data(), 3), 60, Fill::zeros) } },
        { "firmware end", [] (auto& s) { sendFirmwareEnd (s); }, { message ({ 0x86, 0, 0, 0 }, {}, 60) } },
        { "firmware guard", [] (auto& s) { sendFirmwareGuard (s); },
          { message ({ 0x8A, 0, 0, 10 }, bytesOf (DeviceMessageConstants::guardPayload, 10), 60) } },
        { "command with crc", [] (auto& s) { sendCommandWithCrc (s, 0x87); }, { message ({ 0x87, 0, 0, 0 }, {}, 60) } },
        { "restart", [] (auto& s) { sendRestart (s); }, { message ({ 0x9F, 0, 0, 0 }, {}, -1, Fill::pattern, 4) } },
        { "cab param", [] (auto& s) { sendCabParam (s, 12, 99); }, { message ({ 0xA9, 12, 0, 1 }, { 99 }) } },
        { "cab block", [&] (auto& s) { sendCabBlock (s, block.data()); },
          { message ({ 0xA9, 0, 0, 60 }, bytesOf (block.data(), 60)), message ({ 0xA9, 60, 0, 24 }, blockTail) } },
        { "upload header 120", [&] (auto& s) { sendUploadHeader (s, upload.data(), 120); },
          { message ({ 0xAA, 0, 0, 12 },
                     { sim::crc16 (upload.data(), 120) & 0xff, sim::crc16 (upload.data(), 120) >> 8, 120, 0, 2, 0, 1, 0, 0, 0, 10, 20 }, 12) } },
        { "upload header 121", [&] (auto& s) { sendUploadHeader (s, upload.data(), 121); },
          { message ({ 0xAA, 0, 0, 12 }, { crcOf (upload) & 0xff, crcOf (upload) >> 8, 121, 0, 3, 0, 1, 0, 0, 0, 10, 20 }, 12) } },
        { "upload chunk 0", [&] (auto& s) { sendUploadChunk (s, upload.data(), 121, 0); },
          { message ({ 0xAC, 0, 0, 60 }, bytesOf (upload.data(), 60), 60) } },
        { "last upload chunk", [&] (auto& s) { sendUploadChunk (s, upload.data(), 121, 2); },
          { message ({ 0xAC, 0, 0, 1 }, { upload[120] }, 1) } },
        { "store cab state", [] (auto& s) { sendStoreCabState (s); }, { message ({ 0xAF, 0, 0, 0 }) } },
        { "store cab patch", [] (auto& s) { sendStoreCabPatch (s, 2); }, { message ({ 0xAF, 2, 0, 0 }) } },
        { "lite word", [&] (auto& s) { sendLiteWord (s, word); }, { message ({ 0xB0, 0, 0, 4 }, bytesOf (word, 4), 60) } },
        { "global block", [&] (auto& s) { sendGlobalBlock (s, global); },
          { message ({ 0xB2, 0, 0, 20 }, { 1, 0, 0, 0, 4, 3, 2, 1, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0x80, 0, 0, 0 }, 20) } },
    };

    // A fresh sender for each case, so expectSent sees only that builder's messages.
    for (const auto& c : cases)
    {
        RecordingSender sender;
        c.build (sender);
        expectSent (sender, c.expected, c.name);
    }
}

TEST_F (DeviceMessagesTest, LoggingOnMakesEveryFillByteZeroSoEqualEditsGiveEqualReports)
{
    // With logging on, fill bytes are all zero. Two equal edits then match byte for byte, and a
    // version query's full-span CRC is computed over zeros.
    MessageFill::setLoggingOn (true);
    RecordingSender sender;
    sendPatchParam (sender, 3, 200);
    sendPatchParam (sender, 3, 200);
    sendVersionQuery (sender);

    const auto sent = sender.all();
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0].message, sent[1].message);
    EXPECT_EQ (bytesOf (sent[0].message.data(), 64), bytesOf (message ({ 0x03, 3, 0, 1 }, { 200 }, -1, Fill::zeros).message.data(), 64));
    EXPECT_EQ (bytesOf (sent[2].message.data(), 64),
               bytesOf (message ({ 0x07, 0, 0, 4 }, bytesOf (DeviceMessageConstants::queryPayload, 4), 60, Fill::zeros).message.data(), 64));
}

TEST_F (DeviceMessagesTest, RandomFillDiffersFromMessageToMessageAndSoDoesAFullSpanCrc)
{
    // An empty source leaves the fill random.
    MessageFill::setSource ({});
    RecordingSender sender;
    sendPatchParam (sender, 3, 200);
    sendPatchParam (sender, 3, 200);
    sendVersionQuery (sender);
    sendVersionQuery (sender);

    const auto sent = sender.all();
    ASSERT_EQ (sent.size(), 4u);
    // Command, the two CRC bytes, the count and the value 200 stay fixed. Only the fill differs,
    // as the next check shows.
    EXPECT_EQ (bytesOf (sent[0].message.data(), 5), bytesOf (sent[1].message.data(), 5));
    EXPECT_NE (sent[0].message, sent[1].message);
    // Because the version query CRC spans the random fill, two equal queries give different CRCs,
    // yet each still matches the simulator's CRC of its own bytes.
    EXPECT_NE (std::make_pair (sent[2].message[1], sent[2].message[2]), std::make_pair (sent[3].message[1], sent[3].message[2]));
    for (const auto& s : { sent[2], sent[3] })
        EXPECT_EQ (sim::crc16 (s.message.data() + 4, 60), (s.message[1] << 8) | s.message[2]);
}

TEST_F (DeviceMessagesTest, OversizedCountsNamesAndChunksAreCutToTheMessageAndLogged)
{
    ScopedLogCapture log;
    RecordingSender sender;
    const auto values = sequence (80, 1);

    // 80 values are cut to a count of 60, and only the first 60 are sent.
    sendPatchParams (sender, 1, values.data(), 80);
    sendFirmwareData (sender, values.data(), 80, 0);
    sendPatchName (sender, 1, juce::String::repeatedString ("a", 70));
    // 80 bytes make chunks 0 and 1 only, so chunk 2 sends no message.
    sendUploadChunk (sender, values.data(), 80, 2);   // beyond the last chunk: nothing to send
    sendUploadChunk (sender, nullptr, 0, 0);          // no upload under way

    const auto sent = sender.all();
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0].message[3], 60);
    EXPECT_EQ (bytesOf (sent[0].message.data() + 4, 60), bytesOf (values.data(), 60));
    EXPECT_EQ (sent[1].message[3], 60);
    EXPECT_EQ (sent[2].message[3], 60);
    EXPECT_EQ (sent[2].message[63], 'a');
    // Three messages are sent, while the log holds five entries under Messager.
    EXPECT_EQ (log.messagesOf ("Messager").size(), 5);
}

TEST_F (DeviceMessagesTest, NamesGoOutAsAsciiOrWholeUtf8CharactersWithTheirByteLength)
{
    struct Case { juce::String name; int expectedBytes; };
    // é is one character but two bytes, so character count and byte count differ.
    const auto e = juce::String (juce::CharPointer_UTF8 ("\xc3\xa9"));   // two bytes in UTF-8
    const std::vector<Case> cases {
        { "Clean", 5 },
        { "Cr" + e + "me", 6 },                                          // length byte counts bytes, not characters
        { juce::String::repeatedString ("a", 59) + e, 59 },               // 61 bytes: never cut inside the last character
        { juce::String::repeatedString ("a", 58) + e + "b", 60 },
        { {}, 0 },
    };

    for (const auto& c : cases)
    {
        RecordingSender sender;
        sendPatchName (sender, 4, c.name);
        const auto sent = sender.all().at (0).message;
        EXPECT_EQ (sent[3], c.expectedBytes) << c.name;
        const auto sentText = juce::String::fromUTF8 ((const char*) sent.data() + 4, sent[3]);
        // Only a prefix of the name may go out. Every byte past the count must be zero.
        EXPECT_TRUE (c.name.startsWith (sentText)) << c.name;
        for (int i = 4 + c.expectedBytes; i < 64; ++i)
            EXPECT_EQ (sent[(size_t) i], 0) << c.name << " byte " << i;
    }
}

TEST_F (DeviceMessagesTest, SectorHeaderLogsAddressAndLengthInHex)
{
    ScopedLogCapture log;
    RecordingSender sender;
    sendFirmwareSectorHeader (sender, 0x8004000, 0x800, 0);
    // Address and length are logged as bare hex with no prefix: 0x8004000 becomes 8004000.
    EXPECT_EQ (log.messagesOf ("Messager"), juce::StringArray ("ProgrammingInfo -- address: 8004000 length: 800"));
}

TEST_F (DeviceMessagesTest, UploadOfEveryChunkReassemblesTheData)
{
    const auto data = sequence (121, 3);
    RecordingSender sender;
    for (int chunk = 0; chunk < uploadChunkCount (121); ++chunk)
        sendUploadChunk (sender, data.data(), 121, chunk);

    std::vector<std::uint8_t> joined;
    // Byte 3 gives each chunk's payload length, so 121 bytes arrive as 60, 60 and 1.
    for (const auto& s : sender.all())
        joined.insert (joined.end(), s.message.begin() + 4, s.message.begin() + 4 + s.message[3]);
    EXPECT_EQ (joined, data);
    EXPECT_EQ (uploadChunkCount (120), 2);
    // Zero bytes make no chunks, so the loop above would send nothing.
    EXPECT_EQ (uploadChunkCount (0), 0);
}
} // namespace deviceMessagesTests
