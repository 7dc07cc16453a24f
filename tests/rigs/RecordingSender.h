#pragma once

#include "device/link/MessageSender.h"

#include <functional>
#include <mutex>
#include <vector>

// A MessageSender that keeps what it is given instead of writing it.
class RecordingSender : public MessageSender
{
public:
    struct Sent
    {
        int length;
        DeviceMessage message;
    };

    bool sendMessage (int length, const DeviceMessage& message) override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            sent.push_back ({ length, message });
        }
        if (afterSend)
            afterSend (message);
        return true;
    }

    // Called on the sending thread after each message has been kept; set it
    // before anything sends.
    std::function<void (const DeviceMessage&)> afterSend;

    std::vector<Sent> all() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return sent;
    }

private:
    mutable std::mutex lock;
    std::vector<Sent> sent;
};
