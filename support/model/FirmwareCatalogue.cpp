/*
 * Builds the firmware records from a JSON manifest and the image files it names. readManifest
 * validates each image entry and fills in what the manifest leaves out for a known product from
 * the built-in listing. It loads files through a loader supplied by the caller and sorts the
 * records into listing order. The two factories differ only in their loader: one reads the table
 * compiled into the program, the other reads plain names inside one folder. Lookups return the
 * first record that serves a product.
 */
#include "support/model/FirmwareCatalogue.h"
#include "support/model/EmbeddedFirmware.h"

#include "base/BoundedJson.h"

#include <algorithm>
#include <map>

namespace
{
    constexpr const char* manifestName = "manifest.json";

    // A string must be "0x" followed by one to eight hex digits, so it fits in 32 bits. For
    // example, "0x7F" gives 127, while "0x" and "0x123456789" are refused. A number is taken by
    // its low 32 bits.
    std::optional<std::uint32_t> parseMask (const juce::var& value)
    {
        if (value.isString())
        {
            const auto text = value.toString().trim();
            if (! text.startsWithIgnoreCase ("0x") || text.length() < 3 || text.length() > 10
                || ! text.substring (2).containsOnly ("0123456789abcdefABCDEF"))
                return std::nullopt;
            return (std::uint32_t) text.substring (2).getHexValue64();
        }
        if (value.isInt() || value.isInt64())
            return (std::uint32_t) (juce::int64) value;
        return std::nullopt;
    }

    // Exactly three all-digit parts: "1.2.3" passes. "1.2", "1..3" (which has an empty middle
    // part) and "1.2.x" fail.
    bool isVersionText (const juce::String& text)
    {
        const auto parts = juce::StringArray::fromTokens (text, ".", "");
        if (parts.size() != 3)
            return false;
        for (const auto& p : parts)
            if (p.isEmpty() || ! p.containsOnly ("0123456789"))
                return false;
        return true;
    }

    // The position of the product's release in the listing; the listing's
    // size for a product it does not name.
    size_t listingIndexOf (int productId)
    {
        // A linear search that also serves as the sort key. Every unlisted product gets the same
        // key, listed.size(), so the stable sort keeps such products in manifest order.
        const auto& listed = FirmwareCatalogue::listedImages();
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i].productId == productId)
                return i;
        return listed.size();
    }
}

const std::vector<FirmwareCatalogue::ListedImage>& FirmwareCatalogue::listedImages()
{
    using Format = FirmwareImageRecord::Format;
    constexpr std::uint32_t everySectorButTheFirst = 0x7FFFFFFF;

    // Built once, on first use. Each row holds the product id, version, format, release note
    // lines, sector masks by version, and the mandatory flag, which readManifest uses as defaults.
    static const std::vector<ListedImage> listed {
        { 17,  "1.0.2", Format::raw,      {}, { { "1.0.2", everySectorButTheFirst } }, false },
        { 18,  "1.1.4", Format::raw,      { "Fixed audio artefacts when recording at 44.1kHz sample rate" },
                                          { { "1.1.4", everySectorButTheFirst }, { "1.1.3", everySectorButTheFirst },
                                            { "1.1.2", everySectorButTheFirst }, { "1.1.1", everySectorButTheFirst } }, false },
        { 48,  "1.4.1", Format::raw,      {}, { { "1.4.1", everySectorButTheFirst } }, false },
        { 32,  "1.1.1", Format::raw,      {}, { { "1.1.1", everySectorButTheFirst } }, false },
        { 16,  "1.2.1", Format::raw,      {}, { { "1.2.1", everySectorButTheFirst } }, false },
        { 1,   "1.6.1", Format::intelHex, {}, { { "1.6.1", everySectorButTheFirst } }, false },
        { 128, "1.2.0", Format::raw,      { "Line Out Level Functionality Added", "Improvements to TorVan",
                                            "Local Patches Enhancements", "Tarnowick Presets Added" },
                                          { { "1.2.0", everySectorButTheFirst } }, false },
        { 144, "1.1.0", Format::raw,      {}, { { "1.1.0", 0x7F } }, true },
    };
    return listed;
}

FirmwareCatalogue::FirmwareCatalogue (std::vector<FirmwareImageRecord> recordsToUse)
    : records (std::move (recordsToUse))
{
}

std::vector<FirmwareImageRecord> FirmwareCatalogue::readManifest (const juce::String& manifestText, const FileLoader& load,
                                                                  juce::StringArray* problems)
{
    std::vector<FirmwareImageRecord> result;
    // Problems are only collected when the caller passes a list; the embedded factory passes none.
    const auto complain = [problems] (const juce::String& why) { if (problems != nullptr) problems->add (why); };

    const auto parsed = BoundedJson::parse (manifestText);
    if (! parsed.ok())
    {
        complain ("manifest: " + BoundedJson::describe (parsed.problem));
        return result;
    }
    const auto& root = parsed.value;

    // getArray gives null when "images" is missing or is not an array, which also covers a root
    // that is not an object.
    const auto* images = root.getProperty ("images", {}).getArray();
    if (images == nullptr)
    {
        complain ("manifest: no \"images\" list");
        return result;
    }

    // Counts skipped entries too, so each message points at the entry's position in the manifest.
    int index = 0;
    for (const auto& entry : *images)
    {
        const auto where = "image " + juce::String (index++) + ": ";
        const auto product = entry.getProperty ("product", {});
        const auto file = entry.getProperty ("file", {}).toString();

        // The product must be a JSON integer above zero; a string such as "17" is refused.
        if (! (product.isInt() || product.isInt64()) || (int) product <= 0)  { complain (where + "no product id"); continue; }

        // What the manifest does not say of a listed product, the listing does.
        const auto& listing = listedImages();
        const auto listedAt = listingIndexOf ((int) product);
        const auto* listed = listedAt < listing.size() ? &listing[listedAt] : nullptr;

        // The manifest's own version wins when present. A listed product without one takes the
        // listing's version. An unlisted product without one gets empty text, which fails the next
        // check.
        const auto version = entry.hasProperty ("version") || listed == nullptr ? entry.getProperty ("version", {}).toString()
                                                                                : juce::String (listed->version);
        if (! isVersionText (version))                                      { complain (where + "version is not three numbers"); continue; }

        auto format = listed != nullptr ? listed->format : FirmwareImageRecord::Format::raw;
        // Same rule as the version: an unlisted product with no format gets empty text here and is
        // refused.
        if (entry.hasProperty ("format") || listed == nullptr)
        {
            const auto formatText = entry.getProperty ("format", {}).toString();
            if (formatText != "raw" && formatText != "intel-hex")           { complain (where + "unknown format \"" + formatText + "\""); continue; }
            format = formatText == "raw" ? FirmwareImageRecord::Format::raw : FirmwareImageRecord::Format::intelHex;
        }

        // Required whether or not the product is listed. The values of size and sha256 are not
        // checked here.
        if (file.isEmpty() || ! entry.hasProperty ("size") || ! entry.hasProperty ("sha256"))
                                                                            { complain (where + "file, size and sha256 are required"); continue; }

        auto image = load != nullptr ? load (file) : nullptr;
        if (image == nullptr)                                               { complain (where + "no file " + file); continue; }

        std::shared_ptr<const juce::MemoryBlock> words;
        FirmwareImageRecord::Declared declaredWords;
        // The optional word array must load when present. A missing size becomes -1 and a missing
        // checksum becomes empty.
        if (const auto wordArray = entry.getProperty ("wordArray", {}); wordArray.isObject())
        {
            const auto wordFile = wordArray.getProperty ("file", {}).toString();
            words = load (wordFile);
            if (words == nullptr)                                           { complain (where + "no file " + wordFile); continue; }
            declaredWords = { (int) wordArray.getProperty ("size", -1), wordArray.getProperty ("sha256", {}).toString().toLowerCase() };
        }

        FirmwareImageRecord record ((int) product, version, format, image, words);
        // Both declared checksums are kept in lower case, whatever case the manifest wrote.
        record.setDeclared ({ (int) entry.getProperty ("size", -1), entry.getProperty ("sha256", {}).toString().toLowerCase() },
                            declaredWords);

        juce::StringArray notes;
        // The manifest's notes win when the key is present; a value that is not an array gives no
        // notes at all.
        if (entry.hasProperty ("releaseNotes") || listed == nullptr)
        {
            if (const auto* lines = entry.getProperty ("releaseNotes", {}).getArray())
                for (const auto& line : *lines)
                    notes.add (line.toString());
        }
        else
        {
            for (const auto* line : listed->releaseNoteLines)
                notes.add (line);
        }
        record.setReleaseNoteLines (notes);

        bool masksOk = true;
        // Every mask is read first, and a single malformed one drops the whole entry. A
        // sectorMasks value that is not an array gives no masks.
        if (entry.hasProperty ("sectorMasks") || listed == nullptr)
        {
            if (const auto* masks = entry.getProperty ("sectorMasks", {}).getArray())
                for (const auto& m : *masks)
                {
                    const auto upTo = m.getProperty ("upTo", {}).toString();
                    const auto mask = parseMask (m.getProperty ("mask", {}));
                    if (! isVersionText (upTo) || ! mask.has_value())
                        masksOk = false;
                    else
                        record.addSectorMask (upTo, *mask);
                }
        }
        else
        {
            for (const auto& [upTo, mask] : listed->sectorMasks)
                record.addSectorMask (upTo, mask);
        }
        if (! masksOk)                                                      { complain (where + "a sector mask is not well formed"); continue; }

        // The manifest's flag wins; otherwise the listing decides, and an unlisted product
        // defaults to false.
        record.setMandatory ((bool) entry.getProperty ("mandatory", listed != nullptr && listed->mandatory));
        result.push_back (std::move (record));
    }

    // The listing's order first, then the products it does not name, as the
    // manifest gives them.
    std::stable_sort (result.begin(), result.end(), [] (const FirmwareImageRecord& a, const FirmwareImageRecord& b)
    {
        // Records are ordered by their first product id only.
        return listingIndexOf (a.getProductIds().getFirst()) < listingIndexOf (b.getProductIds().getFirst());
    });

    return result;
}

std::unique_ptr<FirmwareCatalogue> FirmwareCatalogue::createFromEmbeddedImages()
{
    // Stops at the entry with a null name; when two entries share a name, the later one wins.
    std::map<juce::String, const EmbeddedFirmware::File*> byName;
    for (auto* f = EmbeddedFirmware::files(); f != nullptr && f->name != nullptr; ++f)
        byName[juce::String (f->name)] = f;

    const auto manifest = byName.find (manifestName);
    // Without a manifest the catalogue is empty.
    if (manifest == byName.end())
        return std::make_unique<FirmwareCatalogue>();

    // The images are wrapped, not copied: the bytes stay where the program holds them.
    const auto load = [&byName] (const juce::String& name) -> std::shared_ptr<const juce::MemoryBlock>
    {
        const auto found = byName.find (name);
        if (found == byName.end())
            return nullptr;
        return std::make_shared<const juce::MemoryBlock> (found->second->data, found->second->size);
    };

    // The text is built from the byte range, so it does not rely on a terminating zero.
    const juce::String text (juce::CharPointer_UTF8 ((const char*) manifest->second->data),
                             juce::CharPointer_UTF8 ((const char*) manifest->second->data + manifest->second->size));
    return std::make_unique<FirmwareCatalogue> (readManifest (text, load));
}

std::unique_ptr<FirmwareCatalogue> FirmwareCatalogue::createFromFolder (const juce::File& folder, juce::StringArray* problems)
{
    const auto load = [folder] (const juce::String& name) -> std::shared_ptr<const juce::MemoryBlock>
    {
        // Only plain names inside the folder.
        if (name.containsAnyOf ("/\\") || name == "." || name == "..")
            return nullptr;
        auto block = std::make_shared<juce::MemoryBlock>();
        // A missing or unreadable file gives null, which readManifest reports as "no file".
        if (! folder.getChildFile (name).loadFileAsData (*block))
            return nullptr;
        return block;
    };

    // A missing manifest reads as empty text and goes to readManifest like any other text.
    return std::make_unique<FirmwareCatalogue> (readManifest (folder.getChildFile (manifestName).loadFileAsString(), load, problems));
}

const FirmwareImageRecord* FirmwareCatalogue::findForProduct (int productId) const noexcept
{
    // Records are searched in their sorted order, so when two records serve one product, the
    // earlier one wins.
    for (const auto& record : records)
        if (record.serves (productId))
            return &record;
    return nullptr;
}

bool FirmwareCatalogue::isUpdateAvailable (int productId, const VersionNumber& deviceVersion) const noexcept
{
    const auto* record = findForProduct (productId);
    // False when no record serves the product; otherwise true only when the record's version is
    // strictly newer than the device's.
    return record != nullptr && record->getFirmwareVersion().isNewerThan (deviceVersion);
}
