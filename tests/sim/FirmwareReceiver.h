#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim
{
    // What a simulated boot loader does with a firmware upload, written from
    // the message format alone: it reassembles the image from the headers and
    // chunks (0x82, 0x85), the single-header stream ended by 0x86, or the
    // legacy dialogue (word blocks 0x8B between 0x8A and 0x8C, HEX records
    // 0x85 between 0x82 and 0x86), checks every sector CRC, chunk length and
    // HEX record checksum, and finds the version the image carries (the bytes
    // "FWVER" and three version numbers, which the tests' synthetic images
    // hold). Plain state, no lock: the device calls it under its own.
    class FirmwareReceiver
    {
    public:
        // Feeds one host message; only firmware opcodes change anything.
        void take (const std::array<std::uint8_t, 64>& message);

        // The upload is whole and every check passed.
        bool complete() const;
        // Empty while nothing went wrong; else the first fault.
        const std::string& error() const { return fault; }
        // The version found in the received image; false when there is none.
        bool version (int& major, int& minor, int& third) const;

        int sectorsReceived() const { return (int) sectors.size(); }
        int hexRecords() const { return hexRecordCount; }
        int wordBlocks() const { return wordBlockCount; }
        int messages() const { return messageCount; }
        // Flash bytes as written: address -> byte, for the tests.
        const std::map<std::uint32_t, std::vector<std::uint8_t>>& flash() const { return sectors; }

        void reset() { *this = FirmwareReceiver(); }

    private:
        void fail (const std::string& why) { if (fault.empty()) fault = why; }
        void takeChunk (const std::uint8_t* data, int length);
        void closeStream();
        void takeHexRecord (const std::uint8_t* bytes, int length);

        // Sector stream.
        std::uint32_t streamAddress = 0;
        std::uint32_t streamLength = 0;
        std::uint16_t streamCrc = 0;
        std::vector<std::uint8_t> stream;
        bool streamOpen = false;
        bool singleHeader = false;
        bool streamEnded = false;

        // Legacy dialogue.
        enum class Stage { none, words, hex };
        Stage stage = Stage::none;
        bool guarded = false;
        bool wordsDone = false;
        bool hexDone = false;
        std::uint32_t hexUpper = 0;
        int hexRecordCount = 0;
        int wordBlockCount = 0;
        std::vector<std::uint8_t> words;

        std::map<std::uint32_t, std::vector<std::uint8_t>> sectors;   // start address -> bytes
        int messageCount = 0;
        std::string fault;
    };
}
