/*
 * Tests the two parsers that cut a firmware text file into FirmwareBlocks. WordArrayBlockList
 * reads hex words, fifteen to a block, each as four bytes with the most significant first.
 * HexRecordBlockList turns each Intel HEX line into its record bytes. listOf gives a list a
 * string's UTF-8 bytes, and blocksOf reads the blocks back by index. The last test rebuilds a
 * binary from the HEX that SyntheticFirmware makes with objcopy and compares it with the raw
 * image.
 */
#include "support/model/HexRecordBlockList.h"
#include "support/model/WordArrayBlockList.h"
#include "rigs/SyntheticFirmware.h"

#include <gtest/gtest.h>

namespace
{
    template <typename List>
    List listOf (const juce::String& text)
    {
        // The lists take a byte pointer and a length, not a String.
        return List (reinterpret_cast<const std::uint8_t*> (text.toRawUTF8()), (int) text.getNumBytesAsUTF8());
    }

    template <typename List>
    std::vector<FirmwareBlock> blocksOf (const List& list)
    {
        std::vector<FirmwareBlock> result;
        for (int i = 0; i < list.size(); ++i)
            result.push_back (list[i]);
        return result;
    }
}

TEST (FirmwareBlocks, WordArrayCutsFifteenWordsABlock)
{
    struct Case { int words; std::vector<size_t> blockSizes; };
    // Four bytes a word, so 16 words give a full 60-byte block and 4 bytes left over.
    const Case cases[] = {
        { 16, { 60, 4 } },
        { 15, { 60 } },
        { 1,  { 4 } },
        { 0,  {} },
        { 31, { 60, 60, 4 } },
    };
    for (const auto& c : cases)
    {
        const auto list = listOf<WordArrayBlockList> (SyntheticFirmware::wordArrayText (c.words));
        std::vector<size_t> sizes;
        for (const auto& b : blocksOf (list)) sizes.push_back (b.size());
        EXPECT_EQ (sizes, c.blockSizes) << c.words;
    }
}

TEST (FirmwareBlocks, WordBytesGoMostSignificantFirstAndBlankLinesAreSkipped)
{
    // Lower and upper case hex, a trailing comma, and CRLF or LF blank lines are all accepted.
    const auto list = listOf<WordArrayBlockList> ("\r\n0x06be0408,\r\n\r\n\n0xC0910000\r\n\r\n");
    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list[0], (FirmwareBlock { 0x06, 0xBE, 0x04, 0x08, 0xC0, 0x91, 0x00, 0x00 }));
}

TEST (FirmwareBlocks, HexLinesBecomeTheirRecordBytes)
{
    // The leading colon is dropped; count, address, type, data and checksum bytes are all kept.
    const auto list = listOf<HexRecordBlockList> (":020000041fc01b\r\n\r\n:00000001FF\r\n");
    ASSERT_EQ (list.size(), 2);
    EXPECT_EQ (list[0], (FirmwareBlock { 0x02, 0x00, 0x00, 0x04, 0x1F, 0xC0, 0x1B }));
    EXPECT_EQ (list[1], (FirmwareBlock { 0x00, 0x00, 0x00, 0x01, 0xFF }));
}

TEST (FirmwareBlocks, ObjcopyHexCarriesTheSameBytesAsTheRawImage)
{
    // The HEX path and the raw path must put the same bytes at the same addresses.
    const auto binary = SyntheticFirmware::rawImage (70000, { 1, 6, 1 });
    // 0xFF00 plus 70000 bytes passes both 0x10000 and 0x20000, so the upper address changes part
    // way.
    const std::uint32_t base = 0x1FC0FF00;   // crosses a 64 KiB boundary: extended-address records
    const auto hex = SyntheticFirmware::intelHexFrom (binary, base);
    ASSERT_TRUE (hex.isNotEmpty()) << "objcopy failed";

    const auto list = listOf<HexRecordBlockList> (hex);
    std::vector<std::uint8_t> rebuilt (binary.size(), 0);
    std::uint32_t upper = 0;
    int dataRecords = 0, addressRecords = 0;
    bool ended = false;
    for (const auto& b : blocksOf (list))
    {
        ASSERT_GE (b.size(), 5u);
        // A record is its data count plus five bytes: count, two address bytes, type and checksum.
        ASSERT_EQ (b.size(), (size_t) b[0] + 5);
        const auto type = b[3];
        const std::uint32_t offset = ((std::uint32_t) b[1] << 8) | b[2];
        // Type 4 gives the upper 16 address bits in bytes 4 and 5.
        if (type == 4) { upper = ((std::uint32_t) b[4] << 24) | ((std::uint32_t) b[5] << 16); ++addressRecords; }
        else if (type == 1) ended = true;
        else if (type == 0)
        {
            ++dataRecords;
            const auto address = upper + offset;
            ASSERT_GE (address, base);
            // Each data record must land wholly inside the image.
            ASSERT_LE (address - base + b[0], binary.size());
            // Data bytes start at index 4 and go to their offset from base.
            std::copy (b.begin() + 4, b.begin() + 4 + b[0], rebuilt.begin() + (long) (address - base));
        }
    }
    EXPECT_TRUE (ended);
    EXPECT_GE (addressRecords, 2);
    EXPECT_GT (dataRecords, 0);
    EXPECT_EQ (rebuilt, binary);
}
