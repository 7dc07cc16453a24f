/*
 * Checks crc16Xmodem against known check values, against a null pointer of length zero, and
 * against a bit-by-bit reference on all 256 single bytes and on one 256-byte buffer.
 */
#include "base/Crc16Xmodem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
    int crcOf (const std::string& text)
    {
        return crc16Xmodem (reinterpret_cast<const std::uint8_t*> (text.data()), (unsigned int) text.size());
    }

    // The plain bit-by-bit definition, to check the nibble-table form against.
    int referenceCrc (const std::vector<std::uint8_t>& bytes)
    {
        // Starts at zero. Each byte is XORed into the high byte and then shifted out one bit at a
        // time under polynomial 0x1021, with no final XOR.
        std::uint16_t crc = 0;
        for (auto b : bytes)
        {
            crc ^= (std::uint16_t) (b << 8);
            for (int i = 0; i < 8; ++i)
                crc = (crc & 0x8000) ? (std::uint16_t) ((crc << 1) ^ 0x1021) : (std::uint16_t) (crc << 1);
        }
        return crc;
    }
}

TEST (Crc16Xmodem, KnownVectors)
{
    struct Case { std::string input; int expected; };
    const Case cases[] = {
        { "",          0x0000 },
        { "123456789", 0x31c3 },
        { "abc",       0x9dd6 },
        { "A",         0x58e5 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (crcOf (c.input), c.expected) << "input \"" << c.input << "\"";
}

TEST (Crc16Xmodem, EmptyInputReadsNothing)
{
    EXPECT_EQ (crc16Xmodem (nullptr, 0), 0);
}

TEST (Crc16Xmodem, MatchesBitwiseDefinitionOnEveryByteValueAndAFullReport)
{
    std::vector<std::uint8_t> report;
    for (int i = 0; i < 256; ++i)
    {
        const std::vector<std::uint8_t> single { (std::uint8_t) i };
        ASSERT_EQ (crc16Xmodem (single.data(), 1), referenceCrc (single)) << "byte " << i;
        // Bytes i*37+11 wrap modulo 256 (i = 7 gives 270, stored as 14). Because 37 is odd, the
        // 256 values hold each byte exactly once.
        report.push_back ((std::uint8_t) (i * 37 + 11));
    }

    EXPECT_EQ (crc16Xmodem (report.data(), (unsigned int) report.size()), referenceCrc (report));
    // The result must fit in sixteen bits.
    EXPECT_LE (crc16Xmodem (report.data(), (unsigned int) report.size()), 0xffff);
}
