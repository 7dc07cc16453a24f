#pragma once

#include "device/link/MessageSender.h"

#include <cstdint>

// The messages that carry a firmware image to the device's boot loader. The
// connection hands one out only while the device has said it is in update
// mode on the open link (AmpConnection::openFirmwareLink); the upgrade job
// drives it in the order the boot loader expects. It keeps the number of the
// link it was opened on, so the job can stop when that link goes away.
//
// Runs on the upgrade job's thread; the sender it writes through belongs to
// the connection, which outlives the job.
class FirmwareLink
{
public:
    // A link over any sender: the connection's own, or a test's recorder.
    FirmwareLink (MessageSender& sender, int linkNumber) noexcept : to (sender), link (linkNumber) {}

    int linkNumber() const noexcept { return link; }

    // The commands of the legacy dialogue that carry nothing but their CRC.
    enum class Command { begin, end, complete, stageEnd, sessionEnd };

    void sectorHeader (std::uint64_t address, std::uint64_t length, std::uint16_t sectorCrc);
    void imageData (const std::uint8_t* data, std::uint16_t length);     // a chunk of the image or a hex record
    void wordBlock (const std::uint8_t* data, std::uint16_t length);     // a word-array block of the legacy dialogue
    void prepare();                                                       // the legacy dialogue's preparation
    void guard();
    void end();
    void command (Command command);

private:
    MessageSender& to;
    const int link;
};
