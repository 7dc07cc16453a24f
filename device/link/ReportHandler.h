#pragma once

#include "device/link/DeviceMessage.h"

// Something that handles what the HID transport hears: a device opened, a
// report read, the link lost. The connection is the real one; the transport
// knows nothing else of it.
class ReportHandler
{
public:
    virtual ~ReportHandler() = default;

    // On the HID thread, right after a device with a known product id was
    // opened. May send (the handshake) through the transport.
    virtual void deviceOpened (int productId) = 0;

    // On the HID thread, for each report read: `length` bytes were read (1 to
    // 64) and the bytes past them are 0, so a short report can be told from a
    // full one. The next report is read only after this returns.
    virtual void handleReport (const DeviceMessage& report, int length) = 0;

    // On whichever thread noticed the loss (HID thread or a sender), once per
    // loss of an open device.
    virtual void deviceDisconnected() = 0;
};
