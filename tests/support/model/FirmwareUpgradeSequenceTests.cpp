/*
 * Drives FirmwareUpgradeSequence against a recording sender and a virtual clock, then checks the
 * messages it sent. UpgradeRun wraps the sender so that each message is stamped with the virtual
 * time, and supplies the Environment callbacks for sleeping, link health, progress and entering
 * update mode. It then runs one sequence to its Outcome. The tests compare opcode counts, header
 * fields, reassembled chunk data and time gaps for the per-sector, single-header and legacy
 * flavours. They also check that a lost link stops each flavour with no further sends.
 */
#include "support/model/FirmwareUpgradeSequence.h"
#include "support/model/FirmwareSectorList.h"
#include "support/model/HexRecordBlockList.h"
#include "base/Crc16Xmodem.h"
#include "rigs/SyntheticFirmware.h"
#include "rigs/RecordingSender.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace firmwareUpgradeSequenceTests
{

namespace
{
    using Flavour = FirmwareUpgradeSequence::Flavour;
    using Outcome = FirmwareUpgradeSequence::Outcome;
    // Flash sector size in bytes; a sector goes out as 1093 chunks of at most 60 bytes, since 1092
    // × 60 = 65520 leaves 16 for the last one.
    constexpr int sector = 65536;

    // Runs a sequence with a virtual clock: every wait advances it, every
    // message is stamped with it.
    struct UpgradeRun
    {
        RecordingSender sender;
        std::vector<long> stamps;   // virtual ms at each message
        long clock = 0;
        // Number of sent messages after which linkAlive reports false; -1 keeps the link up for
        // the whole run.
        int sentBeforeLoss = -1;
        bool enteredUpdateMode = false;
        // Starts below zero so the first progress report passes the non-decreasing check.
        double lastProgress = -1.0;

        Outcome go (const FirmwareImageRecord& record, Flavour flavour, std::uint32_t mask, int sectors)
        {
            // Stamps the clock before passing each message on, so stamps[i] is the send time of
            // sender.all()[i].
            struct Stamping : MessageSender
            {
                UpgradeRun& run;
                explicit Stamping (UpgradeRun& r) : run (r) {}
                bool sendMessage (int length, const DeviceMessage& m) override { run.stamps.push_back (run.clock); return run.sender.sendMessage (length, m); }
            } stamping (*this);

            FirmwareLink link (stamping, 1);
            FirmwareUpgradeSequence::Environment env;
            env.link = &link;
            env.sleep = [this] (int ms) { clock += ms; };
            env.linkAlive = [this] { return sentBeforeLoss < 0 || (int) stamps.size() < sentBeforeLoss; };
            // Progress must never go backwards within a run.
            env.progress = [this] (double p) { EXPECT_GE (p, lastProgress); lastProgress = p; };
            env.enterUpdateMode = [this] { enteredUpdateMode = true; };
            return FirmwareUpgradeSequence (record, flavour, mask, sectors, env).run();
        }

        std::vector<int> opcodes() const
        {
            std::vector<int> result;
            for (const auto& s : sender.all()) result.push_back (s.message[0]);
            return result;
        }
    };

    // Little-endian 32-bit value read from four bytes starting at offset at.
    std::uint32_t le32 (const DeviceMessage& m, int at) { return (std::uint32_t) m[at] | (std::uint32_t) m[at + 1] << 8 | (std::uint32_t) m[at + 2] << 16 | (std::uint32_t) m[at + 3] << 24; }
}

TEST (FirmwareUpgradeSequence, SectorFlavoursSendTheirHeadersAndChunks)
{
    const auto whole = SyntheticFirmware::rawImage (32 * sector, { 1, 2, 0 });
    const auto pedal = SyntheticFirmware::rawImage (7 * sector, { 1, 1, 0 });
    const auto wholeRecord = SyntheticFirmware::record (18, "1.2.0", FirmwareImageRecord::Format::raw, SyntheticFirmware::block (whole));
    const auto pedalRecord = SyntheticFirmware::record (144, "1.1.0", FirmwareImageRecord::Format::raw, SyntheticFirmware::block (pedal));

    struct Case { const char* name; const FirmwareImageRecord* record; Flavour flavour; std::uint32_t mask; int sectors;
                  int headers, ends; std::uint32_t firstAddress, firstLength; int firstOffset; int sectorsSent; };
    // Mask 0x7FFFFFFF skips sector 0, so the first header addresses sector 1 at 0x14000000 +
    // 0x10000 and reads image offset 65536, whereas 0x80000001 starts at sector 0 and offset 0.
    // The seven-sector pedal image goes under one header of 7 × 65536 bytes whose data starts at
    // offset 0 while its address is sector 1's.
    const Case cases[] = {
        { "per sector", &wholeRecord, Flavour::perSector, 0x7FFFFFFF, 32, 31, 0, 0x14010000, 65536, sector, 31 },
        { "per sector, ends only", &wholeRecord, Flavour::perSector, 0x80000001, 32, 2, 0, 0x14000000, 65536, 0, 2 },
        { "single header", &pedalRecord, Flavour::singleHeader, 0x7F, 8, 1, 1, 0x14010000, 7 * 65536, 0, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        UpgradeRun run;
        ASSERT_EQ (run.go (*c.record, c.flavour, c.mask, c.sectors), Outcome::finished);
        const auto sent = run.sender.all();
        const auto ops = run.opcodes();
        // The per-sector flavour sends one 0x82 per selected sector and no 0x86; the single-header
        // flavour sends one of each.
        EXPECT_EQ (std::count (ops.begin(), ops.end(), 0x82), c.headers);
        EXPECT_EQ (std::count (ops.begin(), ops.end(), 0x86), c.ends);
        EXPECT_EQ (std::count (ops.begin(), ops.end(), 0x85), 1093 * c.sectorsSent);
        EXPECT_DOUBLE_EQ (run.lastProgress, 1.0);

        ASSERT_EQ (ops.front(), 0x82);
        const auto& header = sent.front().message;
        // Address at byte 4, CRC-16/XMODEM of the first sector at bytes 8 and 9 (low byte first),
        // fixed bytes 10 and 11, and length at byte 16.
        EXPECT_EQ (header[3], 20);
        EXPECT_EQ (le32 (header, 4), c.firstAddress);
        EXPECT_EQ (le32 (header, 16), c.firstLength);
        const auto* image = c.record->imageData();
        // The CRC covers one sector even where the header's length spans seven.
        const auto crc = crc16Xmodem (image + c.firstOffset, sector);
        EXPECT_EQ (header[8] | header[9] << 8, crc);
        EXPECT_EQ (header[10], 0x02); EXPECT_EQ (header[11], 0x01);

        // Reassembled chunks are the selected sectors of the image, in order.
        std::vector<std::uint8_t> data;
        for (const auto& s : sent)
            if (s.message[0] == 0x85)
            {
                // Byte 3 of a chunk gives how many of its bytes, from offset 4 on, are data.
                ASSERT_LE (s.message[3], 60);
                data.insert (data.end(), s.message.begin() + 4, s.message.begin() + 4 + s.message[3]);
            }
        std::vector<std::uint8_t> expected;
        // The expected bytes come from the same sector list the sequence uses, with the flag set
        // for the single-header flavour.
        const FirmwareSectorList list (*c.record, c.mask, c.sectors, c.flavour == Flavour::singleHeader);
        for (const auto& sec : list.sectors())
            expected.insert (expected.end(), image + sec.imageOffset, image + sec.imageOffset + sector);
        EXPECT_EQ (data, expected);
    }
}

TEST (FirmwareUpgradeSequence, LastChunkOfASectorCarriesSixteenBytesThenZeros)
{
    const auto record = SyntheticFirmware::record (18, "1.2.0", FirmwareImageRecord::Format::raw,
                                                   SyntheticFirmware::block (SyntheticFirmware::rawImage (2 * sector, { 1, 2, 0 })));
    UpgradeRun run;
    // Mask 0x40000000 selects only sector 1 of a two-sector image, so the run sends one header and
    // that sector's 1093 chunks, with no end message.
    ASSERT_EQ (run.go (record, Flavour::perSector, 0x40000000, 32), Outcome::finished);
    const auto sent = run.sender.all();
    ASSERT_EQ (sent.size(), 1u + 1093u);
    const auto& last = sent.back().message;
    // 65536 - 1092 × 60 = 16 data bytes in the last chunk, ending at byte 20; bytes 20 to 63 must
    // be zero.
    EXPECT_EQ (last[3], 16);
    for (int i = 20; i < 64; ++i)
        EXPECT_EQ (last[(size_t) i], 0) << i;
    // Chunks 1 ms apart after the 5 ms wait behind the header.
    EXPECT_EQ (run.stamps[1] - run.stamps[0], 6);
    EXPECT_EQ (run.stamps[2] - run.stamps[1], 1);
}

TEST (FirmwareUpgradeSequence, LegacyDialogueRunsItsStatesInOrder)
{
    const auto hex = SyntheticFirmware::intelHexFrom (SyntheticFirmware::rawImage (100, { 1, 6, 1 }), 0x1D000000);
    ASSERT_TRUE (hex.isNotEmpty());
    const auto record = SyntheticFirmware::record (1, "1.6.1", FirmwareImageRecord::Format::intelHex, SyntheticFirmware::block (hex),
                                                   SyntheticFirmware::block (SyntheticFirmware::wordArrayText (31)));
    const HexRecordBlockList hexBlocks (record);

    UpgradeRun run;
    ASSERT_EQ (run.go (record, Flavour::legacy, 0, 32), Outcome::finished);
    EXPECT_TRUE (run.enteredUpdateMode);

    // The legacy dialogue must send exactly this order, with one 0x85 per block of the HEX record
    // list and a closing 0x86.
    std::vector<int> expected { 0x8D, 0x8A, 0x8B, 0x8B, 0x8B, 0x8C, 0x8D, 0x84, 0x82 };
    for (int i = 0; i < hexBlocks.size(); ++i) expected.push_back (0x85);
    expected.push_back (0x86);
    EXPECT_EQ (run.opcodes(), expected);

    const auto sent = run.sender.all();
    const auto prepare = std::find_if (sent.begin(), sent.end(), [] (const auto& s) { return s.message[0] == 0x84; });
    // The message the test calls prepare gives a length of 2 in byte 3, followed by those two
    // bytes.
    EXPECT_EQ (prepare->message[3], 2);
    EXPECT_EQ (prepare->message[4], 0x74);
    EXPECT_EQ (prepare->message[5], 0x17);

    // The guard goes out 3000 ms into its step, word block 0 5000 ms into
    // its own, later word blocks 3 ms apart.
    const long sessionEnd = run.stamps[0], guard = run.stamps[1], block0 = run.stamps[2], block1 = run.stamps[3];
    EXPECT_EQ (guard - sessionEnd, 3 + 3000);
    EXPECT_EQ (block0 - guard, 3 + 5000);
    EXPECT_EQ (block1 - block0, 3);
    // Progress counts three steps plus one per HEX block, and ends at exactly 1.
    EXPECT_DOUBLE_EQ (run.lastProgress, (3 + hexBlocks.size()) / double (3 + hexBlocks.size()));
}

TEST (FirmwareUpgradeSequence, ALostLinkStopsEveryFlavour)
{
    const auto whole = SyntheticFirmware::record (18, "1.2.0", FirmwareImageRecord::Format::raw,
                                                  SyntheticFirmware::block (SyntheticFirmware::rawImage (32 * sector, { 1, 2, 0 })));
    const auto pedal = SyntheticFirmware::record (144, "1.1.0", FirmwareImageRecord::Format::raw,
                                                  SyntheticFirmware::block (SyntheticFirmware::rawImage (7 * sector, { 1, 1, 0 })));
    const auto hex = SyntheticFirmware::intelHexFrom (SyntheticFirmware::rawImage (100, { 1, 6, 1 }), 0x1D000000);
    const auto legacy = SyntheticFirmware::record (1, "1.6.1", FirmwareImageRecord::Format::intelHex, SyntheticFirmware::block (hex),
                                                   SyntheticFirmware::block (SyntheticFirmware::wordArrayText (31)));

    struct Case { const FirmwareImageRecord* record; Flavour flavour; std::uint32_t mask; int sectors; int lostAfter; };
    const Case cases[] = {
        { &whole, Flavour::perSector, 0x7FFFFFFF, 32, 5000 },
        { &pedal, Flavour::singleHeader, 0x7F, 8, 2000 },
        { &legacy, Flavour::legacy, 0, 32, 4 },
    };
    for (const auto& c : cases)
    {
        UpgradeRun run;
        run.sentBeforeLoss = c.lostAfter;
        EXPECT_EQ (run.go (*c.record, c.flavour, c.mask, c.sectors), Outcome::linkLost);
        // Equality also shows the run does not stop before the link goes down.
        EXPECT_EQ ((int) run.sender.all().size(), c.lostAfter);   // nothing more after the loss
    }
}
} // namespace firmwareUpgradeSequenceTests
