#pragma once

#include "device/link/MessageSender.h"
#include "SimulatedDevice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace sim
{
    // Writes messages straight into one simulated device, as the transport
    // would (report id 0 first), and reads back what it answered. For tests
    // of the device itself, without a transport thread. Single-threaded.
    struct DirectWriter : MessageSender
    {
        explicit DirectWriter (SimulatedDevice& d) : device (d) {}

        bool sendMessage (int length, const DeviceMessage& message) override
        {
            std::array<std::uint8_t, 65> report {};
            std::copy (message.begin(), message.begin() + length, report.begin() + 1);
            return device.write (report.data(), report.size(), device.currentSession()) > 0;
        }

        // Every reply waiting now, in order.
        std::vector<Report> replies()
        {
            std::vector<Report> result;
            Report report {};
            while (device.read (report.data(), report.size(), 10, device.currentSession()) > 0)
            {
                result.push_back (report);
                report = {};
            }
            return result;
        }

        SimulatedDevice& device;
    };
}
