#pragma once

#include "base/VersionNumber.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>

// One firmware release the program can send: the image bytes (a raw flash
// image or Intel HEX text), an optional word-array text, the version of the
// firmware inside, the products it serves, its release notes, which flash
// sectors a device of a given version gets, and whether the offer may be
// declined. Built once when the catalogue is filled and read-only afterwards,
// so any thread may read it while the catalogue lives.
class FirmwareImageRecord
{
public:
    // How the image bytes are laid out.
    enum class Format { raw, intelHex };

    struct SectorMaskEntry
    {
        VersionNumber upToVersion;
        std::uint32_t mask = 0;
    };

    // The bytes are shared, not copied, between copies of the record.
    FirmwareImageRecord (int productId, const juce::String& versionText, Format format,
                         std::shared_ptr<const juce::MemoryBlock> image,
                         std::shared_ptr<const juce::MemoryBlock> wordArrayText = nullptr);

    void addSectorMask (const juce::String& versionText, std::uint32_t mask);
    void addProductId (int productId)                        { productIds.addIfNotAlreadyThere (productId); }
    void setReleaseNoteLines (const juce::StringArray& lines) { releaseNoteLines = lines; }
    void setMandatory (bool mandatory) noexcept              { mandatoryUpgrade = mandatory; }

    // What the manifest promised of the image and of the word-array text:
    // their sizes and SHA-256 digests (lower-case hex). Checked before a byte is sent.
    struct Declared
    {
        int size = -1;
        juce::String sha256;
    };
    void setDeclared (Declared imageDeclared, Declared wordArrayDeclared) { declaredImage = imageDeclared; declaredWordArray = wordArrayDeclared; }
    const Declared& getDeclaredImage() const noexcept     { return declaredImage; }
    const Declared& getDeclaredWordArray() const noexcept { return declaredWordArray; }

    // The sectors a device at this version gets: every entry whose version is
    // not older than the device's contributes its mask; none (or no device
    // version) gives the default of every sector but the first.
    std::uint32_t getSectorMask (std::optional<VersionNumber> deviceVersion, int sectorCount) const;
    static std::uint32_t defaultSectorMask (int sectorCount) noexcept;

    juce::StringArray getReleaseNoteLines() const { return releaseNoteLines; }
    const juce::Array<int>& getProductIds() const noexcept { return productIds; }
    bool serves (int productId) const noexcept { return productIds.contains (productId); }
    const VersionNumber& getFirmwareVersion() const noexcept { return firmwareVersion; }
    bool isMandatory() const noexcept { return mandatoryUpgrade; }
    Format getFormat() const noexcept { return format; }

    const std::uint8_t* imageData() const noexcept;
    int imageSize() const noexcept;
    bool hasImage() const noexcept { return imageSize() > 0; }
    const std::uint8_t* wordArrayText() const noexcept;
    int wordArrayTextSize() const noexcept;
    bool hasWordArrayText() const noexcept { return wordArrayTextSize() > 0; }

private:
    std::shared_ptr<const juce::MemoryBlock> image, wordArray;
    Format format;
    VersionNumber firmwareVersion;
    juce::StringArray releaseNoteLines;
    juce::Array<int> productIds;
    juce::Array<SectorMaskEntry> sectorMaskTable;
    bool mandatoryUpgrade = false;
    Declared declaredImage, declaredWordArray;
};
