#pragma once

#include <cstddef>
#include <cstdint>

#include "device/link/Protocol.h"

// Turns one report from the device into a checked description of what it
// asks for. Every field is checked against the bytes actually read and
// against the sizes of the lists it would be written into, so whoever acts on
// a result never indexes outside the report or outside a list. A report that
// fails a check comes back as `rejected` with a short reason for the log.
//
// Plain C++ without the framework: the fuzz target links this file alone.
class ReportParser
{
public:
    static constexpr int reportSize = DeviceProtocol::messageSize;
    static constexpr int payloadStart = DeviceProtocol::payloadOffset;
    static constexpr int payloadSize = DeviceProtocol::payloadSize;

    // Amplifier products exchange a patch as 43 values, ids 1 to 43.
    static constexpr int ampPatchValues = DeviceProtocol::patchValueCount;
    // A cabinet-simulator slot arrives in two parts; the first carries 60 values.
    static constexpr int cabFirstPartValues = DeviceProtocol::cabFirstPartValues;

    enum class Kind
    {
        ignored,        // an opcode or sub-command the program does not use
        rejected,       // malformed: see `problem`
        patchName,      // slot, count name bytes at `payload`
        patchData,      // slot, count values at `payload`, written from id start
        currentSlot,    // slot (0 = the device's manual mode)
        patchValues,    // device patch list: start, count values at `payload`
        version,        // numbers[0..2]
        systemValues,   // system list: start, count values at `payload`
        tuner,          // numbers[0] note, numbers[1] deviation
        updateMode,
        cabValues,      // cabinet list: start, count values at `payload`
        chunkRequest,   // chunk
        blockRequest,
        uploadFinished,
        liteWord,       // 4 bytes at `payload`
        globalBlock,    // 20 bytes at `payload`
        statusBlock     // 12 bytes at `payload`
    };

    // What the receiving side can take at the moment the report arrives.
    struct Limits
    {
        int patchCount = 0;            // slots of the connected product; 0 = none known
        int patchEntries = 0;          // entries of each slot's list (ids 0 .. patchEntries - 1)
        bool cabSimFamily = false;     // slot data comes in two parts, no tuner
        int patchListEntries = DeviceProtocol::devicePatchListSize;
        int systemListEntries = DeviceProtocol::systemListSize;
        int cabinetListEntries = DeviceProtocol::cabinetListSize;
        int uploadChunks = 0;          // chunks of the upload under way; 0 = none
    };

    struct Result
    {
        Kind kind = Kind::ignored;
        const char* problem = nullptr;
        int opcode = 0;
        int slot = 0;
        int start = 0;
        int count = 0;
        int chunk = 0;
        int numbers[3] {};
        int payload = payloadStart;    // byte position of the data in the report
    };

    // `length` is the number of bytes read (at most 64 are looked at).
    static Result parse (const std::uint8_t* report, std::size_t length, const Limits& limits) noexcept;
};
