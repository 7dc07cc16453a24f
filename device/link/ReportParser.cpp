/*
 * Checks one raw report against the limits the receiver gives and classifies it, with no state of
 * its own. parse reads the opcode in byte 0 and hands the report to a helper for its form; the
 * helper fills the Result's fields (start, count, slot, numbers, chunk) and sets its kind, or
 * marks it rejected with a fixed problem text. Each bound compares positions in the report with
 * the bytes read, capped at the report size, and with the list sizes in the limits.
 */
#include "device/link/ReportParser.h"

namespace
{
    using Kind = ReportParser::Kind;
    using Result = ReportParser::Result;

    // The fields read so far (opcode, slot, start, count) are kept, so a dropped report can still
    // be logged with them; the problem is a string literal and never goes out of scope.
    Result reject (Result r, const char* problem) noexcept
    {
        r.kind = Kind::rejected;
        r.problem = problem;
        return r;
    }

    // The parameter form: byte 1 first id, byte 3 count, values from byte 4.
    Result parameterBlock (Result r, const std::uint8_t* m, int length, Kind kind, int listEntries) noexcept
    {
        if (length < ReportParser::payloadStart)
            return reject (r, "short report");

        r.start = m[1];
        r.count = m[3];

        if (r.count > ReportParser::payloadSize || ReportParser::payloadStart + r.count > length)
            return reject (r, "count beyond the bytes read");
        // The values fill entries start to start + count - 1: with a 44-entry list, start 40 and
        // count 4 pass, while count 5 is rejected.
        if (r.start + r.count > listEntries)
            return reject (r, "start + count beyond the list");

        r.kind = kind;
        return r;
    }

    // Only the length is checked, not the bytes; count becomes the block's fixed size.
    Result fixedBlock (Result r, int length, Kind kind, int size) noexcept
    {
        if (length < ReportParser::payloadStart + size)
            return reject (r, "short report");
        r.kind = kind;
        r.count = size;
        return r;
    }

    bool slotInRange (int slot, const ReportParser::Limits& limits) noexcept
    {
        // Slot 0 never passes here, so a name or data reply for it is rejected.
        return slot >= 1 && slot <= limits.patchCount;
    }

    Result patchReply (Result r, const std::uint8_t* m, int length, const ReportParser::Limits& limits) noexcept
    {
        // The slot sits in byte 2, so three bytes must have been read before it is taken.
        if (length < 3)
            return reject (r, "short report");

        const int sub = m[1];
        r.slot = m[2];

        switch (sub)
        {
            case DeviceOpcodes::PATCH_READ_NAME:
            {
                if (length < ReportParser::payloadStart)
                    return reject (r, "short report");
                if (! slotInRange (r.slot, limits))
                    return reject (r, "slot outside the patch list");
                r.count = m[3];
                // Byte 3 gives the name's length, which must fit in the bytes read.
                if (ReportParser::payloadStart + r.count > length)
                    return reject (r, "name longer than the bytes read");
                r.kind = Kind::patchName;
                return r;
            }

            case DeviceOpcodes::PATCH_READ_DATA:
            {
                if (! slotInRange (r.slot, limits))
                    return reject (r, "slot outside the patch list");
                if (length < ReportParser::payloadStart)
                    return reject (r, "short report");

                if (limits.cabSimFamily)
                {
                    // Two parts per slot: 60 values for ids 1 to 60, then the rest from id 61.
                    r.count = m[3];
                    // A count equal to cabFirstPartValues marks the first part, placed from 0; any
                    // other count is read as the second part, placed after the first part's
                    // values.
                    r.start = r.count == ReportParser::cabFirstPartValues ? 0 : ReportParser::cabFirstPartValues;
                }
                else
                {
                    // The length byte of an amplifier reply is not meaningful: always 43 values.
                    r.count = ReportParser::ampPatchValues;
                    r.start = 0;
                }

                if (ReportParser::payloadStart + r.count > length)
                    return reject (r, "data beyond the bytes read");
                // The +1 skips the slot's unused entry 0: with 86 entries, a second part of 25
                // values ends at 86 and passes, one of 26 is rejected.
                if (r.start + 1 + r.count > limits.patchEntries)
                    return reject (r, "data beyond the slot's list");

                r.kind = Kind::patchData;
                return r;
            }

            case DeviceOpcodes::PATCH_CURRENT:
                // 0 is the device's manual mode: no slot is current.
                if (r.slot > limits.patchCount)
                    return reject (r, "slot outside the patch list");
                // Unlike a name or data reply, slot 0 passes here and is handed on.
                r.kind = Kind::currentSlot;
                return r;

            // Other sub-commands keep the default kind and no problem, so they are not dropped as
            // rejected.
            default:
                return r;
        }
    }
}

ReportParser::Result ReportParser::parse (const std::uint8_t* report, std::size_t length, const Limits& limits) noexcept
{
    Result r;

    if (report == nullptr || length == 0)
        return reject (r, "empty report");

    // Bytes past reportSize are never looked at, whatever length the caller gives.
    const int n = length > static_cast<std::size_t> (reportSize) ? reportSize : static_cast<int> (length);
    const std::uint8_t* m = report;
    r.opcode = m[0];

    switch (r.opcode)
    {
        case DeviceOpcodes::MSG_PATCH: return patchReply (r, m, n, limits);
        case DeviceOpcodes::MSG_PATCH_PARAMS: return parameterBlock (r, m, n, Kind::patchValues, limits.patchListEntries);
        case DeviceOpcodes::MSG_SYSTEM_PARAMS: return parameterBlock (r, m, n, Kind::systemValues, limits.systemListEntries);
        case DeviceOpcodes::MSG_CAB_PARAMS: return parameterBlock (r, m, n, Kind::cabValues, limits.cabinetListEntries);

        case DeviceOpcodes::MSG_VERSION:
        {
            // Byte 3 = 2 marks a two-number version; the third number is then 0.
            if (n < 4)
                return reject (r, "short report");
            const bool twoNumbers = m[3] == 2;
            // A two-number version needs 6 bytes read, a three-number one 7.
            if (n < (twoNumbers ? 6 : 7))
                return reject (r, "short report");
            r.numbers[0] = m[4];
            r.numbers[1] = m[5];
            r.numbers[2] = twoNumbers ? 0 : m[6];
            r.kind = Kind::version;
            return r;
        }

        case DeviceOpcodes::MSG_TUNER:
            // For the cabinet-simulator family this opcode is left unclassified rather than read
            // as tuner values.
            if (limits.cabSimFamily)
                return r;
            if (n < 3)
                return reject (r, "short report");
            r.numbers[0] = m[1];
            r.numbers[1] = m[2];
            r.kind = Kind::tuner;
            return r;

        // This report and the two requests below carry no payload, so only the opcode byte is
        // needed.
        case DeviceOpcodes::MSG_BOOT_HELLO:
            r.kind = Kind::updateMode;
            return r;

        case DeviceOpcodes::MSG_UPLOAD_CHUNK_REQUEST:
            if (n < 2)
                return reject (r, "short report");
            r.chunk = m[1];
            // Messager sets uploadChunks to 0 while no upload is under way; sendChunk checks the
            // chunk again under its lock, since the upload can change after this.
            if (limits.uploadChunks <= 0)
                return reject (r, "chunk request without an upload");
            if (r.chunk >= limits.uploadChunks)
                return reject (r, "chunk past the last one");
            r.kind = Kind::chunkRequest;
            return r;

        case DeviceOpcodes::MSG_CAB_BLOCK_REQUEST:
            r.kind = Kind::blockRequest;
            return r;

        case DeviceOpcodes::MSG_UPLOAD_DONE:
            r.kind = Kind::uploadFinished;
            return r;

        case DeviceOpcodes::MSG_LITE_WORD:          return fixedBlock (r, n, Kind::liteWord, DeviceProtocol::liteWordSize);
        case DeviceOpcodes::MSG_GLOBAL_BLOCK_REPORT: return fixedBlock (r, n, Kind::globalBlock, DeviceProtocol::globalBlockSize);
        case DeviceOpcodes::MSG_STATUS_REPORT:      return fixedBlock (r, n, Kind::statusBlock, DeviceProtocol::statusBlockSize);

        // An unknown opcode keeps the default kind and no problem; Messager passes it on to apply,
        // not to the drop log.
        default:
            return r;
    }
}
