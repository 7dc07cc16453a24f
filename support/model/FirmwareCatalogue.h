#pragma once

#include "support/model/FirmwareImageRecord.h"

#include <functional>
#include <vector>

// The firmware images this build carries, one record per image, found by
// product id. The application creates it at start-up from the images that
// were present at build time (a folder with a manifest; a build without one
// carries none and never offers an upgrade) and deletes it last at shutdown.
// Filled once by its constructor and read-only afterwards, so the firmware
// checker, the message thread and the upgrade job read it without a lock.
//
// The manifest is JSON: {"images": [ { "product": 18, "version": "1.1.4",
// "format": "raw" | "intel-hex", "file": "...", "size": n, "sha256": "...",
// "wordArray": { "file": "...", "size": n, "sha256": "..." } (optional),
// "releaseNotes": [ "..." ], "sectorMasks": [ { "upTo": "1.1.4", "mask":
// "0x7FFFFFFF" } ], "mandatory": false } ] }.
class FirmwareCatalogue
{
public:
    // The bytes of a file the manifest names; null when there is no such file.
    using FileLoader = std::function<std::shared_ptr<const juce::MemoryBlock> (const juce::String& name)>;

    FirmwareCatalogue() = default;
    explicit FirmwareCatalogue (std::vector<FirmwareImageRecord> records);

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

private:
    std::vector<FirmwareImageRecord> records;

    JUCE_DECLARE_NON_COPYABLE (FirmwareCatalogue)
};
