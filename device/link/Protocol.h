#pragma once

#include <cstdint>

// The device's message format: the opcodes both sides use, the places of the
// header and payload, and the sizes of the lists the messages fill. Every
// reader and writer of device messages (the report checks and their fuzz
// target, the message builders, the decoder, the connection) takes these
// names from here, so a size cannot differ between the side that checks a
// report and the side that stores it.
//
// Plain C++ without the framework: the fuzz target compiles it alone.
// Constants only; no thread concerns.
namespace DeviceOpcodes
{
    constexpr std::uint8_t patch = 0x02;
    constexpr std::uint8_t patchParams = 0x03;
    constexpr std::uint8_t enterUpdateMode = 0x04;
    constexpr std::uint8_t version = 0x07;
    constexpr std::uint8_t systemParams = 0x08;
    constexpr std::uint8_t tuner = 0x09;
    constexpr std::uint8_t test = 0x0E;
    constexpr std::uint8_t auxParam = 0x0F;
    constexpr std::uint8_t bootHello = 0x81;          // the boot query; from the device: it is in update mode
    constexpr std::uint8_t firmwareBegin = 0x82;
    constexpr std::uint8_t firmwarePrepare = 0x84;
    constexpr std::uint8_t firmwareData = 0x85;
    constexpr std::uint8_t firmwareEnd = 0x86;
    constexpr std::uint8_t firmwareComplete = 0x87;
    constexpr std::uint8_t firmwareGuard = 0x8A;
    constexpr std::uint8_t firmwareBlock = 0x8B;
    constexpr std::uint8_t firmwareStageEnd = 0x8C;
    constexpr std::uint8_t firmwareSessionEnd = 0x8D;
    constexpr std::uint8_t restart = 0x9F;
    constexpr std::uint8_t cabParams = 0xA9;
    constexpr std::uint8_t uploadBegin = 0xAA;
    constexpr std::uint8_t uploadChunkRequest = 0xAB;
    constexpr std::uint8_t uploadChunk = 0xAC;
    constexpr std::uint8_t cabBlockRequest = 0xAD;
    constexpr std::uint8_t uploadDone = 0xAE;
    constexpr std::uint8_t storeCab = 0xAF;
    constexpr std::uint8_t liteWord = 0xB0;
    constexpr std::uint8_t globalBlockReport = 0xB1;
    constexpr std::uint8_t globalBlock = 0xB2;
    constexpr std::uint8_t statusReport = 0xDD;

    // Sub-commands of `patch` (byte 1).
    constexpr std::uint8_t patchSelect = 1;
    constexpr std::uint8_t patchWriteName = 2;
    constexpr std::uint8_t patchWriteData = 3;
    constexpr std::uint8_t patchReadName = 4;
    constexpr std::uint8_t patchReadData = 5;
    constexpr std::uint8_t patchCurrent = 6;
}

namespace DeviceProtocol
{
    // One message: opcode in byte 0, two more header bytes, a count or
    // length in byte 3, then the payload.
    constexpr int messageSize = 64;
    constexpr int payloadOffset = 4;
    constexpr int payloadSize = messageSize - payloadOffset;   // 60

    // The device patch list: index = patch parameter id; a sound is ids 1 to 43.
    constexpr int patchValueCount = 43;
    constexpr int devicePatchListSize = patchValueCount + 1;   // 44

    // The system list: index = system parameter id.
    constexpr int systemListSize = 43;

    // The cabinet list: index = cabinet parameter id; ids 0 to 83 form the
    // cabinet block the device asks for (0xAD) and is sent in two messages.
    constexpr int cabinetListSize = 85;
    constexpr int cabBlockSize = 84;

    // A slot of the patch list: entry 0 unused, then the slot's values
    // (43 for an amplifier, 85 for a cabinet simulator).
    constexpr int ampSlotEntries = patchValueCount + 1;        // 44
    constexpr int cabSlotEntries = cabinetListSize + 1;        // 86

    // A cabinet-simulator slot arrives in two parts; the first carries 60 values.
    constexpr int cabFirstPartValues = payloadSize;

    // The fixed blocks the device reports.
    constexpr int liteWordSize = 4;
    constexpr int globalBlockSize = 20;
    constexpr int statusBlockSize = 12;

    // Uploads of filter data travel in chunks of the payload's size.
    constexpr int uploadChunkSize = payloadSize;
}
