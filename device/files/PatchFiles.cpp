/*
 * Saves, loads, renames and describes patch files for the connected device, and asks every
 * question and shows every message through PatchFilePrompts. A save gets the Info (from the user,
 * or fixed texts in export mode), builds an amplifier or cabinet document, asks before overwriting
 * and writes the file atomically. A load parses the file, checks its kind, reads and range-checks
 * its values, and only then asks about a version mismatch. It then applies the name and stores the
 * values into the ParameterList; a cabinet load also sends the cabinet state through cabinetHooks.
 * Every refusal goes through refuse, which judges the file again with PatchFileRoute and either
 * offers the trash or explains why nothing was loaded.
 */
#include "device/files/PatchFiles.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/files/PatchFileRoute.h"
#include "platform/AtomicFile.h"
#include "platform/Trash.h"

namespace
{

    // The extension of a patch file's path: from its last "." when that "."
    // is part of the file name, else nothing.
    juce::String extensionOf (const juce::File& file)
    {
        // The result keeps the leading dot, and movePatchFile passes it to fileInFolder, so a
        // renamed file keeps the extension, and so the kind, it had.
        return file.getFileExtension();
    }

    // The amplifier check is static, but the cabinet check needs this instance, because whether
    // pre-amp values are required depends on the connected product.
    bool isPatchDocument (const juce::XmlElement* root, const PatchFiles& files)
    {
        return PatchFiles::isValidAmpPatch (root) || files.isValidCabPatch (root);
    }
}

PatchFiles::PatchFiles (AmpConnection& c, PatchFilePrompts& p, const juce::File& savedPatchesFolder)
    : connection (c), prompts (p), savedPatches (savedPatchesFolder)
{
}

// There is one folder per day under Local Backups, so every export made on the same day lands in
// the same folder, and a name used twice that day goes through the overwrite question in write.
juce::File PatchFiles::getExportFolder (juce::Time day) const
{
    const auto date = juce::String (day.getDayOfMonth()) + " " + day.getMonthName (true) + " " + juce::String (day.getYear());
    return savedPatches.getChildFile ("Local Backups").getChildFile ("FW Upgrade - " + date);
}

// This number is stored in the document and compared again on load: a cabinet-family device stores
// its cabinet patch format version, and any other device stores its amplifier generation.
int PatchFiles::firmwareVersionForSave() const
{
    return connection.isCabSimFamily() ? connection.getCabPatchFormatVersion() : connection.getAmpGeneration();
}

//==============================================================================
PatchFiles::SaveResult PatchFiles::saveAmpPatchFile (const ParameterList& source, const juce::String& defaultName)
{
    const auto current = connection.getCurrentPatchName();
    // An empty defaultName falls back to the current patch name for the Name field, and the
    // current name also seeds the Creator field when no creator is stored.
    const auto info = prompts.askPatchInfo (defaultName.isNotEmpty() ? defaultName : current, current);

    // Cancel and an empty name both end here before anything touches the disk, so the result
    // carries no file.
    if (! info.has_value() || info->name.isEmpty())
        return { Outcome::cancelled, {}, {} };

    const auto file = SoundDocument::fileInFolder (getPatchFolder(), info->name, SoundDocument::ampExtension);

    AmpPatchDocument::Device device;
    device.productId = connection.getProductId();
    device.cabSimFamily = connection.isCabSimFamily();
    device.firmwareVersion = firmwareVersionForSave();

    const auto root = AmpPatchDocument::create (*info, source.getValues (0), device, now());
    // The overwrite question shows the file's base name as fileInFolder built it, which may differ
    // from the text the user entered.
    return write (*root, file, file.getFileNameWithoutExtension());
}

PatchFiles::SaveResult PatchFiles::saveCabPatchFile (const ParameterList& source, bool exportMode, const juce::String& name)
{
    std::optional<SoundDocument::Info> info;

    // Export mode asks nothing: the Info is the name plus fixed placeholder texts, and the file
    // goes to the day's export folder instead of the patch folder.
    if (exportMode)
    {
        info = CabPatchDocument::exportInfo (name);
    }
    else
    {
        const auto current = connection.getCurrentPatchName();
        info = prompts.askPatchInfo (name.isNotEmpty() ? name : current, current);
    }

    if (! info.has_value() || info->name.isEmpty())
        return { Outcome::cancelled, {}, {} };

    // A single time serves both the export folder's date and the document's timestamp, so the two
    // always agree.
    const auto when = now();
    const auto folder = exportMode ? getExportFolder (when) : getPatchFolder();
    const auto file = SoundDocument::fileInFolder (folder, info->name, SoundDocument::cabExtension);

    const auto root = CabPatchDocument::create (*info, source.getValues (0), connection.getProductId(),
                                                firmwareVersionForSave(), when);
    return write (*root, file, file.getFileNameWithoutExtension());
}

PatchFiles::SaveResult PatchFiles::write (const juce::XmlElement& root, const juce::File& file, const juce::String& name)
{
    // The question is asked only when the file already exists; declining returns cancelled along
    // with the file that was left alone.
    if (file.exists() && ! prompts.confirmOverwritePatch (name))
        return { Outcome::cancelled, file, {} };

    const auto result = AtomicFile::write (file, SoundDocument::toText (root));

    // A failure is logged, shown to the user and returned with its error text, so the caller needs
    // to report nothing itself.
    if (result.failed())
    {
        writeLog (UiStrings::patchManager, "Saving failed: " + result.getErrorMessage());
        prompts.showWriteFailure (file, result.getErrorMessage());
        return { Outcome::failed, file, result.getErrorMessage() };
    }

    return { Outcome::saved, file, {} };
}

//==============================================================================
bool PatchFiles::isValidCabPatch (const juce::XmlElement* root) const
{
    if (root == nullptr)
        return false;

    // Pre-amp values are demanded only on a product with a pre-amp and only from a file whose
    // stored version equals the device's cabinet patch format version. This matches the readPreAmp
    // flag that the loaders pass to CabPatchDocument::read.
    const bool preAmpRequired = connection.getTraits().hasPreAmp
                                && SoundDocument::readFirmwareVersion (*root) == connection.getCabPatchFormatVersion();

    return CabPatchDocument::isValid (root, preAmpRequired);
}

void PatchFiles::store (ParameterList& target, const std::vector<SoundDocument::ValueWrite>& writes)
{
    // A value equal to the stored one sends no change message.
    for (const auto& w : writes)
        target.setValue (w.index, w.value, true);
}

void PatchFiles::applyName (const juce::XmlElement& root, bool apply)
{
    // When apply is false, the document's name is ignored and the connection's local patch is left
    // as it was.
    if (apply)
        connection.setLocalPatch (SoundDocument::readName (root));
}

bool PatchFiles::loadAmpPatchFile (const juce::File& file, ParameterList& target, bool applyNameToConnection)
{
    const auto root = SoundDocument::parseFile (file);

    if (! isValidAmpPatch (root.get()))
    {
        // Passing the wanted kind lets refuse treat a file that still looks like an amplifier
        // patch as damaged, while a cabinet patch keeps its own kind and gets a message rather
        // than the trash.
        refuse (file, root.get(), PatchFileRoute::Holds::ampPatch);
        return false;
    }

    // Read before the generation question: a file that cannot be loaded
    // is refused before the user is asked to load it anyway.
    const auto reading = AmpPatchDocument::read (*root, connection.getProductId());
    if (! reading.isValid())
    {
        refuseValues (file, *root, reading, PatchFileRoute::Holds::ampPatch);
        return false;
    }

    // When the versions differ, a Cancel, or the device going while the question is open, ends the
    // load before the name or any value is applied.
    if (! checkAmpPatchGeneration (SoundDocument::readFirmwareVersion (*root)))
        return false;

    applyName (*root, applyNameToConnection);
    store (target, reading.writes);
    return true;
}

bool PatchFiles::loadCabPatchFile (const juce::File& file, ParameterList& target, bool applyNameToConnection)
{
    // While a cabinet state is being sent, the load returns false without a message; when the hook
    // is unset, the load goes ahead.
    if (cabinetHooks.isSendingCabinet && cabinetHooks.isSendingCabinet())
        return false;

    const auto root = SoundDocument::parseFile (file);

    // Nothing is read and nothing sent for a file that is not a cabinet
    // patch: resending the old state would report a load that never happened.
    if (! isValidCabPatch (root.get()))
    {
        refuse (file, root.get(), PatchFileRoute::Holds::cabPatch);
        return false;
    }

    const auto fileVersion = SoundDocument::readFirmwareVersion (*root);
    // Pre-amp values are read only from a file made for this device's format version; an older
    // file loads without them.
    const auto reading = CabPatchDocument::read (*root, connection.getProductId(),
                                                 fileVersion == connection.getCabPatchFormatVersion());
    if (! reading.isValid())
    {
        refuseValues (file, *root, reading, PatchFileRoute::Holds::cabPatch);
        return false;
    }

    if (! checkCabPatchFormatVersion (fileVersion))
        return false;

    applyName (*root, applyNameToConnection);
    store (target, reading.writes);
    // The values are stored first, so the state sent through the hook already holds the loaded
    // values.
    sendCabinetState();
    return true;
}

bool PatchFiles::loadCabPresetText (const juce::String& text, ParameterList& target, bool applyNameToConnection)
{
    // Text presets skip the kind check, the refusal boxes and the version question: a failed parse
    // returns false silently, and an invalid reading is only logged.
    const auto root = SoundDocument::parse (text);
    if (root == nullptr)
        return false;

    const auto reading = CabPatchDocument::read (*root, connection.getProductId(),
                                                 SoundDocument::readFirmwareVersion (*root) == connection.getCabPatchFormatVersion());
    if (! reading.isValid())
    {
        writeLog (UiStrings::patchManager, "Preset not loaded: " + reading.fault);
        return false;
    }

    applyName (*root, applyNameToConnection);
    store (target, reading.writes);
    sendCabinetState();
    return true;
}

void PatchFiles::sendCabinetState()
{
    if (cabinetHooks.sendCabinetState)
        cabinetHooks.sendCabinetState();
}

//==============================================================================
bool PatchFiles::checkAmpPatchGeneration (int fileValue)
{
    return askLoadAnyway (fileValue, connection.getAmpGeneration());
}

bool PatchFiles::checkCabPatchFormatVersion (int fileValue)
{
    return askLoadAnyway (fileValue, connection.getCabPatchFormatVersion());
}

bool PatchFiles::askLoadAnyway (int fileValue, int deviceValue)
{
    // Equal versions load without a question.
    if (fileValue == deviceValue)
        return true;

    // The question is about the device connected now. When that device goes
    // while it is open (its box closes then), the answer is Cancel: nothing
    // of the file may reach a device plugged in since.
    const auto device = connection.watchLink();
    // The model record is taken before the question so it can be compared after it: a different
    // record means another device was plugged in meanwhile.
    const auto* model = connection.getModelRecord();

    // Without an identified model the family name is empty.
    const bool load = prompts.askLoadAnyway (UiStrings::patchNotCreatedFor + connection.getFamilyName(),
                                             UiStrings::patchCreatedUsingDifferentRange);

    if (device.held() && connection.getModelRecord() == model)
        return load;

    writeLog (UiStrings::patchManager, "Not loaded: the device went while it was asked whether to load a patch made for another range");
    return false;
}

void PatchFiles::showCorruptPatchBox (const juce::File& file)
{
    // When the user declines, the file stays where it is and nothing more is shown.
    if (! prompts.askDeleteCorruptPatch (file))
        return;

    // Into the trash, not gone: a file manager can put it back.
    const auto trashed = Trash::moveToTrash (file, trashHome);
    // A failed move is logged and shown in a one-button warning, and the file stays in place.
    if (trashed.result.failed())
    {
        writeLog (UiStrings::patchManager, "Could not move to the trash: " + trashed.result.getErrorMessage());
        prompts.showCannotLoad (TRANS (UiStrings::corruptPatch),
                                UiStrings::notMovedToTrash + trashed.result.getErrorMessage());
    }
}

void PatchFiles::refuse (const juce::File& file, const juce::XmlElement* root, PatchFileRoute::Holds wanted)
{
    // A parsed root is judged as it stands; without one the file is read and judged again, so the
    // message can name the real reason, such as empty, too large or another encoding.
    auto holds = root != nullptr ? PatchFileRoute::ofDocument (root) : PatchFileRoute::examine (file);

    // The kind this reader wants, yet refused: not whole enough for the
    // connected product.
    const bool eitherPatch = wanted == PatchFileRoute::Holds::damaged
                             && (holds == PatchFileRoute::Holds::ampPatch || holds == PatchFileRoute::Holds::cabPatch);
    // Wanting damaged stands for either patch kind, as getPatchInfoText and movePatchFile pass it.
    // For example, when the amplifier loader refuses a valid cabinet patch on a product without
    // the cabinet editor, holds stays cabPatch and decide picks the wrong-device message.
    if (holds == wanted || eitherPatch)
        holds = PatchFileRoute::Holds::damaged;

    // Only a damaged file that has a patch extension reaches offerTrash; every other case falls
    // through to a message.
    const auto action = PatchFileRoute::decide (holds, file, connection.getTraits());
    if (action == PatchFileRoute::Action::offerTrash)
    {
        showCorruptPatchBox (file);
        return;
    }

    reportNotLoaded (file, holds, action);
}

void PatchFiles::refuseValues (const juce::File& file, const juce::XmlElement& root, const SoundDocument::Reading& reading,
                               PatchFileRoute::Holds wanted)
{
    // Told like any other damaged patch: a value the device cannot take is
    // never cut to fit and sent.
    writeLog (UiStrings::patchManager, "Not loaded: " + file.getFullPathName() + " (" + reading.fault + ")");
    // The root passed here has already passed the structure check, so ofDocument returns the
    // wanted kind, which refuse turns into damaged: a patch-named file with a bad value gets the
    // corrupt-file box.
    refuse (file, &root, wanted);
}

void PatchFiles::reportNotLoaded (const juce::File& file, PatchFileRoute::Holds holds, PatchFileRoute::Action action)
{
    using Holds = PatchFileRoute::Holds;
    // A valid document of the wrong kind gets the not-for-this-device title; anything unreadable
    // gets the cannot-open title.
    const bool otherKind = holds == Holds::ampPatch || holds == Holds::cabPatch || holds == Holds::backup;
    const auto title = otherKind ? UiStrings::patchNotForDevice : UiStrings::cantOpenFile;

    writeLog (UiStrings::patchManager, "Not loaded: " + file.getFullPathName() + " (" + PatchFileRoute::explain (holds, action) + ")");
    // The log keeps the untranslated explanation, while the box shows the translated one below the
    // full path.
    prompts.showCannotLoad (TRANS (title), file.getFullPathName() + "\n\n" + TRANS (PatchFileRoute::explain (holds, action)));
}

//==============================================================================
void PatchFiles::getPatchInfoText (const juce::File& file)
{
    const auto root = SoundDocument::parseFile (file);

    // Either patch kind can be described; anything else is refused just as movePatchFile refuses
    // it.
    if (! isPatchDocument (root.get(), *this))
    {
        refuse (file, root.get(), PatchFileRoute::Holds::damaged);
        return;
    }

    prompts.showPatchInfo (file.getFileNameWithoutExtension(), SoundDocument::infoText (*root));
}

PatchFiles::MoveOutcome PatchFiles::movePatchFile (const juce::File& from, const juce::String& newName)
{
    const auto root = SoundDocument::parseFile (from);

    if (! isPatchDocument (root.get(), *this))
    {
        refuse (from, root.get(), PatchFileRoute::Holds::damaged);
        return MoveOutcome::corrupt;
    }

    auto legal = SoundDocument::legalFileName (newName);
    // A name that legalFileName empties falls back to fallbackName, so the moved file always has a
    // name.
    if (legal.isEmpty())
        legal = SoundDocument::fallbackName;

    // The stored name is replaced only where Info/Name's first child is a text element, and it is
    // cut to maxStoredNameLength, while the file name uses the whole legal name.
    if (auto* name = SoundDocument::findPath (root.get(), { "Info", "Name" }))
    {
        if (auto* text = name->getFirstChildElement(); text != nullptr && text->isTextElement())
            text->setText (legal.substring (0, maxStoredNameLength));
    }

    // The name's own extension gives way to the file's ("Clean 2.0" becomes
    // "Clean 2.tarnw").
    auto base = legal.containsChar ('.') ? legal.upToLastOccurrenceOf (".", false, false) : legal;
    if (SoundDocument::legalFileName (base).isEmpty())
        base = SoundDocument::fallbackName;

    // The destination stays in the source's folder and keeps the source's extension, so the kind
    // of patch never changes.
    const auto destination = SoundDocument::fileInFolder (from.getParentDirectory(), base, extensionOf (from));
    const bool sameFile = destination == from;

    // Renaming a file to its own name skips the overwrite question, and further down it skips the
    // delete as well.
    if (! sameFile && destination.exists() && ! prompts.confirmOverwritePatch (legal))
        return MoveOutcome::cancelled;

    // The source goes only once the destination holds the document; a
    // rename to the file's own name rewrites it in place.
    const auto result = AtomicFile::write (destination, SoundDocument::toText (*root));
    if (result.failed())
    {
        writeLog (UiStrings::patchManager, "Moving failed: " + result.getErrorMessage());
        prompts.showWriteFailure (destination, result.getErrorMessage());
        return MoveOutcome::failed;
    }

    // A failed delete is only logged and the move still counts as done, which leaves the document
    // in both files.
    if (! sameFile && ! from.deleteFile())
        writeLog (UiStrings::patchManager, "Could not delete " + from.getFullPathName());

    writeLog (UiStrings::patchManager, "Moving patch from " + from.getFullPathName() + " to " + destination.getFullPathName());
    return MoveOutcome::moved;
}
