/*
 * Builds and judges backup documents. makeDocument writes the connection's slots under a "Backup"
 * root that also carries a timestamp, the generation and the family. folderFor and chooseFile pick
 * where the file goes, and read, matches, shownTimestamp and describe handle a file that comes
 * back. timestampText and shownTimestamp share one format, so a timestamp written here is shown
 * with its month translated, while any other text passes through unchanged. The binary cabinet
 * backup is a separate path: for each slot in turn it writes a name field, the cabinet values and
 * the filter words from the caller's builders, padded to the product's filter area, between the
 * product's leading and trailing zeros.
 */
#include "device/files/BackupFile.h"
#include "device/files/BackupEntries.h"
#include "device/state/ProductRules.h"

#include "base/ShownDate.h"
#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/state/CabinetValues.h"
#include "device/state/PatchList.h"
#include "device/files/SoundDocument.h"

#include <cstring>

namespace BackupFile
{
// Only minutes and seconds are padded, so 9 hours, 5 minutes and 7 seconds become "9:05:07";
// shownTimestamp splits on the three blanks this leaves.
juce::String timestampText (juce::Time time)
{
    // The English month: the text is data, read back the same in every
    // language.
    return juce::String (time.getDayOfMonth()) + " " + ShownDate::englishMonth (time.getMonth()) + " " + juce::String (time.getYear())
           + " " + juce::String (time.getHours()) + ":" + juce::String (time.getMinutes()).paddedLeft ('0', 2)
           + ":" + juce::String (time.getSeconds()).paddedLeft ('0', 2);
}

std::unique_ptr<juce::XmlElement> makeDocument (const AmpConnection& connection, juce::Time now)
{
    auto root = std::make_unique<juce::XmlElement> ("Backup");
    root->setAttribute ("TIMESTAMP", timestampText (now));
    root->setAttribute ("GENERATION", connection.getAmpGeneration());
    root->setAttribute ("AMPRANGE", connection.getFamilyName());

    // There is one PATCH per slot and patchNumber counts from 1, the numbering BackupEntries
    // checks against the device's slots on the way back.
    const int slots = connection.getPatchList().getSlotCount();
    for (int index = 0; index < slots; ++index)
    {
        auto* patch = root->createNewChildElement ("PATCH");
        patch->setAttribute ("patchNumber", index + 1);
        patch->setAttribute ("patchName", connection.getPatchList().getName (index));
        patch->setAttribute ("patchData", connection.getPatchList().getPatch (index).toString());
    }

    return root;
}

juce::File folderFor (const juce::File& base, const juce::String& familyName)
{
    const auto backups = base.getChildFile ("Backups");
    // A name with nothing legal left comes back empty, and the backup then goes straight into
    // "Backups".
    const auto family = juce::File::createLegalFileName (familyName);
    return family.isEmpty() ? backups : backups.getChildFile (family);
}

juce::File chooseFile (const juce::File& folder, const juce::String& name, const juce::String& fileExtension)
{
    return folder.getNonexistentChildFile (juce::File::createLegalFileName (name), fileExtension, true);
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    // Read and parsed as a patch file is: a backup comes from outside too.
    return SoundDocument::parseFile (file);
}

bool matches (const juce::XmlElement& root, int ampGeneration, const juce::String& familyName)
{
    // A missing GENERATION reads as 0 and a missing AMPRANGE as empty text, so such a file matches
    // only a connection that reports those same values.
    return root.getIntAttribute ("GENERATION", 0) == ampGeneration
           && root.getStringAttribute ("AMPRANGE") == familyName;
}

juce::String shownTimestamp (const juce::String& timestamp)
{
    // Day, month, year, time: only the month is a word.
    auto parts = juce::StringArray::fromTokens (timestamp, " ", {});
    // The lookup may run before the size check because StringArray's index operator gives an empty
    // string past the end; a short text then fails the check and comes back unchanged.
    const auto month = ShownDate::monthOfEnglish (parts[1]);
    if (parts.size() != 4 || month < 0)
        return timestamp;

    parts.set (1, ShownDate::month (month));
    return parts.joinIntoString (" ");
}

juce::String describe (const juce::XmlElement& root)
{
    // The patch count is every child element, whatever its tag.
    return TRANS (UiStrings::deviceLabel) + root.getStringAttribute ("AMPRANGE") + "\n"
           + TRANS (UiStrings::creation) + shownTimestamp (root.getStringAttribute ("TIMESTAMP")) + "\n"
           + TRANS (UiStrings::patches) + juce::String (root.getNumChildElements());
}

//==============================================================================
int filterAreaBytes (int productId) noexcept
{
    // A result of 0 marks a product with no cabinet backup, and makeBinaryCabBackup refuses it.
    return ProductRules::traits (productId).backupFilterBytes;
}

int binarySlotBytes (int productId) noexcept
{
    // Each slot record written by makeBinaryCabBackup is exactly this long, because its filter
    // area is always padded to full size.
    return nameFieldBytes + cabinetValueBytes + filterAreaBytes (productId);
}

juce::MemoryBlock nameField (const juce::String& name)
{
    // The name and its NUL fill the field; never cut inside a character.
    const auto fitted = BackupEntries::fitName (name, nameFieldBytes - 1);

    // The block starts zeroed, so every byte after the copied name stays zero.
    juce::MemoryBlock field ((size_t) nameFieldBytes, true);
    field.copyFrom (fitted.toRawUTF8(), 0, fitted.getNumBytesAsUTF8());
    return field;
}

juce::Result makeBinaryCabBackup (int productId, const PatchList& slots, const FilterBuilders& builders,
                                  juce::MemoryBlock& out)
{
    const int area = filterAreaBytes (productId);
    if (area == 0)
        return juce::Result::fail ("cabinet backups are made only for cabinet simulators");

    // With false, the stream writes from the start of out, so whatever the block held before is
    // replaced, not appended to.
    juce::MemoryOutputStream stream (out, false);

    const auto traits = ProductRules::traits (productId);
    stream.writeRepeatedByte (0, (size_t) traits.backupLeadingZeros);

    for (int index = 0; index < slots.getSlotCount(); ++index)
    {
        // Slot ids 1 to 84 are the cabinet values 0 to 83; ids the slot does
        // not have (an amplifier's) read as 0.
        const auto patch = slots.getPatch (index);
        // Cabinet value i is slot id i + 1. For a patch whose count is 44, ids 1 to 43 exist, so
        // cabinet indices 43 and above read 0.
        auto value = [&patch] (int cabinetIndex)
        {
            const int id = cabinetIndex + 1;
            return id < patch.getCount() ? (int) patch.getValue (id) : 0;
        };

        stream << nameField (slots.getName (index));
        for (int i = 0; i < cabinetValueBytes; ++i)
            stream.writeByte ((char) value (i));

        std::vector<float> words;
        // Any non-zero axis value is passed as off-axis.
        const auto channel = [&value, &builders] (int number)
        {
            return builders.cabinetBlock (value (CabParam::ofChannel (number, CabParam::cabinet).id),
                                          value (CabParam::ofChannel (number, CabParam::microphone).id),
                                          value (CabParam::ofChannel (number, CabParam::axis).id) != 0);
        };

        // The filter words are laid out as channel 1's block, then channel 2's, then the room's,
        // all joined into one run.
        for (const auto& block : { channel (1), channel (2), builders.roomBlock (value (CabParam::roomType.id)) })
            words.insert (words.end(), block.begin(), block.end());

        // Each word is a 4-byte float. With an area of 3000, 750 words fit exactly and 751 fail;
        // the slot number in the message counts from 1.
        if ((int) words.size() * 4 > area)
            return juce::Result::fail ("the filter data of slot " + juce::String (index + 1) + " takes "
                                       + juce::String (words.size() * 4) + " bytes, more than " + juce::String (area));

        for (const auto word : words)
            stream.writeFloat (word);   // little-endian

        // Zero padding fills the rest of the area, so every record has the same length whatever
        // its filter sets make.
        stream.writeRepeatedByte (0, (size_t) (area - (int) words.size() * 4));
    }

    stream.writeRepeatedByte (0, (size_t) traits.backupTrailingZeros);

    // Flushing sets out to the number of bytes written before success is reported.
    stream.flush();
    return juce::Result::ok();
}
} // namespace BackupFile
