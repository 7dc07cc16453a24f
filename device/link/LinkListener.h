#pragma once

#include "device/link/DeviceMessage.h"

// What the HID transport tells: a device opened and the link lost go to the
// link's listener (the connection); every report read goes to the decoder
// (the connection's Messager). The transport knows nothing else of either.
class LinkListener
{
public:
    virtual ~LinkListener() = default;

    // On the HID thread, right after a device with a known product id was
    // opened. May send (the handshake) through the transport.
    virtual void deviceOpened (int productId) = 0;

    // On whichever thread noticed the loss (HID thread or a sender), once per
    // loss of an open device.
    virtual void deviceDisconnected() = 0;
};

class ReportDecoder
{
public:
    virtual ~ReportDecoder() = default;

    // On the HID thread, for each report read: `length` bytes were read (1 to
    // 64) and the bytes past them are 0, so a short report can be told from a
    // full one. The next report is read only after this returns.
    virtual void decode (const DeviceMessage& report, int length) = 0;
};
