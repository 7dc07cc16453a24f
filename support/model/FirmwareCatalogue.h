#pragma once

#include "support/model/FirmwareImageRecord.h"

#include <functional>
#include <vector>

// The firmware images this build carries, one record per image, found by
// product id. The program knows its eight firmware releases (listedImages:
// product, version, release notes, sector masks, whether the offer may be
// declined); only the images come from the folder given at build time (a
// folder with a manifest). A release whose image the build does not carry is
// not in the catalogue and never offered; a build without a folder offers
// nothing. The application creates it at start-up and deletes it last at
// shutdown. Filled once by its constructor and read-only afterwards, so the
// firmware checker, the message thread and the upgrade job read it without a
// lock. Its records stand in the listing's order, any image of a product the
// listing does not name after them.
//
// The manifest is JSON: {"images": [ { "product": 18, "file": "...",
// "size": n, "sha256": "...", "wordArray": { "file": "...", "size": n,
// "sha256": "..." } (optional) } ] }. An entry may also give "version",
// "format" ("raw" | "intel-hex"), "releaseNotes": [ "..." ], "sectorMasks":
// [ { "upTo": "1.1.4", "mask": "0x7FFFFFFF" } ] and "mandatory": each given
// one takes the place of the listing's; a product the listing does not name
// must give its version and format.
class FirmwareCatalogue
{
public:
    // The bytes of a file the manifest names; null when there is no such file.
    using FileLoader = std::function<std::shared_ptr<const juce::MemoryBlock> (const juce::String& name)>;

    FirmwareCatalogue() = default;
    explicit FirmwareCatalogue (std::vector<FirmwareImageRecord> records);

    // One firmware release of the program's own, without its image.
    struct ListedImage
    {
        int productId;
        const char* version;
        FirmwareImageRecord::Format format;
        std::vector<const char*> releaseNoteLines;
        std::vector<std::pair<const char*, std::uint32_t>> sectorMasks;   // up to version, mask
        bool mandatory;
    };

    // The eight releases, in the catalogue's order.
    static const std::vector<ListedImage>& listedImages();

    // Entries whose image file is missing, or that are not well formed, are
    // left out; each is named in problems when given.
    static std::vector<FirmwareImageRecord> readManifest (const juce::String& manifestText, const FileLoader& load,
                                                          juce::StringArray* problems = nullptr);

    // The catalogue of the images compiled into this program (none unless the
    // build was given a firmware folder).
    static std::unique_ptr<FirmwareCatalogue> createFromEmbeddedImages();

    // The catalogue of a folder holding "manifest.json" and the files it names.
    static std::unique_ptr<FirmwareCatalogue> createFromFolder (const juce::File& folder, juce::StringArray* problems = nullptr);

    // The first record serving the product, or null. Valid as long as the catalogue.
    const FirmwareImageRecord* findForProduct (int productId) const noexcept;

    // True only when a record serves the product and its version is strictly
    // newer than the device's.
    bool isUpdateAvailable (int productId, const VersionNumber& deviceVersion) const noexcept;

    int size() const noexcept { return (int) records.size(); }
    const std::vector<FirmwareImageRecord>& getRecords() const noexcept { return records; }

private:
    std::vector<FirmwareImageRecord> records;

    JUCE_DECLARE_NON_COPYABLE (FirmwareCatalogue)
};
