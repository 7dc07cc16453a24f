/*
 * Builds a record around shared image bytes and answers which flash sectors a device gets: masks
 * stored per version are OR-ed for the device's version, with a default that spares sector 0 when
 * none applies.
 */
#include "support/model/FirmwareImageRecord.h"

FirmwareImageRecord::FirmwareImageRecord (int productId, const juce::String& versionText, Format formatToUse,
                                          std::shared_ptr<const juce::MemoryBlock> imageBytes,
                                          std::shared_ptr<const juce::MemoryBlock> wordArrayBytes)
    : image (std::move (imageBytes)), wordArray (std::move (wordArrayBytes)),
      format (formatToUse), firmwareVersion (versionText)
{
    // The record starts out serving its own product; addProductId adds more.
    productIds.add (productId);
}

void FirmwareImageRecord::addSectorMask (const juce::String& versionText, std::uint32_t mask)
{
    sectorMaskTable.add ({ VersionNumber (versionText), mask });
}

std::uint32_t FirmwareImageRecord::defaultSectorMask (int sectorCount) noexcept
{
    // Every sector but sector 0, which holds the boot loader and is never written.
    const int n = juce::jlimit (1, 32, sectorCount);
    // 1u << 32 is undefined on a 32-bit value, so 32 sectors are written out; for 8, 0xFF >> 1
    // gives 0x7F, the top bit (sector 0) clear.
    return n == 32 ? 0x7FFFFFFFu : ((1u << n) - 1u) >> 1;
}

std::uint32_t FirmwareImageRecord::getSectorMask (std::optional<VersionNumber> deviceVersion, int sectorCount) const
{
    if (! deviceVersion.has_value())
        return defaultSectorMask (sectorCount);

    // Compared in order: a device at 1.2.0 is past an entry for "up to 1.1.4".
    std::uint32_t mask = 0;
    // With entries for 1.1.4 and 1.3.0, a device at 1.0.0 gets both masks OR-ed, one at 1.2.0 only
    // the second.
    for (const auto& entry : sectorMaskTable)
        if (VersionNumber::compare (entry.upToVersion, *deviceVersion) >= 0)
            mask |= entry.mask;

    return mask != 0 ? mask : defaultSectorMask (sectorCount);
}

const std::uint8_t* FirmwareImageRecord::imageData() const noexcept
{
    return image != nullptr ? static_cast<const std::uint8_t*> (image->getData()) : nullptr;
}

int FirmwareImageRecord::imageSize() const noexcept
{
    return image != nullptr ? (int) image->getSize() : 0;
}

const std::uint8_t* FirmwareImageRecord::wordArrayText() const noexcept
{
    return wordArray != nullptr ? static_cast<const std::uint8_t*> (wordArray->getData()) : nullptr;
}

int FirmwareImageRecord::wordArrayTextSize() const noexcept
{
    return wordArray != nullptr ? (int) wordArray->getSize() : 0;
}
