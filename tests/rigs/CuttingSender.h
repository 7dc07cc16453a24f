#pragma once

#include "rigs/DeviceReports.h"
#include "device/state/AmpConnection.h"

#include <atomic>

// Passes messages on to another sender until the n-th one from now, which
// fails as a write to an unplugged device does: the connection is told the
// link is down, and that message and every later one are dropped.
struct CuttingSender : MessageSender
{
    CuttingSender (AmpConnection& c, MessageSender& passOnTo, int cutAt)
        : connection (c), next (passOnTo), remaining (cutAt) {}

    bool sendMessage (int length, const DeviceMessage& message) override
    {
        if (cut.load())
            return false;

        if (--remaining == 0)
        {
            cut = true;
            DeviceReports::linkLost (connection);
            return false;
        }

        return next.sendMessage (length, message);
    }

    AmpConnection& connection;
    MessageSender& next;
    std::atomic<int> remaining;
    std::atomic<bool> cut { false };
};
