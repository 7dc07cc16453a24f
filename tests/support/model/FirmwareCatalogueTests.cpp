/*
 * Tests how the firmware catalogue finds, describes and loads update images. Records are built in
 * memory with SyntheticFirmware, or read from a temporary folder holding manifest.json and image
 * files. The catalogue then answers three questions: which product has a record, whether a device
 * at a given version should be offered an update, and which flash sectors that device should
 * receive. Folder loading is checked both for dropping malformed manifest entries into a problems
 * list and for laying manifest fields over the program's built-in listing of releases, whose order
 * the resulting records follow.
 */
#include "support/model/FirmwareCatalogue.h"
#include "support/model/FirmwareSectorList.h"
#include "rigs/SyntheticFirmware.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
    // Builds a raw-format record for one product and version over 16 bytes of 0xFF; the image
    // content plays no part in the catalogue tests that use it.
    FirmwareImageRecord recordAt (int product, const char* version)
    {
        return SyntheticFirmware::record (product, version, FirmwareImageRecord::Format::raw,
                                          SyntheticFirmware::block (std::vector<std::uint8_t> (16, 0xFF)));
    }
}

TEST (FirmwareCatalogue, OnlyAStrictlyNewerImageIsOffered)
{
    // Product 1 carries 1.6.1 and product 17 carries 1.0.2; every case below compares a device
    // version against one of these two.
    std::vector<FirmwareImageRecord> records;
    records.push_back (recordAt (1, "1.6.1"));
    records.push_back (recordAt (17, "1.0.2"));
    const FirmwareCatalogue catalogue (std::move (records));

    struct Case { int product; VersionNumber device; bool offered; };
    const Case cases[] = {
        { 17, { 1, 0, 2 }, false },  // same version
        { 17, { 1, 0, 1 }, true },
        { 17, { 0, 9, 9 }, true },
        { 17, { 1, 1, 0 }, false },  // newer minor: in order, not field by field
        { 1,  { 2, 0, 0 }, false },  // never a downgrade
        { 1,  { 1, 5, 9 }, true },
        { 90, { 0, 0, 0 }, false },  // no record
        { 0,  { 0, 0, 0 }, false },
    };
    // A case is offered only when the catalogue version is strictly greater, compared as an
    // ordered triple, so 0.9.9 loses to 1.0.2 on the major field alone; products 90 and 0 have no
    // record and get false rather than a failure.
    for (const auto& c : cases)
        EXPECT_EQ (catalogue.isUpdateAvailable (c.product, c.device), c.offered) << c.product << " " << c.device.toString();

    // findForProduct gives nullptr for an unknown product, so a caller must check before
    // dereferencing, as the ASSERT below does.
    EXPECT_EQ (catalogue.findForProduct (90), nullptr);
    ASSERT_NE (catalogue.findForProduct (17), nullptr);
    EXPECT_EQ (catalogue.findForProduct (17)->getFirmwareVersion().toString(), "1.0.2");
}

TEST (FirmwareCatalogue, SectorMaskByDeviceVersion)
{
    // Each sector-mask entry applies to devices at or below its version; these four entries, from
    // 1.1.1 to 1.1.4, all give 0x7FFFFFFF.
    auto four = recordAt (18, "1.1.4");
    for (auto v : { "1.1.4", "1.1.3", "1.1.2", "1.1.1" })
        four.addSectorMask (v, 0x7FFFFFFF);
    // Two entries with different bits show that all qualifying masks are ORed: a 1.1.1 device is
    // at or below both 1.1.2 and 1.1.4, giving 0x40000000 | 0x00000001 = 0x40000001, while 1.1.3
    // passes only the 1.1.4 entry.
    auto narrow = recordAt (18, "1.1.4");
    narrow.addSectorMask ("1.1.2", 0x40000000);
    narrow.addSectorMask ("1.1.4", 0x00000001);
    // The pedal has eight sectors, so the default mask for it is 0x7F, and 9.9.9, past its only
    // entry, still gets 0x7F.
    auto pedal = recordAt (144, "1.1.0");
    pedal.addSectorMask ("1.1.0", 0x7F);

    struct Case { const FirmwareImageRecord* record; std::optional<VersionNumber> device; int sectors; std::uint32_t mask; };
    // When no entry qualifies or the device version is unknown, the default sets every bit but the
    // top one of the sector count: 0x7FFFFFFF for 32 sectors, 0x7F for 8.
    const Case cases[] = {
        { &four,   VersionNumber (1, 1, 0), 32, 0x7FFFFFFF },
        { &four,   VersionNumber (1, 2, 0), 32, 0x7FFFFFFF },  // no entry qualifies: the default
        { &four,   std::nullopt,            32, 0x7FFFFFFF },
        { &narrow, VersionNumber (1, 1, 1), 32, 0x40000001 },  // both entries
        { &narrow, VersionNumber (1, 1, 3), 32, 0x00000001 },  // only the later one
        { &narrow, VersionNumber (1, 2, 0), 32, 0x7FFFFFFF },
        { &pedal,  VersionNumber (0, 1, 0), 8,  0x7F },
        { &pedal,  VersionNumber (9, 9, 9), 8,  0x7F },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.record->getSectorMask (c.device, c.sectors), c.mask)
            << (c.device ? c.device->toString() : juce::String ("none"));
}

TEST (FirmwareCatalogue, SectorSelectionTakesTheTopBitAsSectorZero)
{
    // Bit (count - 1 - i) of the mask selects sector i. So 0x7F over 8 sectors leaves bit 7 clear
    // and selects 1 to 7, 0x80000001 over 32 selects 0 and 31, and a zero mask selects nothing.
    struct Case { std::uint32_t mask; int count; std::vector<int> sectors; };
    // Expected list for 0x7FFFFFFF over 32 sectors: every sector except 0.
    std::vector<int> oneTo31;
    for (int i = 1; i < 32; ++i) oneTo31.push_back (i);
    const Case cases[] = {
        { 0x7F, 8, { 1, 2, 3, 4, 5, 6, 7 } },
        { 0x7FFFFFFF, 32, oneTo31 },
        { 0x80000001, 32, { 0, 31 } },
        { 0, 32, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (FirmwareSectorList::selectedSectors (c.mask, c.count), c.sectors) << std::hex << c.mask;
}

TEST (FirmwareCatalogue, ManifestCarriesEveryFieldAndLeavesOutBrokenEntries)
{
    TemporaryFolder folder;
    // Two 65536-byte sectors, 131072 bytes in all, matching the size the good entry declares; its
    // digest comes from the same bytes, so that entry verifies.
    const auto image = SyntheticFirmware::rawImage (65536 * 2, { 1, 2, 0 });
    folder.root.getChildFile ("p128.bin").replaceWithData (image.data(), image.size());
    const auto digest = SyntheticFirmware::sha256 (juce::MemoryBlock (image.data(), image.size()));

    // Only the first entry is well formed. The other five declare size 1 and digest 00, and each
    // also has an oddity of its own: a file not in the folder, a two-part version, a zip format, a
    // path with a parent step, or a mask without the 0x prefix.
    const juce::String manifest = R"({ "images": [
        { "product": 128, "version": "1.2.0", "format": "raw", "file": "p128.bin", "size": 131072, "sha256": ")" + digest + R"(",
          "releaseNotes": [ "Line one", "Line two" ], "sectorMasks": [ { "upTo": "1.2.0", "mask": "0x40000000" } ], "mandatory": true },
        { "product": 18, "version": "1.1.4", "format": "raw", "file": "missing.bin", "size": 1, "sha256": "00" },
        { "product": 16, "version": "1.2", "format": "raw", "file": "p128.bin", "size": 1, "sha256": "00" },
        { "product": 17, "version": "1.0.2", "format": "zip", "file": "p128.bin", "size": 1, "sha256": "00" },
        { "product": 32, "version": "1.1.1", "format": "raw", "file": "../p128.bin", "size": 1, "sha256": "00" },
        { "product": 48, "version": "1.4.1", "format": "raw", "file": "p128.bin", "size": 1, "sha256": "00",
          "sectorMasks": [ { "upTo": "1.4.1", "mask": "7FFFFFFF" } ] }
    ] })";
    folder.root.getChildFile ("manifest.json").replaceWithText (manifest);

    juce::StringArray problems;
    const auto catalogue = FirmwareCatalogue::createFromFolder (folder.root, &problems);
    // Broken entries are dropped rather than failing the whole load; the problems text is printed
    // if the count is off.
    ASSERT_EQ (catalogue->size(), 1) << problems.joinIntoString ("\n");
    // One problem line per dropped entry.
    EXPECT_EQ (problems.size(), 5);

    const auto* record = catalogue->findForProduct (128);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->getFirmwareVersion().toString(), "1.2.0");
    EXPECT_EQ (record->getReleaseNoteLines(), juce::StringArray ({ "Line one", "Line two" }));
    EXPECT_TRUE (record->isMandatory());
    // The upTo 1.2.0 entry covers a 1.0.0 device, so the parsed 0x40000000 comes back instead of
    // the default.
    EXPECT_EQ (record->getSectorMask (VersionNumber (1, 0, 0), 32), 0x40000000u);
    EXPECT_EQ (record->getDeclaredImage().size, 131072);
    EXPECT_EQ (record->getDeclaredImage().sha256, digest);
    // imageSize is taken from the loaded file and agrees with the declared size.
    EXPECT_EQ (record->imageSize(), 131072);
}

TEST (FirmwareCatalogue, ABuildWithoutImagesOffersNothing)
{
    // With no images built in, the catalogue is empty, and every listed product, as well as the
    // unlisted 90, gets no offer even at 0.0.0.
    const auto catalogue = FirmwareCatalogue::createFromEmbeddedImages();
    EXPECT_EQ (catalogue->size(), 0);
    for (int product : { 1, 16, 17, 18, 32, 48, 90, 128, 144 })
        EXPECT_FALSE (catalogue->isUpdateAvailable (product, { 0, 0, 0 })) << product;
}

// The program's own eight releases, in their order, with their notes, masks
// and flags; none carries an image of its own.
TEST (FirmwareCatalogue, TheProgramListsItsEightReleases)
{
    using Format = FirmwareImageRecord::Format;
    // One row per listed release, in listing order; masksUpTo holds the upTo version of each
    // sector-mask entry, and all entries of a row carry the same mask.
    struct Row { int product; const char* version; Format format; int notes; std::vector<const char*> masksUpTo; std::uint32_t mask; bool mandatory; };
    const Row rows[] = {
        { 17,  "1.0.2", Format::raw,      0, { "1.0.2" },                            0x7FFFFFFF, false },
        { 18,  "1.1.4", Format::raw,      1, { "1.1.4", "1.1.3", "1.1.2", "1.1.1" }, 0x7FFFFFFF, false },
        { 48,  "1.4.1", Format::raw,      0, { "1.4.1" },                            0x7FFFFFFF, false },
        { 32,  "1.1.1", Format::raw,      0, { "1.1.1" },                            0x7FFFFFFF, false },
        { 16,  "1.2.1", Format::raw,      0, { "1.2.1" },                            0x7FFFFFFF, false },
        { 1,   "1.6.1", Format::intelHex, 0, { "1.6.1" },                            0x7FFFFFFF, false },
        { 128, "1.2.0", Format::raw,      4, { "1.2.0" },                            0x7FFFFFFF, false },
        { 144, "1.1.0", Format::raw,      0, { "1.1.0" },                            0x7F,       true },
    };

    // The listing is compared index by index, so reordering it fails here just as a changed field
    // would.
    const auto& listed = FirmwareCatalogue::listedImages();
    ASSERT_EQ (listed.size(), std::size (rows));
    for (size_t i = 0; i < listed.size(); ++i)
    {
        const auto& row = rows[i];
        const auto& l = listed[i];
        SCOPED_TRACE (row.product);
        EXPECT_EQ (l.productId, row.product);
        EXPECT_STREQ (l.version, row.version);
        EXPECT_EQ (l.format, row.format);
        EXPECT_EQ ((int) l.releaseNoteLines.size(), row.notes);
        ASSERT_EQ (l.sectorMasks.size(), row.masksUpTo.size());
        for (size_t m = 0; m < l.sectorMasks.size(); ++m)
        {
            EXPECT_STREQ (l.sectorMasks[m].first, row.masksUpTo[m]);
            EXPECT_EQ (l.sectorMasks[m].second, row.mask);
        }
        EXPECT_EQ (l.mandatory, row.mandatory);
    }
    // In the listing order above, index 1 is product 18 and index 6 is product 128.
    EXPECT_STREQ (listed[1].releaseNoteLines[0], "Fixed audio artefacts when recording at 44.1kHz sample rate");
    const std::vector<juce::String> notes128 (listed[6].releaseNoteLines.begin(), listed[6].releaseNoteLines.end());
    EXPECT_EQ (notes128, (std::vector<juce::String> { "Line Out Level Functionality Added", "Improvements to TorVan",
                                                      "Local Patches Enhancements", "Tarnowick Presets Added" }));
}

// A folder that carries only images (product, file, size, digest): each
// record takes the listing's version, notes, masks and flag; a field the
// manifest gives takes their place; the records stand in the listing's
// order; a listed product without an image is not offered.
TEST (FirmwareCatalogue, AFolderGivesTheImagesAndTheListingTheRest)
{
    TemporaryFolder folder;
    const auto image = SyntheticFirmware::rawImage (65536, { 1, 0, 0 });
    folder.root.getChildFile ("image.bin").replaceWithData (image.data(), image.size());
    const auto digest = SyntheticFirmware::sha256 (juce::MemoryBlock (image.data(), image.size()));
    // Builds a manifest entry holding only the image fields; more is spliced in before the closing
    // brace to add fields that override the listing.
    const auto entry = [&digest] (int product, const juce::String& more)
    {
        return "{ \"product\": " + juce::String (product) + ", \"file\": \"image.bin\", \"size\": 65536, \"sha256\": \""
               + digest + "\"" + more + " }";
    };

    // Manifest order is 144, 128, 18, 16, 90, so the zero-based "image 4" in the expected problem
    // is the product 90 entry, which has no version of its own and none from the listing.
    const auto manifest = "{ \"images\": [ " + entry (144, {}) + ", " + entry (128, {}) + ", "
                          + entry (18, ", \"version\": \"1.1.5\", \"releaseNotes\": [ \"Own note\" ]") + ", "
                          + entry (16, ", \"mandatory\": true, \"sectorMasks\": [ { \"upTo\": \"1.2.1\", \"mask\": \"0x3\" } ]") + ", "
                          + entry (90, {}) + " ] }";
    folder.root.getChildFile ("manifest.json").replaceWithText (manifest);

    juce::StringArray problems;
    const auto catalogue = FirmwareCatalogue::createFromFolder (folder.root, &problems);
    EXPECT_EQ (problems, juce::StringArray ({ "image 4: version is not three numbers" }));   // 90 is not listed

    std::vector<int> order;
    for (const auto& record : catalogue->getRecords())
        order.push_back (record.getProductIds().getFirst());
    // Records follow the listing order 17, 18, 48, 32, 16, 1, 128, 144 with imageless products
    // dropped, not the manifest order.
    EXPECT_EQ (order, (std::vector<int> { 18, 16, 128, 144 }));

    const auto* pedal = catalogue->findForProduct (144);
    ASSERT_NE (pedal, nullptr);
    // Version 1.1.0 and the mandatory flag come from the listing's row for 144, since its manifest
    // entry gives neither.
    EXPECT_EQ (pedal->getFirmwareVersion().toString(), "1.1.0");
    EXPECT_TRUE (pedal->isMandatory());
    EXPECT_EQ (pedal->getSectorMask (VersionNumber (1, 0, 0), 8), 0x7Fu);
    EXPECT_TRUE (pedal->getReleaseNoteLines().isEmpty());

    const auto* dovane = catalogue->findForProduct (128);
    ASSERT_NE (dovane, nullptr);
    EXPECT_EQ (dovane->getFirmwareVersion().toString(), "1.2.0");
    EXPECT_EQ (dovane->getReleaseNoteLines(), juce::StringArray ({ "Line Out Level Functionality Added", "Improvements to TorVan",
                                                                  "Local Patches Enhancements", "Tarnowick Presets Added" }));
    EXPECT_FALSE (dovane->isMandatory());
    EXPECT_EQ (dovane->getFormat(), FirmwareImageRecord::Format::raw);

    const auto* amp18 = catalogue->findForProduct (18);
    ASSERT_NE (amp18, nullptr);
    // The manifest's 1.1.5 and its note replace the listing's 1.1.4 and note, while the sector
    // mask still comes from the listing's entries.
    EXPECT_EQ (amp18->getFirmwareVersion().toString(), "1.1.5");
    EXPECT_EQ (amp18->getReleaseNoteLines(), juce::StringArray ({ "Own note" }));
    EXPECT_EQ (amp18->getSectorMask (VersionNumber (1, 1, 1), 32), 0x7FFFFFFFu);

    const auto* amp16 = catalogue->findForProduct (16);
    ASSERT_NE (amp16, nullptr);
    EXPECT_TRUE (amp16->isMandatory());
    // Both the mandatory flag and the 0x3 mask up to 1.2.1 come from the manifest, replacing the
    // listing's false and 0x7FFFFFFF.
    EXPECT_EQ (amp16->getSectorMask (VersionNumber (1, 2, 0), 32), 0x3u);

    // Listed, but no image in the folder: never offered.
    for (int product : { 1, 17, 32, 48, 90 })
    {
        EXPECT_EQ (catalogue->findForProduct (product), nullptr) << product;
        EXPECT_FALSE (catalogue->isUpdateAvailable (product, { 0, 0, 0 })) << product;
    }
    // 1.1.0 is newer than 1.0.0, so the pedal is offered.
    EXPECT_TRUE (catalogue->isUpdateAvailable (144, { 1, 0, 0 }));
}
