#pragma once

#include "support/model/FirmwareImageRecord.h"

// Whether an image may be sent to a device, decided before a byte goes out:
// the image serves the device's product, its bytes are what the manifest
// promised (size and SHA-256, for the word-array text too), Intel HEX text
// is made of sound records, and every flash sector the device would get lies
// inside a raw image. Plain logic, any thread.
struct FirmwareImageCheck
{
    struct Layout
    {
        std::uint32_t sectorMask = 0;
        int sectorCount = 32;
        bool imageStartsAtSectorOne = false;
    };

    // The reason is user-readable English (the caller translates its lead-in).
    static juce::Result check (const FirmwareImageRecord& record, int deviceProductId, const Layout& layout);

    // Every line ":" + count, address, type, data, checksum in hex digits,
    // the count matching, the checksum summing to zero, a known type, and an
    // end-of-file record last.
    static juce::Result checkIntelHex (const std::uint8_t* text, int size);

    static juce::String sha256Hex (const std::uint8_t* data, int size);
};
