#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The one narrow seam between the HID transport and the operating system's HID
// layer: find the devices of a vendor, open one by its path, and move raw
// reports. The program uses the hidapi implementation; tests plug in a
// simulated device. Header-only interface with no dependency on the rest of
// the program, so a simulator can implement it without the framework.
class HidBackend
{
public:
    struct Entry
    {
        std::string path;
        int vendorId = 0;
        int productId = 0;
    };

    // An open device; opaque to the transport.
    struct Device;
    using Handle = Device*;

    virtual ~HidBackend() = default;

    // Every HID device of the vendor, in the order the system lists them.
    virtual std::vector<Entry> enumerate (int vendorId) = 0;

    // Opens one entry's path; null when it cannot be opened.
    virtual Handle open (const std::string& path) = 0;

    virtual bool setNonBlocking (Handle device) = 0;

    // Reads one input report (without its report id): the number of bytes
    // read, 0 when nothing arrived within the time-out, -1 on error.
    virtual int read (Handle device, std::uint8_t* buffer, std::size_t length, int timeoutMs) = 0;

    // Writes one output report whose first byte is the report id: the number
    // of bytes written or -1 on error.
    virtual int write (Handle device, const std::uint8_t* report, std::size_t length) = 0;

    virtual void close (Handle device) = 0;
};
