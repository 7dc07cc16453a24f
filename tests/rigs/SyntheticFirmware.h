#pragma once

#include "support/model/FirmwareImageRecord.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Made-up firmware for tests, built at test time: raw flash images with a
// vector table, a version tag and a pattern that differs per sector; Intel
// HEX text made from a binary by objcopy; word-array text; and records and
// manifest folders around them. Nothing here is a real device's firmware.
namespace SyntheticFirmware
{
    // "FWVER" and three version bytes, 8 bytes into the first sector sent.
    constexpr std::uint8_t versionTag[5] { 'F', 'W', 'V', 'E', 'R' };

    std::vector<std::uint8_t> rawImage (int size, VersionNumber version, int seed = 1);

    // objcopy -I binary -O ihex, with the binary placed at loadAddress. Empty
    // when objcopy failed.
    juce::String intelHexFrom (const std::vector<std::uint8_t>& binary, std::uint32_t loadAddress);

    // One "0x%08x," word a line, CR LF CR LF between them, the last without comma.
    juce::String wordArrayText (int words, std::uint32_t seed = 0x06be0408);

    std::shared_ptr<const juce::MemoryBlock> block (const std::vector<std::uint8_t>& bytes);
    std::shared_ptr<const juce::MemoryBlock> block (const juce::String& text);

    // A record whose declared size and digest match its bytes.
    FirmwareImageRecord record (int productId, const juce::String& version, FirmwareImageRecord::Format format,
                                std::shared_ptr<const juce::MemoryBlock> image,
                                std::shared_ptr<const juce::MemoryBlock> words = nullptr);

    juce::String sha256 (const juce::MemoryBlock& bytes);
}
