#pragma once

#include "device/DeviceMessage.h"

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

    // On the HID thread, for each report read; bytes past a short report are 0.
    // The next report is read only after this returns.
    virtual void handleReport (const DeviceMessage& report) = 0;

    // On whichever thread noticed the loss (HID thread or a sender), once per
    // loss of an open device.
    virtual void deviceDisconnected() = 0;
};
