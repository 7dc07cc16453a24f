#pragma once

#include <array>
#include <cstdint>

#include "device/link/Protocol.h"

// One device message: 64 bytes, opcode in byte 0, a three-byte header, and a
// 60-byte payload area. The transport prefixes report id 0 when writing.
using DeviceMessage = std::array<std::uint8_t, DeviceProtocol::messageSize>;

namespace DeviceMessageLayout
{
    constexpr int size = DeviceProtocol::messageSize;
    constexpr int payloadOffset = DeviceProtocol::payloadOffset;
    constexpr int payloadSize = DeviceProtocol::payloadSize;
    constexpr int reportSize = size + 1;                 // with the report id
}

// The maker's USB vendor id: the one value the device search enumerates. The
// udev rule in resources/udev/ names the same id in lower-case hexadecimal.
constexpr int tarnowickVendorId = 0x2b5a;
