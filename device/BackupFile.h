#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class AmpConnection;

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

    // Writes the bytes to a temporary file beside the target, then renames it
    // into place, so a failed write never leaves a partial file under the
    // target's name. Creates the folder when missing. The result names what
    // failed.
    juce::Result writeAtomically (const juce::File& target, const void* data, size_t size);

    // The root element of a backup file; null when the file cannot be read or
    // does not parse as an XML document.
    std::unique_ptr<juce::XmlElement> read (const juce::File& file);

    // True when the backup was made by a device of the same amplifier
    // generation and family as the one given.
    bool matches (const juce::XmlElement& root, int ampGeneration, const juce::String& familyName);

    // The information box's message: device family, creation time and the
    // number of patches.
    juce::String describe (const juce::XmlElement& root);
} // namespace BackupFile
