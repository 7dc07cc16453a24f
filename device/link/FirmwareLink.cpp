/*
 * Forwards each firmware-update step to the message builders over the sender the link was opened
 * with. Image chunks, word blocks and the preparation value all go through sendFirmwareData and
 * differ only in opcode. The CRC-only commands of the legacy dialogue are mapped from the Command
 * enum, where each of its five values has its own opcode.
 */
#include "device/link/FirmwareLink.h"

#include "device/link/DeviceMessages.h"

void FirmwareLink::sectorHeader (std::uint64_t address, std::uint64_t length, std::uint16_t sectorCrc)
{
    sendFirmwareSectorHeader (to, address, length, sectorCrc);
}

void FirmwareLink::imageData (const std::uint8_t* data, std::uint16_t length)
{
    sendFirmwareData (to, data, length, DeviceOpcodes::MSG_FW_DATA);
}

void FirmwareLink::wordBlock (const std::uint8_t* data, std::uint16_t length)
{
    sendFirmwareData (to, data, length, DeviceOpcodes::MSG_FW_BLOCK);
}

void FirmwareLink::prepare()
{
    const std::uint8_t value[2] { 0x74, 0x17 };
    // The two fixed bytes travel in the firmware-data form under the preparation opcode, so they
    // are followed by the unrandomised fill and a CRC over the full payload.
    sendFirmwareData (to, value, 2, DeviceOpcodes::MSG_FW_PREPARE);
}

void FirmwareLink::guard()
{
    sendFirmwareGuard (to);
}

void FirmwareLink::end()
{
    sendFirmwareEnd (to);
}

void FirmwareLink::command (Command command)
{
    switch (command)
    {
        // This carries only a CRC, unlike sectorHeader, which sends the same opcode with an
        // address, length and sector CRC in its payload.
        case Command::begin:      sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_BEGIN); break;
        case Command::end:        sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_END); break;
        case Command::complete:   sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_COMPLETE); break;
        case Command::stageEnd:   sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_STAGE_END); break;
        case Command::sessionEnd: sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_SESSION_END); break;
    }
}
