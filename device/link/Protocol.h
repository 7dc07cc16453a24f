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
    constexpr std::uint8_t MSG_PATCH = 0x02;
    constexpr std::uint8_t MSG_PATCH_PARAMS = 0x03;
    constexpr std::uint8_t MSG_ENTER_UPDATE_MODE = 0x04;
    constexpr std::uint8_t MSG_VERSION = 0x07;
    constexpr std::uint8_t MSG_SYSTEM_PARAMS = 0x08;
    constexpr std::uint8_t MSG_TUNER = 0x09;
    constexpr std::uint8_t MSG_TEST = 0x0E;
    constexpr std::uint8_t MSG_AUX_PARAM = 0x0F;
    constexpr std::uint8_t MSG_BOOT_HELLO = 0x81;          // the boot query; from the device: it is in update mode
    constexpr std::uint8_t MSG_FW_BEGIN = 0x82;
    constexpr std::uint8_t MSG_FW_PREPARE = 0x84;
    constexpr std::uint8_t MSG_FW_DATA = 0x85;
    constexpr std::uint8_t MSG_FW_END = 0x86;
    constexpr std::uint8_t MSG_FW_COMPLETE = 0x87;
    constexpr std::uint8_t MSG_FW_GUARD = 0x8A;
    constexpr std::uint8_t MSG_FW_BLOCK = 0x8B;
    constexpr std::uint8_t MSG_FW_STAGE_END = 0x8C;
    constexpr std::uint8_t MSG_FW_SESSION_END = 0x8D;
    constexpr std::uint8_t MSG_RESTART = 0x9F;
    constexpr std::uint8_t MSG_CAB_PARAMS = 0xA9;
    constexpr std::uint8_t MSG_UPLOAD_BEGIN = 0xAA;
    constexpr std::uint8_t MSG_UPLOAD_CHUNK_REQUEST = 0xAB;
    constexpr std::uint8_t MSG_UPLOAD_CHUNK = 0xAC;
    constexpr std::uint8_t MSG_CAB_BLOCK_REQUEST = 0xAD;
    constexpr std::uint8_t MSG_UPLOAD_DONE = 0xAE;
    constexpr std::uint8_t MSG_STORE_CAB = 0xAF;
    constexpr std::uint8_t MSG_LITE_WORD = 0xB0;
    constexpr std::uint8_t MSG_GLOBAL_BLOCK_REPORT = 0xB1;
    constexpr std::uint8_t MSG_GLOBAL_BLOCK = 0xB2;
    constexpr std::uint8_t MSG_STATUS_REPORT = 0xDD;

    // Sub-commands of `MSG_PATCH` (byte 1).
    constexpr std::uint8_t PATCH_SELECT = 1;
    constexpr std::uint8_t PATCH_WRITE_NAME = 2;
    constexpr std::uint8_t PATCH_WRITE_DATA = 3;
    constexpr std::uint8_t PATCH_READ_NAME = 4;
    constexpr std::uint8_t PATCH_READ_DATA = 5;
    constexpr std::uint8_t PATCH_CURRENT = 6;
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
