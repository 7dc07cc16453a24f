#pragma once

#include "device/link/DeviceMessage.h"

// Something that sends a message to the device. The message builders know only
// this; the HID transport is the real one, tests record what would be sent.
class MessageSender
{
public:
    virtual ~MessageSender() = default;

    // Sends the first `length` bytes of the message (64 for every message but
    // the restart request). Called on the sender's own thread. Returns false
    // when the message did not go out (no device open, or the write failed,
    // which also takes the link down); the builders ignore it, the connection
    // counts it (AmpConnection::LinkWatch).
    virtual bool sendMessage (int length, const DeviceMessage& message) = 0;
};
