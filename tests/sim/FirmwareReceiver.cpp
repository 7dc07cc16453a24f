/*
 * Rebuilds the firmware image that a simulated device is sent, from three kinds of transfer:
 * sector streams opened by a 20-byte header, HEX records in a stage opened by opcode 0x84, and a
 * guarded stage of word blocks. take sorts each 64-byte message by opcode into these paths and
 * fills `sectors` with pieces keyed by address. Any break in the expected order or framing goes to
 * fail. complete and version read the result afterwards.
 */
#include "FirmwareReceiver.h"
#include "SimulatedDevice.h"

#include <algorithm>

namespace sim
{
    namespace
    {
        // Reads four bytes as a little-endian 32-bit value; for example, bytes 00 00 01 00 give
        // 0x10000.
        std::uint32_t le32 (const std::uint8_t* p) { return (std::uint32_t) p[0] | (std::uint32_t) p[1] << 8 | (std::uint32_t) p[2] << 16 | (std::uint32_t) p[3] << 24; }
        constexpr int sectorBytes = 65536;
    }

    void FirmwareReceiver::take (const std::array<std::uint8_t, 64>& m)
    {
        const auto op = m[0];
        // These opcodes carry a CRC-16 of bytes 4 to 63 in bytes 1 and 2, high byte first; the
        // other firmware opcodes carry none.
        const bool crcForm = op == 0x82 || op == 0x86 || op == 0x8A || op == 0x8C || op == 0x8D;
        const bool firmware = crcForm || op == 0x84 || op == 0x85 || op == 0x8B;
        if (! firmware)
            return;
        // Every firmware opcode is counted, including one that then fails.
        ++messageCount;

        // A message with a wrong CRC returns right after fail, so its content never changes the
        // state.
        if (crcForm && crc16 (m.data() + 4, 60) != ((m[1] << 8) | m[2]))
        {
            fail ("a firmware command with a wrong CRC");
            return;
        }

        switch (op)
        {
            case 0x82:
                // A length byte of 20 marks a sector header; any other 0x82 is accepted only
                // inside the HEX stage.
                if (m[3] == 20)
                {
                    // Only a per-sector stream must be whole before the next header; an open
                    // single-header stream is cleared without a failure.
                    if (streamOpen && ! singleHeader)
                        fail ("a sector header before the previous sector was whole");
                    streamAddress = le32 (m.data() + 4);
                    // The header's CRC is little-endian in bytes 8 and 9, unlike the message CRC,
                    // which is high byte first.
                    streamCrc = (std::uint16_t) (m[8] | m[9] << 8);
                    streamLength = le32 (m.data() + 16);
                    if (m[10] != 0x02 || m[11] != 0x01)
                        fail ("a sector header without 0x0102");
                    if (streamLength == 0 || streamLength % sectorBytes != 0)
                        fail ("a sector header with length " + std::to_string (streamLength));
                    // A length of exactly one sector starts a per-sector stream that takeChunk
                    // closes; a longer one, such as 196608 bytes (three sectors), is closed only
                    // by the end message.
                    singleHeader = streamLength != sectorBytes;
                    stream.clear();
                    streamOpen = true;
                }
                else if (stage == Stage::hex)
                    ;   // the HEX records follow
                else
                    fail ("a begin command outside the HEX stage");
                break;

            case 0x85:
                // The length byte must be 1 to 60, which is the room left after the 4-byte prefix
                // of a 64-byte message.
                if (m[3] == 0 || m[3] > 60)
                    fail ("a data message of " + std::to_string (m[3]) + " bytes");
                else if (stage == Stage::hex)
                    takeHexRecord (m.data() + 4, m[3]);
                else if (streamOpen)
                    takeChunk (m.data() + 4, m[3]);
                else
                    fail ("a data chunk with no header");
                break;

            case 0x86:
                if (stage == Stage::hex)
                {
                    if (! hexDone)
                        fail ("the HEX stage ended without an end-of-file record");
                    stage = Stage::none;
                }
                else if (singleHeader && streamOpen)
                    closeStream();
                else
                    fail ("an end message with nothing to end");
                // streamEnded is set even after a failed end, and complete reads it for
                // single-header streams.
                streamEnded = true;
                break;

            case 0x8D: break;   // opens and closes the legacy session
            case 0x8A:
                // Only a length byte of 10 sets the guard that word blocks need; any other value
                // opens the word stage unguarded.
                guarded = m[3] == 10;
                stage = Stage::words;
                words.clear();
                break;
            case 0x8B:
                if (stage != Stage::words || ! guarded)
                    fail ("a word block without the guard");
                else if (m[3] == 0 || m[3] > 60 || m[3] % 4 != 0)
                    fail ("a word block of " + std::to_string (m[3]) + " bytes");
                else
                {
                    // Word blocks are appended whole, in arrival order, and their sizes are
                    // multiples of 4 up to 60.
                    words.insert (words.end(), m.begin() + 4, m.begin() + 4 + m[3]);
                    ++wordBlockCount;
                }
                break;
            case 0x8C:
                if (stage != Stage::words)
                    fail ("a word stage end outside the word stage");
                // wordsDone is set even when the end arrives outside the word stage.
                wordsDone = true;
                stage = Stage::none;
                break;
            case 0x84:
                if (m[3] != 2 || m[4] != 0x74 || m[5] != 0x17)
                    fail ("a prepare message without 0x1774");
                // Entering the HEX stage resets the upper address, so data records that come
                // before any type 4 record land in the first 64 KiB.
                stage = Stage::hex;
                hexUpper = 0;
                break;
            default: break;
        }
    }

    void FirmwareReceiver::takeChunk (const std::uint8_t* data, int length)
    {
        // A chunk must be exactly the smallest of 60, what the header's length still lacks, and
        // what is left of the current sector; with 65520 bytes of a sector taken, only 16 may
        // follow.
        const auto remaining = (int) (streamLength - stream.size());
        const auto inSector = sectorBytes - (int) (stream.size() % sectorBytes);
        const auto expected = std::min ({ 60, remaining, inSector });
        if (length != expected)
        {
            fail ("a chunk of " + std::to_string (length) + " bytes where " + std::to_string (expected) + " belong");
            return;
        }
        stream.insert (stream.end(), data, data + length);
        // A per-sector stream closes itself as soon as its one sector is full.
        if (! singleHeader && stream.size() == (size_t) sectorBytes)
            closeStream();
    }

    void FirmwareReceiver::closeStream()
    {
        streamOpen = false;
        if (stream.size() != streamLength)
        {
            fail ("the stream ended after " + std::to_string (stream.size()) + " of " + std::to_string (streamLength) + " bytes");
            return;
        }
        // The CRC is taken over the first sector only, so a longer stream's header CRC is compared
        // with its first 64 KiB.
        if (crc16 (stream.data(), (size_t) sectorBytes) != streamCrc)
        {
            fail ("the CRC of the sector at " + std::to_string (streamAddress) + " differs from its header's");
            return;
        }
        // The stream is cut into sector-sized pieces keyed by the header's address plus each
        // offset, and each piece replaces any piece already stored at that address.
        for (size_t at = 0; at < stream.size(); at += sectorBytes)
            sectors[streamAddress + (std::uint32_t) at].assign (stream.begin() + (long) at, stream.begin() + (long) (at + sectorBytes));
        stream.clear();
    }

    void FirmwareReceiver::takeHexRecord (const std::uint8_t* b, int length)
    {
        ++hexRecordCount;
        // The first byte counts the record's data bytes; the other five bytes are the count, two
        // address bytes, the type and the checksum.
        if (length < 5 || b[0] + 5 != length)
        {
            fail ("a HEX record whose count does not match");
            return;
        }
        int sum = 0;
        // All bytes, checksum included, must sum to zero modulo 256.
        for (int i = 0; i < length; ++i) sum += b[i];
        if ((sum & 0xFF) != 0)
        {
            fail ("a HEX record with a wrong checksum");
            return;
        }
        const auto type = b[3];
        // Type 4 sets the upper 16 address bits for later records; for example, bytes 00 01 make
        // data records land from 0x10000.
        if (type == 4)
            hexUpper = (std::uint32_t) b[4] << 24 | (std::uint32_t) b[5] << 16;
        else if (type == 1)
            hexDone = true;
        else if (type == 0)
        {
            // A data record's address is the upper part plus its 16-bit offset, and a later record
            // at the same address replaces the earlier one.
            const auto address = hexUpper + ((std::uint32_t) b[1] << 8 | b[2]);
            auto& bytes = sectors[address];
            bytes.assign (b + 4, b + 4 + b[0]);
        }
    }

    bool FirmwareReceiver::complete() const
    {
        // Nothing counts as complete after any failure, with no data stored, or while a sector
        // stream is open.
        if (! fault.empty() || sectors.empty() || streamOpen)
            return false;
        // Any word block or HEX record puts the transfer on the HEX path: it then needs the
        // end-of-file record, and also the word stage's end if any words came.
        if (wordBlockCount > 0 || hexRecordCount > 0)
            return hexDone && (wordBlockCount == 0 || wordsDone);
        // Otherwise per-sector streams are complete once they are closed, but a single-header
        // stream is complete only after its end message.
        return ! singleHeader || streamEnded;
    }

    bool FirmwareReceiver::version (int& major, int& minor, int& third) const
    {
        // Pieces are searched one after another in address order; the tag lies inside one piece.
        std::vector<std::uint8_t> all;
        for (const auto& [address, bytes] : sectors)
            all.insert (all.end(), bytes.begin(), bytes.end());
        static const std::uint8_t tag[5] { 'F', 'W', 'V', 'E', 'R' };
        const auto found = std::search (all.begin(), all.end(), std::begin (tag), std::end (tag));
        // The tag needs three bytes after it; for example, FWVER followed by 2, 1, 0 gives version
        // 2.1.0.
        if (found == all.end() || all.end() - found < 8)
            return false;
        major = found[5]; minor = found[6]; third = found[7];
        return true;
    }
}
