/*
 * Builds, places, writes, reads and checks backup documents for the rest of the backup code.
 * makeDocument turns the connection's patch list into a "Backup" element whose attributes carry
 * the time, generation and family. folderFor and chooseFile pick a fresh file under the base
 * folder, and writeAtomically puts the bytes there through a hidden temporary. read, matches and
 * describe take a saved file back, reject cut-off text, compare its generation and family with a
 * device, and word its summary. The functions share no state.
 */
#include "device/BackupFile.h"

#include "app/base/UiStrings.h"
#include "device/AmpConnection.h"

namespace BackupFile
{
juce::String timestampText (juce::Time time)
{
    // Fixed English month names: the text is data, read back the same in
    // every language.
    static const char* const months[] { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    // getMonth counts from 0, so it indexes months directly; minutes and seconds are padded to two
    // digits, so 9 hours, 5 minutes and 7 seconds become "9:05:07".
    return juce::String (time.getDayOfMonth()) + " " + months[time.getMonth()] + " " + juce::String (time.getYear())
           + " " + juce::String (time.getHours()) + ":" + juce::String (time.getMinutes()).paddedLeft ('0', 2)
           + ":" + juce::String (time.getSeconds()).paddedLeft ('0', 2);
}

std::unique_ptr<juce::XmlElement> makeDocument (const AmpConnection& connection, juce::Time now)
{
    auto root = std::make_unique<juce::XmlElement> ("Backup");
    root->setAttribute ("TIMESTAMP", timestampText (now));
    root->setAttribute ("GENERATION", connection.getAmpGeneration());
    root->setAttribute ("AMPRANGE", connection.getFamilyName());

    const int slots = connection.patchList.getSlotCount();
    for (int index = 0; index < slots; ++index)
    {
        auto* patch = root->createNewChildElement ("PATCH");
        // patchNumber counts from 1: list index 0 is written as slot 1, the form ExportLoader
        // reads back.
        patch->setAttribute ("patchNumber", index + 1);
        patch->setAttribute ("patchName", connection.patchList.getName (index));
        patch->setAttribute ("patchData", connection.patchList.getPatch (index).toString());
    }

    return root;
}

juce::File folderFor (const juce::File& base, const juce::String& familyName)
{
    const auto backups = base.getChildFile ("Backups");
    // Characters not allowed in file names are removed; if nothing is left, the family gets no
    // subfolder of its own.
    const auto family = juce::File::createLegalFileName (familyName);
    return family.isEmpty() ? backups : backups.getChildFile (family);
}

juce::File chooseFile (const juce::File& folder, const juce::String& name, const juce::String& fileExtension)
{
    // The true asks for a bracketed number before the extension when the plain name is taken, so
    // an existing backup is never chosen.
    return folder.getNonexistentChildFile (juce::File::createLegalFileName (name), fileExtension, true);
}

juce::Result writeAtomically (const juce::File& target, const void* data, size_t size)
{
    const auto folder = target.getParentDirectory();
    if (const auto created = folder.createDirectory(); created.failed())
        return juce::Result::fail ("cannot create the folder " + folder.getFullPathName() + ": " + created.getErrorMessage());

    // Hidden, beside the target, so the rename stays on one file system and
    // folder watchers do not list it as a backup.
    const auto temporary = folder.getNonexistentChildFile ("." + target.getFileName(), ".part", false);

    // Every failure after this point removes the temporary before it reports, so no ".part" file
    // is left behind.
    auto fail = [&temporary] (const juce::String& what)
    {
        temporary.deleteFile();
        return juce::Result::fail (what);
    };

    {
        // The stream lives in this block, so it is closed before the rename below.
        juce::FileOutputStream out (temporary, 16384);
        if (out.failedToOpen())
            return fail ("cannot create " + temporary.getFullPathName() + ": " + out.getStatus().getErrorMessage());

        const bool wrote = out.write (data, size);
        out.flush();   // also syncs the file to the disk

        // A short write and a stream error after the flush both count as failure.
        if (! wrote || out.getStatus().failed())
            return fail ("cannot write " + temporary.getFullPathName() + ": " + out.getStatus().getErrorMessage());
    }

    if (! temporary.moveFileTo (target))
        return fail ("cannot rename " + temporary.getFullPathName() + " to " + target.getFileName());

    return juce::Result::ok();
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    // The parser accepts a document cut off inside its first tag as a whole
    // element; a complete document always ends with a tag's closing bracket.
    const auto text = file.loadFileAsString();
    // Trailing whitespace is ignored; an empty file is refused here as well.
    if (! text.trimEnd().endsWithChar ('>'))
        return nullptr;

    return juce::parseXML (text);
}

bool matches (const juce::XmlElement& root, int ampGeneration, const juce::String& familyName)
{
    // A missing GENERATION reads as 0, and the family must match exactly, case included.
    return root.getIntAttribute ("GENERATION", 0) == ampGeneration
           && root.getStringAttribute ("AMPRANGE") == familyName;
}

juce::String describe (const juce::XmlElement& root)
{
    // The count covers every child element, not only the PATCH elements.
    return TRANS (UiStrings::deviceLabel) + root.getStringAttribute ("AMPRANGE") + "\n"
           + TRANS (UiStrings::creation) + root.getStringAttribute ("TIMESTAMP") + "\n"
           + TRANS (UiStrings::patches) + juce::String (root.getNumChildElements());
}
} // namespace BackupFile
