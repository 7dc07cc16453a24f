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

    // Whether the link this sender writes to is down as far as it knows: no
    // device open, or one being given up after a failed read or write, whose
    // loss another thread may still be telling the listener. Any thread. A
    // sender with no link of its own says false.
    virtual bool linkDown() const noexcept { return false; }
};
