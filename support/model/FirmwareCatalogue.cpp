#include "support/model/FirmwareCatalogue.h"
#include "support/model/EmbeddedFirmware.h"

#include "base/BoundedJson.h"

#include <map>

namespace
{
    constexpr const char* manifestName = "manifest.json";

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
}

FirmwareCatalogue::FirmwareCatalogue (std::vector<FirmwareImageRecord> recordsToUse)
    : records (std::move (recordsToUse))
{
}

std::vector<FirmwareImageRecord> FirmwareCatalogue::readManifest (const juce::String& manifestText, const FileLoader& load,
                                                                  juce::StringArray* problems)
{
    std::vector<FirmwareImageRecord> result;
    const auto complain = [problems] (const juce::String& why) { if (problems != nullptr) problems->add (why); };

    const auto parsed = BoundedJson::parse (manifestText);
    if (! parsed.ok())
    {
        complain ("manifest: " + BoundedJson::describe (parsed.problem));
        return result;
    }
    const auto& root = parsed.value;

    const auto* images = root.getProperty ("images", {}).getArray();
    if (images == nullptr)
    {
        complain ("manifest: no \"images\" list");
        return result;
    }

    int index = 0;
    for (const auto& entry : *images)
    {
        const auto where = "image " + juce::String (index++) + ": ";
        const auto product = entry.getProperty ("product", {});
        const auto version = entry.getProperty ("version", {}).toString();
        const auto formatText = entry.getProperty ("format", {}).toString();
        const auto file = entry.getProperty ("file", {}).toString();

        if (! (product.isInt() || product.isInt64()) || (int) product <= 0)  { complain (where + "no product id"); continue; }
        if (! isVersionText (version))                                      { complain (where + "version is not three numbers"); continue; }
        if (formatText != "raw" && formatText != "intel-hex")               { complain (where + "unknown format \"" + formatText + "\""); continue; }
        if (file.isEmpty() || ! entry.hasProperty ("size") || ! entry.hasProperty ("sha256"))
                                                                            { complain (where + "file, size and sha256 are required"); continue; }

        auto image = load != nullptr ? load (file) : nullptr;
        if (image == nullptr)                                               { complain (where + "no file " + file); continue; }

        std::shared_ptr<const juce::MemoryBlock> words;
        FirmwareImageRecord::Declared declaredWords;
        if (const auto wordArray = entry.getProperty ("wordArray", {}); wordArray.isObject())
        {
            const auto wordFile = wordArray.getProperty ("file", {}).toString();
            words = load (wordFile);
            if (words == nullptr)                                           { complain (where + "no file " + wordFile); continue; }
            declaredWords = { (int) wordArray.getProperty ("size", -1), wordArray.getProperty ("sha256", {}).toString().toLowerCase() };
        }

        FirmwareImageRecord record ((int) product, version,
                                    formatText == "raw" ? FirmwareImageRecord::Format::raw : FirmwareImageRecord::Format::intelHex,
                                    image, words);
        record.setDeclared ({ (int) entry.getProperty ("size", -1), entry.getProperty ("sha256", {}).toString().toLowerCase() },
                            declaredWords);

        juce::StringArray notes;
        if (const auto* lines = entry.getProperty ("releaseNotes", {}).getArray())
            for (const auto& line : *lines)
                notes.add (line.toString());
        record.setReleaseNoteLines (notes);

        bool masksOk = true;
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
        if (! masksOk)                                                      { complain (where + "a sector mask is not well formed"); continue; }

        record.setMandatory ((bool) entry.getProperty ("mandatory", false));
        result.push_back (std::move (record));
    }

    return result;
}

std::unique_ptr<FirmwareCatalogue> FirmwareCatalogue::createFromEmbeddedImages()
{
    std::map<juce::String, const EmbeddedFirmware::File*> byName;
    for (auto* f = EmbeddedFirmware::files(); f != nullptr && f->name != nullptr; ++f)
        byName[juce::String (f->name)] = f;

    const auto manifest = byName.find (manifestName);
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
        if (! folder.getChildFile (name).loadFileAsData (*block))
            return nullptr;
        return block;
    };

    return std::make_unique<FirmwareCatalogue> (readManifest (folder.getChildFile (manifestName).loadFileAsString(), load, problems));
}

const FirmwareImageRecord* FirmwareCatalogue::findForProduct (int productId) const noexcept
{
    for (const auto& record : records)
        if (record.serves (productId))
            return &record;
    return nullptr;
}

bool FirmwareCatalogue::isUpdateAvailable (int productId, const VersionNumber& deviceVersion) const noexcept
{
    const auto* record = findForProduct (productId);
    return record != nullptr && record->getFirmwareVersion().isNewerThan (deviceVersion);
}
