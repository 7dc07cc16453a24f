#pragma once

#include <cstdint>

// CRC-16/XMODEM (polynomial 0x1021, initial value 0, no reflection, no final
// XOR): the checksum of device messages, uploaded data blocks and firmware
// sectors. The device computes it a nibble at a time, and so do we, so that a
// mismatch can only ever be the data's fault. Callers place the result into
// their messages in whatever byte order the message format wants.
int crc16Xmodem (const std::uint8_t* data, unsigned int length) noexcept;
