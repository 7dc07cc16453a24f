#pragma once

#include "platform/HidBackend.h"

// The HID seam on the system's hidapi library (Linux hidraw backend). Only the
// application links hidapi; tests never construct this class.
class HidapiBackend : public HidBackend
{
public:
    HidapiBackend() = default;
    ~HidapiBackend() override;

    std::vector<Entry> enumerate (int vendorId) override;
    Handle open (const std::string& path) override;
    bool setNonBlocking (Handle device) override;
    int read (Handle device, std::uint8_t* buffer, std::size_t length, int timeoutMs) override;
    int write (Handle device, const std::uint8_t* report, std::size_t length) override;
    void close (Handle device) override;
};
