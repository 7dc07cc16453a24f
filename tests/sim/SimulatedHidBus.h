#pragma once

#include "SimulatedDevice.h"
#include "platform/HidBackend.h"

#include <map>
#include <memory>
#include <thread>

namespace sim
{
    // The USB bus as the HID seam sees it: entries that enumerate (ours and
    // other vendors'), devices behind them, entries that refuse to open, and a
    // record of every enumeration, open and close. Handles stay valid memory
    // for the bus's lifetime, so a use after close is caught, not a crash.
    class SimulatedHidBus : public HidBackend
    {
    public:
        SimulatedHidBus() = default;
        ~SimulatedHidBus() override;

        // Adds a device at `path` (default "/dev/hidrawN") and returns it.
        std::shared_ptr<SimulatedDevice> plug (int productId, int vendorId, std::string path = {}, int rangeId = -1);

        // The next `count` opens of `path` fail (-1: every open fails).
        void failOpens (const std::string& path, int count);

        int enumerations() const;
        int opens() const;                        // successful opens
        int failedOpens() const;
        int useAfterClose() const;                // reads or writes on a closed handle

        struct Closed { std::string path; std::thread::id thread; };

        // The messages the devices on the bus did not expect, in plug order.
        struct Unexpected { std::string path; SimulatedDevice::Received message; };
        std::vector<Unexpected> unexpected() const;
        std::vector<Unexpected> takeUnexpected();   // and empties every device's list
        std::vector<Closed> closes() const;
        std::vector<Handle> openedHandles() const; // every handle ever returned, in order

        // HidBackend
        std::vector<Entry> enumerate (int vendorId) override;
        Handle open (const std::string& path) override;
        bool setNonBlocking (Handle device) override;
        int read (Handle device, std::uint8_t* buffer, std::size_t length, int timeoutMs) override;
        int write (Handle device, const std::uint8_t* report, std::size_t length) override;
        void close (Handle device) override;

        // For the hidapi stand-in: the path and product id behind a handle.
        std::string pathOf (Handle device) const;

    private:
        struct Slot
        {
            std::string path;
            int vendorId;
            int productId;
            std::shared_ptr<SimulatedDevice> device;
            int failOpens = 0;
        };
        struct OpenDevice
        {
            Slot* slot = nullptr;
            std::uint64_t session = 0;
            bool nonBlocking = false;
            bool closed = false;
        };

        OpenDevice* find (Handle device) const;
        // The device behind an open handle and the plug-in it was opened in; null
        // (and counted) for a closed or unknown handle.
        std::shared_ptr<SimulatedDevice> deviceBehind (Handle device, std::uint64_t& session);

        mutable std::mutex lock;
        std::vector<std::unique_ptr<Slot>> slots;
        std::vector<std::unique_ptr<OpenDevice>> handles;
        int enumerationCount = 0, openCount = 0, failedOpenCount = 0, useAfterCloseCount = 0;
        std::vector<Closed> closeLog;
    };
}
