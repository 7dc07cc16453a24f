/*
 * Builds each outgoing device message in a stack buffer and hands it to a MessageSender. Each
 * message is begun by initMessage, which sets the opcode, zeroes header bytes 1 to 3 and fills the
 * 60-byte payload; the builder then writes its header and payload bytes. For CRC forms, crcFill
 * comes last, because the CRC is taken over payload bytes already in place and overwrites header
 * bytes 1 and 2. Three local helpers carry the shared shapes: a parameter form (start, flag,
 * count), a patch command (sub-command, slot) and a CRC form (count, then CRC). Counts that would
 * not fit are cut by clampToPayload and logged.
 */
#include "device/link/DeviceMessages.h"

#include "base/Crc16Xmodem.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/link/MessageFill.h"

namespace
{
    using namespace DeviceMessageConstants;
    constexpr int payloadOffset = DeviceMessageLayout::payloadOffset;
    constexpr int payloadSize = DeviceMessageLayout::payloadSize;

    // Keeps only the low eight bits, so a slot or index of 300 goes out as 44.
    std::uint8_t byteOf (int value) { return static_cast<std::uint8_t> (value & 0xff); }

    // Writes the low `bytes` bytes of `value`, least significant first: 0x0102 at offset 10 puts
    // 0x02 in byte 10 and 0x01 in byte 11.
    void putLittleEndian (DeviceMessage& message, int offset, std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            message[(size_t) (offset + i)] = static_cast<std::uint8_t> ((value >> (8 * i)) & 0xff);
    }

    // Cuts a count to what fits in the payload from `offset`, and logs the fault.
    int clampToPayload (int count, int offset, const char* what)
    {
        // With the payload at byte 4, the room is 64 - 4 = 60 bytes; a negative count becomes 0
        // and anything over 60 becomes 60.
        const auto room = DeviceMessageLayout::size - offset;
        if (count >= 0 && count <= room)
            return count;

        writeLog (UiStrings::messager, juce::String (what) + " of " + juce::String (count)
                                           + " does not fit in a message; sending " + juce::String (count < 0 ? 0 : room));
        return count < 0 ? 0 : room;
    }

    // Header byte 1 is the first index, byte 2 the flag and byte 3 the value count; the values
    // follow from the payload offset, and the payload bytes after them keep their fill.
    void sendParameterForm (MessageSender& to, std::uint8_t opcode, int start, int flag, const std::uint8_t* values, int count)
    {
        DeviceMessage message;
        initMessage (message, opcode, true);
        // The count is clamped before it is written to byte 3, so the length byte always matches
        // what is copied.
        count = clampToPayload (count, payloadOffset, "Parameter count");
        message[1] = byteOf (start);
        message[2] = byteOf (flag);
        message[3] = byteOf (count);
        if (count > 0)
            std::copy (values, values + count, message.begin() + payloadOffset);
        sendMessage (to, message);
    }

    // Byte 1 carries the patch sub-command and byte 2 the slot; byte 3 stays 0, and the payload
    // keeps its fill.
    void sendPatchCommand (MessageSender& to, std::uint8_t subCommand, int slot)
    {
        DeviceMessage message;
        initMessage (message, DeviceOpcodes::MSG_PATCH, true);
        message[1] = subCommand;
        message[2] = byteOf (slot);
        sendMessage (to, message);
    }

    // A CRC-form message with a payload of `length` bytes and a CRC over `crcSpan`.
    void sendCrcForm (MessageSender& to, std::uint8_t opcode, const std::uint8_t* payload, int length, int crcSpan)
    {
        DeviceMessage message;
        initMessage (message, opcode, true);
        // Byte 3 holds the payload length, while bytes 1 and 2 are left for the CRC that crcFill
        // writes afterwards.
        message[3] = byteOf (length);
        if (length > 0)
            std::copy (payload, payload + length, message.begin() + payloadOffset);
        // Must follow the copy, because the CRC is computed over the payload bytes as they now
        // stand, fill included when crcSpan reaches past `length`.
        crcFill (message, crcSpan);
        sendMessage (to, message);
    }
}

// Returns the message itself so that a builder with nothing more to add can pass it straight to
// sendMessage.
DeviceMessage& initMessage (DeviceMessage& message, std::uint8_t opcode, bool randomFill)
{
    message[0] = opcode;
    message[1] = message[2] = message[3] = 0;
    MessageFill::fill (message.data() + payloadOffset, payloadSize, randomFill);
    return message;
}

void crcFill (DeviceMessage& message, int length)
{
    // A span outside 0..60 is pulled into that range, so the CRC never reads past the end of the
    // message.
    length = juce::jlimit (0, payloadSize, length);
    const auto crc = crc16Xmodem (message.data() + payloadOffset, (unsigned int) length);
    message[1] = byteOf (crc >> 8);
    message[2] = byteOf (crc);
}

void sendMessage (MessageSender& to, const DeviceMessage& message)
{
    to.sendMessage (DeviceMessageLayout::size, message);
}

juce::MemoryBlock patchNameBytes (const juce::String& name)
{
    // The length is measured in UTF-8 bytes, not characters, and is capped at the 60-byte payload.
    const auto* utf8 = name.toRawUTF8();
    const auto total = (int) name.getNumBytesAsUTF8();
    auto length = juce::jmin (total, maxNameBytes);

    // Never end inside a multi-byte character: step back over continuation bytes.
    if (length < total)
        while (length > 0 && (static_cast<std::uint8_t> (utf8[length]) & 0xc0) == 0x80)
            --length;

    if (length < total)
        writeLog (UiStrings::messager, "Patch name of " + juce::String (total) + " bytes cut to " + juce::String (length));

    // Copies only the `length` bytes chosen above; the block holds no terminator.
    return juce::MemoryBlock (utf8, (size_t) length);
}

int uploadChunkCount (int size) noexcept
{
    // Rounds up: with a chunk size of 60, 130 bytes give 2 whole chunks plus 1 for the 10-byte
    // remainder, so 3; a size of 0 gives 0.
    return size / uploadChunkSize + (size % uploadChunkSize != 0 ? 1 : 0);
}

void sendSelectPatch (MessageSender& to, int slot)   { sendPatchCommand (to, DeviceOpcodes::PATCH_SELECT, slot); }
void requestPatchName (MessageSender& to, int slot)  { sendPatchCommand (to, DeviceOpcodes::PATCH_READ_NAME, slot); }
void requestPatchData (MessageSender& to, int slot)  { sendPatchCommand (to, DeviceOpcodes::PATCH_READ_DATA, slot); }
void requestCurrentPatch (MessageSender& to)         { sendPatchCommand (to, DeviceOpcodes::PATCH_CURRENT, 0); }

void sendPatchName (MessageSender& to, int slot, const juce::String& name)
{
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_PATCH, true);
    // The fill is replaced with zeros, so the bytes after a name shorter than 60 go out as zeros.
    std::fill (message.begin() + payloadOffset, message.end(), std::uint8_t { 0 });

    const auto bytes = patchNameBytes (name);
    message[1] = DeviceOpcodes::PATCH_WRITE_NAME;
    message[2] = byteOf (slot);
    // Names are capped at 60 bytes, so the length always fits in this byte.
    message[3] = byteOf ((int) bytes.getSize());
    // An empty name has no bytes, and an empty block no data pointer.
    if (bytes.getSize() > 0)
        std::memcpy (message.data() + payloadOffset, bytes.getData(), bytes.getSize());
    sendMessage (to, message);
}

void sendPatchData (MessageSender& to, int slot, const std::uint8_t* values43)
{
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_PATCH, true);
    message[1] = DeviceOpcodes::PATCH_WRITE_DATA;
    message[2] = byteOf (slot);
    // Precondition: `values43` points to at least patchValueCount bytes; they are copied without a
    // length check.
    message[3] = byteOf (patchValueCount);
    std::copy (values43, values43 + patchValueCount, message.begin() + payloadOffset);
    sendMessage (to, message);
}

void sendPatchParams (MessageSender& to, int startIndex, const std::uint8_t* values, int count)
{
    sendParameterForm (to, DeviceOpcodes::MSG_PATCH_PARAMS, startIndex, 0, values, count);
}

void sendPatchParam (MessageSender& to, int index, std::uint8_t value)
{
    sendPatchParams (to, index, &value, 1);
}

void sendEnterUpdateMode (MessageSender& to)
{
    DeviceMessage message;
    sendMessage (to, initMessage (message, DeviceOpcodes::MSG_ENTER_UPDATE_MODE, true));
}

void sendVersionQuery (MessageSender& to)
{
    sendCrcForm (to, DeviceOpcodes::MSG_VERSION, queryPayload, 4, payloadSize);
}

void sendBootQuery (MessageSender& to)
{
    sendCrcForm (to, DeviceOpcodes::MSG_BOOT_HELLO, queryPayload, 4, payloadSize);
}

void sendSystemParam (MessageSender& to, int index, std::uint8_t value)
{
    sendParameterForm (to, DeviceOpcodes::MSG_SYSTEM_PARAMS, index, 0, &value, 1);
}

void sendTunerState (MessageSender& to, bool on)
{
    const std::uint8_t value = on ? 1 : 0;
    // The tuner is sent as system parameter 17 with a single value, 1 for on and 0 for off.
    sendParameterForm (to, DeviceOpcodes::MSG_SYSTEM_PARAMS, 17, 0, &value, 1);
}

void sendSystemBlock (MessageSender& to, const std::uint8_t* sixBytes)
{
    // Start 0, flag 1 and count 6: the six bytes go out in a single parameter-form message.
    sendParameterForm (to, DeviceOpcodes::MSG_SYSTEM_PARAMS, 0, 1, sixBytes, 6);
}

void sendSystemBlockHeader (MessageSender& to)
{
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_SYSTEM_PARAMS, true);
    // Only the count byte is set; the payload keeps its fill, and no values are copied.
    message[3] = 6;
    sendMessage (to, message);
}

void sendTestCommand (MessageSender& to, std::uint8_t value)
{
    // The payload is the value followed by the three fixed trailer bytes, and the CRC spans the
    // whole payload.
    const std::uint8_t payload[4] { value, testTrailer[0], testTrailer[1], testTrailer[2] };
    sendCrcForm (to, DeviceOpcodes::MSG_TEST, payload, 4, payloadSize);
}

void sendAuxParam (MessageSender& to, std::uint8_t value)
{
    // Sent in parameter form at the fixed index 40 with one value.
    sendParameterForm (to, DeviceOpcodes::MSG_AUX_PARAM, 40, 0, &value, 1);
}

void sendFirmwareSectorHeader (MessageSender& to, std::uint64_t address, std::uint64_t length, std::uint16_t sectorCrc)
{
    writeLog (UiStrings::messager, juce::translate (UiStrings::programInfo)
                                       + juce::String::toHexString ((juce::int64) address) + " "
                                       + juce::translate (UiStrings::length).toLowerCase() + ": "
                                       + juce::String::toHexString ((juce::int64) length));

    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_FW_BEGIN, true);
    message[3] = 20;
    // Payload layout: address at bytes 4 to 7, sector CRC at 8 and 9, the constant 0x0102 at 10
    // and 11, zero at 12 to 15 and length at 16 to 19, each little-endian; address and length are
    // cut to 32 bits.
    putLittleEndian (message, 4, address & 0xffffffffu, 4);
    putLittleEndian (message, 8, sectorCrc, 2);
    putLittleEndian (message, 10, 0x0102, 2);
    putLittleEndian (message, 12, 0, 4);
    putLittleEndian (message, 16, length & 0xffffffffu, 4);
    // Bytes 20 to 23 keep their fill although the length byte says 20.
    crcFill (message, payloadSize);
    sendMessage (to, message);
}

void sendFirmwareData (MessageSender& to, const std::uint8_t* data, std::uint16_t length, std::uint8_t opcode)
{
    DeviceMessage message;
    // An opcode of 0 selects the plain data opcode. The fill flag is false here, unlike every
    // other builder.
    initMessage (message, opcode == 0 ? DeviceOpcodes::MSG_FW_DATA : opcode, false);
    // The 16-bit length is cut to 60, so a longer chunk loses its tail and the loss is logged.
    const auto count = clampToPayload (length, payloadOffset, "Firmware data length");
    message[3] = byteOf (count);
    if (count > 0)
        std::copy (data, data + count, message.begin() + payloadOffset);
    // The CRC covers all 60 payload bytes, not only the `count` data bytes.
    crcFill (message, payloadSize);
    sendMessage (to, message);
}

void sendFirmwareEnd (MessageSender& to)              { sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_END); }
// The guard payload is ten fixed bytes, and its CRC spans the full payload.
void sendFirmwareGuard (MessageSender& to)            { sendCrcForm (to, DeviceOpcodes::MSG_FW_GUARD, guardPayload, 10, payloadSize); }
// A null payload with length 0 copies nothing, so only the opcode, a zero length byte and the CRC
// over the fill are set.
void sendCommandWithCrc (MessageSender& to, std::uint8_t opcode) { sendCrcForm (to, opcode, nullptr, 0, payloadSize); }

void sendRestart (MessageSender& to)
{
    // Only [0x9F, 0, 0, 0] is written; the transport pads the report with zeros.
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_RESTART, true);
    to.sendMessage (4, message);
}

void sendCabParam (MessageSender& to, int index, std::uint8_t value)
{
    sendParameterForm (to, DeviceOpcodes::MSG_CAB_PARAMS, index, 0, &value, 1);
}

void sendCabBlock (MessageSender& to, const std::uint8_t* block84)
{
    // Two reports from one buffer: ids 0 to 59, then ids 60 to 83 over the
    // start of the first report's values (the rest is left as it was).
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_CAB_PARAMS, true);
    // The first report carries ids 0 to 59, with start byte 1 still at 0 from initMessage.
    message[3] = payloadSize;
    std::copy (block84, block84 + payloadSize, message.begin() + payloadOffset);
    sendMessage (to, message);

    // Byte 1 now gives the starting id 60, and byte 3 the remaining count, 84 - 60 = 24.
    message[1] = payloadSize;
    message[3] = cabBlockSize - payloadSize;
    std::copy (block84 + payloadSize, block84 + cabBlockSize, message.begin() + payloadOffset);
    sendMessage (to, message);
}

void sendUploadHeader (MessageSender& to, const std::uint8_t* data, std::uint16_t size)
{
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_UPLOAD_BEGIN, true);
    // The length byte 12 matches the CRC span below, which covers bytes 4 to 15.
    message[3] = 12;
    // Little-endian layout: the CRC of the whole upload at bytes 4 and 5, its size at 6 and 7, the
    // chunk count at 8 and 9, and the value 1 at 10 to 13.
    putLittleEndian (message, 4, (std::uint64_t) crc16Xmodem (data, size), 2);
    putLittleEndian (message, 6, size, 2);
    putLittleEndian (message, 8, (std::uint64_t) uploadChunkCount (size), 2);
    putLittleEndian (message, 10, 1, 4);
    message[14] = 10;
    message[15] = 20;
    crcFill (message, 12);
    sendMessage (to, message);
}

void sendUploadChunk (MessageSender& to, const std::uint8_t* data, std::uint16_t size, int chunk)
{
    // Chunk numbers count from 0, so with a chunk size of 60 chunk 2 starts at byte 120.
    const auto start = chunk * uploadChunkSize;
    if (data == nullptr || chunk < 0 || start >= size)
    {
        writeLog (UiStrings::messager, "Upload chunk " + juce::String (chunk) + " requested outside an upload of "
                                           + juce::String (data == nullptr ? 0 : size) + " bytes; nothing sent");
        return;
    }

    // The last chunk may be short: for 130 bytes, chunk 2 is 130 - 120 = 10 bytes, and its CRC
    // spans only those 10.
    const auto length = juce::jmin (uploadChunkSize, size - start);
    sendCrcForm (to, DeviceOpcodes::MSG_UPLOAD_CHUNK, data + start, length, length);
}

void sendStoreCabState (MessageSender& to)
{
    DeviceMessage message;
    sendMessage (to, initMessage (message, DeviceOpcodes::MSG_STORE_CAB, true));
}

void sendStoreCabPatch (MessageSender& to, int slotIndex)
{
    DeviceMessage message;
    initMessage (message, DeviceOpcodes::MSG_STORE_CAB, true);
    // The slot index goes in byte 1; sendStoreCabState sends the same opcode with byte 1 left at
    // 0.
    message[1] = byteOf (slotIndex);
    sendMessage (to, message);
}

void sendLiteWord (MessageSender& to, const std::uint8_t* fourBytes)
{
    sendCrcForm (to, DeviceOpcodes::MSG_LITE_WORD, fourBytes, 4, payloadSize);
}

void sendGlobalBlock (MessageSender& to, const std::uint32_t* fiveValues)
{
    std::uint8_t payload[20];
    // Each of the five 32-bit values is packed little-endian into four consecutive bytes, so value
    // i fills payload bytes 4i to 4i+3.
    for (int i = 0; i < 5; ++i)
        for (int b = 0; b < 4; ++b)
            payload[i * 4 + b] = static_cast<std::uint8_t> ((fiveValues[i] >> (8 * b)) & 0xff);

    // Unlike most CRC forms, this one limits the CRC to the 20 packed bytes and leaves the rest of
    // the fill out.
    sendCrcForm (to, DeviceOpcodes::MSG_GLOBAL_BLOCK, payload, 20, 20);
}
