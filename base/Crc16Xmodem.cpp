/*
 * Computes the checksum four bits at a time, high nibble of each byte first, with a sixteen-entry
 * table.
 */
#include "base/Crc16Xmodem.h"

namespace
{
    // Entry n is n * 0x1021 in carry-less arithmetic.
    constexpr std::uint16_t nibbleTable[16] = {
        0x0000, 0x1021, 0x2042, 0x3063, 0x4084, 0x50a5, 0x60c6, 0x70e7,
        0x8108, 0x9129, 0xa14a, 0xb16b, 0xc18c, 0xd1ad, 0xe1ce, 0xf1ef
    };
}

int crc16Xmodem (const std::uint8_t* data, unsigned int length) noexcept
{
    std::uint16_t crc = 0;

    for (unsigned int i = 0; i < length; ++i)
    {
        const auto b = data[i];
        // The register's top nibble XORed with the data nibble picks the multiple to fold in, and
        // the shift pushes that nibble out.
        crc = (std::uint16_t) ((crc << 4) ^ nibbleTable[(crc >> 12) ^ (b >> 4)]);
        crc = (std::uint16_t) ((crc << 4) ^ nibbleTable[(crc >> 12) ^ (b & 0x0f)]);
    }

    return (int) crc;
}
