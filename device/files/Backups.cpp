/*
 * Carries out the backup actions for the connected device through the Dialogs callbacks, any of
 * which may be empty. Both writers go through write: it checks for a model, settles the name, lets
 * a builder fill the bytes, and writes them atomically into the family's folder. fail and warn
 * send each failure to the log and, when a box is set, to a warning box. restoreBackup checks in a
 * fixed order (model, held device, size, parse, generation and family, product kind), asks for
 * confirmation, then checks again that the same device is still there before it hands the root to
 * the connection. exportCabPatchesToFiles hands each slot to the saver set by setCabPatchSaver.
 */
#include "device/files/Backups.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/files/BackupFile.h"
#include "device/files/PatchFileRoute.h"
#include "device/state/ProductRules.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "platform/AtomicFile.h"

namespace
{
void logBackup (const juce::String& message)
{
    // Every log line goes under the translated "backups" title, in capitals.
    writeLog (inCapitals (TRANS (UiStrings::backups)), message);
}
} // namespace

Backups::Backups (AmpConnection& connectionToUse, const juce::File& baseFolder, Dialogs dialogsToUse)
    : connection (connectionToUse),
      base (baseFolder),
      dialogs (std::move (dialogsToUse))
{
}

juce::String Backups::askBackupName()
{
    // With no askName callback there is no answer, and write treats that as cancelled.
    return dialogs.askName ? dialogs.askName() : juce::String();
}

void Backups::warn (const juce::String& title, const juce::String& message)
{
    // The box breaks the message into lines; the log keeps it on its own
    // line, each break a blank.
    auto lines = juce::StringArray::fromLines (message);
    lines.trim();
    lines.removeEmptyStrings();
    logBackup (title + ": " + lines.joinIntoString (" "));

    // The log entry is made even when no box can be shown.
    if (dialogs.showWarning)
        dialogs.showWarning (title, message);
}

Backups::Outcome Backups::fail (const juce::String& reason)
{
    // The user sees the translated lead-in followed by the reason, while the outcome's error keeps
    // the reason alone.
    warn (TRANS (UiStrings::backupNotWritten), TRANS (UiStrings::backupWriteFailed) + reason);

    Outcome outcome;
    outcome.status = Outcome::Status::failed;
    outcome.error = reason;
    return outcome;
}

void Backups::showInvalidBackup()
{
    warn (TRANS (UiStrings::invalidBackup), TRANS (UiStrings::backupNotValidFor) + connection.getModelName());
}

Backups::Outcome Backups::write (const juce::String& nameGiven, const juce::String& extension,
                                 const std::function<juce::Result (juce::MemoryBlock&)>& build)
{
    // Without a model the file would carry no generation and no family, and
    // no device could ever take it back.
    if (connection.getModelRecord() == nullptr)
        return fail (TRANS (UiStrings::backupNeedsDevice));

    // A name that is given is used as it stands; only an empty one asks.
    const auto name = nameGiven.isNotEmpty() ? nameGiven : askBackupName();
    if (name.isEmpty())
        return {};

    juce::MemoryBlock data;
    // The bytes are built before a file is chosen, so a failed build creates no file.
    if (const auto built = build (data); built.failed())
        return fail (built.getErrorMessage());

    // chooseFile never returns an existing file, so an earlier backup with the same name is kept
    // and a numbered name is used.
    const auto file = BackupFile::chooseFile (BackupFile::folderFor (base, connection.getFamilyName()), name, extension);

    if (const auto written = AtomicFile::write (file, data.getData(), data.getSize()); written.failed())
        return fail (written.getErrorMessage());

    Outcome outcome;
    outcome.status = Outcome::Status::written;
    outcome.file = file;
    return outcome;
}

Backups::Outcome Backups::createBackupFile (const juce::String& name)
{
    return write (name, BackupFile::extension, [this] (juce::MemoryBlock& data)
    {
        // The timestamp is taken here, after the name was asked for, so it is the time the bytes
        // were built.
        const auto text = BackupFile::makeDocument (connection, juce::Time::getCurrentTime())->toString();
        data.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return juce::Result::ok();
    });
}

Backups::Outcome Backups::createBinaryCabBackup (const juce::String& name)
{
    const auto* model = connection.getModelRecord();
    // write refuses first when there is no model, so this 0 never reaches the builder.
    const int product = model != nullptr ? model->productId : 0;

    return write (name, BackupFile::binaryExtension, [this, product] (juce::MemoryBlock& data)
    {
        // The builders hold the engine by reference and are used only inside this
        // makeBinaryCabBackup call.
        auto& engine = connection.getCoefficientEngine();
        BackupFile::FilterBuilders builders;
        builders.cabinetBlock = [&engine] (int cabinet, int microphone, bool offAxis)
        {
            return engine.selectCabMicCoefficients (cabinet, microphone, offAxis);
        };
        builders.roomBlock = [&engine] (int roomType) { return engine.computeRoomCoefficients (roomType); };

        return BackupFile::makeBinaryCabBackup (product, connection.getPatchList(), builders, data);
    });
}

bool Backups::exportCabPatchesToFiles()
{
    // Without a saver, the failure is reported like a write failure and no slot is tried.
    if (! cabPatchSaver)
    {
        fail ("cabinet patch files cannot be written");
        return false;
    }

    bool allWritten = true;
    const int slots = connection.getPatchList().getSlotCount();

    for (int index = 0; index < slots; ++index)
    {
        // Slot ids 1 to 85 become ids 0 to 84, the layout of the cabinet list.
        const auto patch = connection.getPatchList().getPatch (index);
        // Each slot's values from id 1 on are copied into a list of the cabinet list's size; any
        // values past that size are dropped.
        ParameterList values (AmpConnection::cabinetListSize);
        const auto shifted = patch.getValues (1);
        values.setValues (0, shifted.data(), juce::jmin ((int) shifted.size(), AmpConnection::cabinetListSize), false);

        if (! cabPatchSaver (values, true, connection.getPatchList().getName (index)))
        {
            // A slot that fails is only logged, and the loop goes on to the next slot.
            logBackup ("Slot " + juce::String (index + 1) + " not exported");
            allWritten = false;
        }
    }

    return allWritten;
}

bool Backups::refuseTooLarge (const juce::File& file)
{
    // Larger than the reader takes: nothing of it was read, so it is not
    // called invalid, only too large.
    if (file.getSize() <= PatchFileRoute::largestFileBytes)
        return false;

    warn (TRANS (UiStrings::cantOpenFile), TRANS (UiStrings::fileTooLarge));
    return true;
}

void Backups::readBackupInfo (const juce::File& file)
{
    if (refuseTooLarge (file))
        return;

    const auto root = BackupFile::read (file);
    // An unreadable file and a malformed one get the same invalid-backup box.
    if (root == nullptr)
    {
        showInvalidBackup();
        return;
    }

    // The box's title is the file name without its extension.
    if (dialogs.showInformation)
        dialogs.showInformation (file.getFileNameWithoutExtension(), BackupFile::describe (*root));
}

bool Backups::restoreBackup (const juce::File& file)
{
    const auto* model = connection.getModelRecord();

    if (model == nullptr)
    {
        warn (TRANS (UiStrings::noDeviceConnected), TRANS (UiStrings::backupNeedsDevice));
        return false;
    }

    // The held check comes first and short-circuits, so a busy device gets its own message and the
    // file's size is not even looked at.
    if (connection.refusedWhileHeld (file.getFileName()) || refuseTooLarge (file))
        return false;

    const auto root = BackupFile::read (file);

    // A backup from another generation or family is reported exactly like an unreadable one.
    if (root == nullptr || ! BackupFile::matches (*root, connection.getAmpGeneration(), connection.getFamilyName()))
    {
        showInvalidBackup();
        return false;
    }

    // The patch-writing worker sends amplifier patches; a cabinet slot must
    // never receive one.
    if (ProductRules::hasCabinetPatches (model->productId))
    {
        warn (TRANS (UiStrings::loadBackup), TRANS (UiStrings::cabinetBackupNotLoadable));
        return false;
    }

    // The link is watched before the modal question so that a loss during the question can be seen
    // afterwards.
    const auto device = connection.watchLink();
    // With no confirm callback, a restore never goes ahead.
    if (! dialogs.confirm || ! dialogs.confirm (TRANS (UiStrings::loadBackup), TRANS (UiStrings::overwriteAllPatchesWarning)))
        return false;

    // The device may have gone while the question was open, and the same
    // model may be back since: the backup is for the device that was asked
    // about, never for one plugged in later.
    if (device.lost() || connection.getModelRecord() != model)
    {
        warn (TRANS (UiStrings::noDeviceConnected), TRANS (UiStrings::backupNeedsDevice));
        return false;
    }

    logBackup ("Loading " + file.getFullPathName() + " (" + juce::String (root->getNumChildElements()) + " patches)");
    connection.startExportLoader (*root);
    return true;
}
