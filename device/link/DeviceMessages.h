#pragma once

#include "device/link/MessageSender.h"
#include "device/link/Protocol.h"

#include <juce_core/juce_core.h>

#include <cstdint>

// Builders of what goes to the device: each fills a 64-byte message on the
// stack and passes it to the sender, on whatever thread called it.
// Builders never write past the 64 bytes: a count, name or chunk that would
// not fit is cut to what fits and the fault is logged. The opcodes and sizes
// are the protocol's (Protocol.h).

// Fixed payloads the device expects at their places.
namespace DeviceMessageConstants
{
    constexpr std::uint8_t queryPayload[4] { 0x54, 0x57, 0x01, 0x00 };          // 0x07 and 0x81 queries
    constexpr std::uint8_t testTrailer[3] { 0x5A, 0xA5, 0x0F };                 // after the value of 0x0E
    constexpr std::uint16_t firmwarePrepareValue = 0x1234;                      // payload of 0x84
    constexpr std::uint8_t guardPayload[10] { 0x47, 0x55, 0x41, 0x52, 0x44,
                                              0x10, 0x20, 0x30, 0x40, 0x50 };  // payload of 0x8A
    constexpr int patchValueCount = DeviceProtocol::patchValueCount;
    constexpr int cabBlockSize = DeviceProtocol::cabBlockSize;
    constexpr int uploadChunkSize = DeviceProtocol::uploadChunkSize;
    constexpr int maxNameBytes = DeviceMessageLayout::payloadSize;
}

// Bytes 0 to 3 := opcode, 0, 0, 0; bytes 4 to 63 := the fill (MessageFill).
DeviceMessage& initMessage (DeviceMessage& message, std::uint8_t opcode, bool randomFill);

// CRC-16/XMODEM over `length` bytes from byte 4, high byte into byte 1, low
// byte into byte 2.
void crcFill (DeviceMessage& message, int length);

// Hands a whole 64-byte message to the sender.
void sendMessage (MessageSender& to, const DeviceMessage& message);

// The name bytes a slot name is sent as: ASCII as it stands; other text as its
// UTF-8 bytes, cut at a character boundary to the room of the payload.
juce::MemoryBlock patchNameBytes (const juce::String& name);

// Number of 60-byte chunks an upload of `size` bytes is sent in.
int uploadChunkCount (int size) noexcept;

void sendSelectPatch (MessageSender& to, int slot);
void sendPatchName (MessageSender& to, int slot, const juce::String& name);
void sendPatchData (MessageSender& to, int slot, const std::uint8_t* values43);
void requestPatchName (MessageSender& to, int slot);
void requestPatchData (MessageSender& to, int slot);
void requestCurrentPatch (MessageSender& to);
void sendPatchParams (MessageSender& to, int startIndex, const std::uint8_t* values, int count);
void sendPatchParam (MessageSender& to, int index, std::uint8_t value);
void sendEnterUpdateMode (MessageSender& to);
void sendVersionQuery (MessageSender& to);
void sendSystemParam (MessageSender& to, int index, std::uint8_t value);
void sendTunerState (MessageSender& to, bool on);
void sendSystemBlock (MessageSender& to, const std::uint8_t* sixBytes);
void sendSystemBlockHeader (MessageSender& to);
void sendTestCommand (MessageSender& to, std::uint8_t value);
void sendAuxParam (MessageSender& to, std::uint8_t value);
void sendBootQuery (MessageSender& to);
void sendFirmwareSectorHeader (MessageSender& to, std::uint64_t address, std::uint64_t length, std::uint16_t sectorCrc);
void sendFirmwareData (MessageSender& to, const std::uint8_t* data, std::uint16_t length, std::uint8_t opcode);
void sendFirmwareEnd (MessageSender& to);
void sendFirmwareGuard (MessageSender& to);
void sendCommandWithCrc (MessageSender& to, std::uint8_t opcode);
void sendRestart (MessageSender& to);
void sendCabParam (MessageSender& to, int index, std::uint8_t value);
void sendCabBlock (MessageSender& to, const std::uint8_t* block84);
void sendUploadHeader (MessageSender& to, const std::uint8_t* data, std::uint16_t size);
void sendUploadChunk (MessageSender& to, const std::uint8_t* data, std::uint16_t size, int chunk);
void sendStoreCabState (MessageSender& to);
void sendStoreCabPatch (MessageSender& to, int slotIndex);
void sendLiteWord (MessageSender& to, const std::uint8_t* fourBytes);
void sendGlobalBlock (MessageSender& to, const std::uint32_t* fiveValues);
