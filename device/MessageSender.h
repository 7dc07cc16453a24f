#pragma once

#include "device/DeviceMessage.h"

// Something that sends a message to the device. The message builders know only
// this; the HID transport is the real one, tests record what would be sent.
class MessageSender
{
public:
    virtual ~MessageSender() = default;

    // Sends the first `length` bytes of the message (64 for every message but
    // the restart request). Called on the sender's own thread; never reports
    // failure back (a failed write disconnects the link instead).
    virtual void sendMessage (int length, const DeviceMessage& message) = 0;
};
