#pragma once

#include "device/link/Protocol.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

class AmpConnection;
class PatchList;

// What a backup file is, without any dialog: the XML document of all patch
// slots (".btarnw"), where such files go, how they are written and how a
// read one is judged.
namespace BackupFile
{
    inline const juce::String extension { ".btarnw" };
    inline const juce::String binaryExtension { ".bin" };

    // "16 May 2022 9:05:07": day and hours without a leading zero, English
    // month abbreviation, 24-hour clock.
    juce::String timestampText (juce::Time time);

    // The root element "Backup" of the connection's state now: creation time,
    // amplifier generation, family name, then one PATCH per slot of the patch
    // list, slot 1 first.
    std::unique_ptr<juce::XmlElement> makeDocument (const AmpConnection& connection, juce::Time now);

    // base/"Backups"/<family as a legal file name> (base/"Backups" for an
    // empty family name).
    juce::File folderFor (const juce::File& base, const juce::String& familyName);

    // The file a backup named name goes to in that folder: the legal file name
    // plus extension, or name(2), name(3)... when that exists.
    juce::File chooseFile (const juce::File& folder, const juce::String& name, const juce::String& fileExtension);

    // The root element of a backup file; null when the file cannot be read or
    // is not a well-formed document, by the rules of SoundDocument::parseFile
    // (a regular UTF-8 file of limited size and depth).
    std::unique_ptr<juce::XmlElement> read (const juce::File& file);

    // True when the backup was made by a device of the same amplifier
    // generation and family as the one given.
    bool matches (const juce::XmlElement& root, int ampGeneration, const juce::String& familyName);

    // A timestamp as timestampText writes it, shown with its month in the
    // language installed; any other text as it stands.
    juce::String shownTimestamp (const juce::String& timestamp);

    // The information box's message: device family, creation time (in the
    // language installed) and the number of patches.
    juce::String describe (const juce::XmlElement& root);

    //==========================================================================
    // The binary cabinet backup: for each slot its name, its cabinet values
    // and the filter data made from them, in a fixed size; the product's
    // traits give the zero bytes before the first slot and after the last
    // (`backupLeadingZeros`, `backupTrailingZeros`). An amplifier's slot
    // holds fewer values than a cabinet slot: the values it lacks are written
    // as zeros (no value beyond its list is read), and its record takes the
    // long filter sets' 3000 bytes, as its coefficient engine builds them.
    constexpr int nameFieldBytes = 21;
    constexpr int cabinetValueBytes = DeviceProtocol::cabBlockSize;
    int filterAreaBytes (int productId) noexcept;    // the product's `backupFilterBytes`
    int binarySlotBytes (int productId) noexcept;    // name, values and filter area

    // The filter blocks of one slot, as the coefficient engine builds them
    // for the connected product.
    struct FilterBuilders
    {
        std::function<std::vector<float> (int cabinet, int microphone, bool offAxis)> cabinetBlock;
        std::function<std::vector<float> (int roomType)> roomBlock;
    };

    // The name field: the UTF-8 bytes of the name cut at a character boundary
    // to 20 bytes, then zeros up to 21.
    juce::MemoryBlock nameField (const juce::String& name);

    // Fails when the product's traits give a slot no filter area, and when a
    // slot's filter data would not fit its area.
    juce::Result makeBinaryCabBackup (int productId, const PatchList& slots, const FilterBuilders& builders,
                                      juce::MemoryBlock& out);
} // namespace BackupFile
