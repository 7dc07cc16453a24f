/*
 * Runs the backup actions the user asks for on one connection: writing a backup of all patch
 * slots, showing a file's summary, and restoring a file onto the device. Each action checks the
 * connected model first, calls the BackupFile functions for the document and file work, and
 * reports through the optional dialog callbacks. warn logs every message even when no warning
 * dialog is set. A restore ends by handing the parsed document to the connection's export loader,
 * which writes the slots.
 */
#include "device/Backups.h"

#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"
#include "device/AmpConnection.h"
#include "device/BackupFile.h"
#include "device/ProductRules.h"

namespace
{
void logBackup (const juce::String& message)
{
    // The log category is the translated backups label in capitals.
    writeLog (TRANS (UiStrings::backups).toUpperCase(), message);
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
    // With no naming dialog the name is empty, which createBackupFile treats as cancelled.
    return dialogs.askName ? dialogs.askName() : juce::String();
}

void Backups::warn (const juce::String& title, const juce::String& message)
{
    logBackup (title + ": " + message);

    if (dialogs.showWarning)
        dialogs.showWarning (title, message);
}

Backups::Outcome Backups::fail (const juce::String& reason)
{
    warn (TRANS (UiStrings::backupNotWritten), TRANS (UiStrings::backupWriteFailed) + reason);

    // The reason goes both into the warning text and into the outcome's error, so a caller can
    // show or test it.
    Outcome outcome;
    outcome.status = Outcome::Status::failed;
    outcome.error = reason;
    return outcome;
}

void Backups::showInvalidBackup()
{
    warn (TRANS (UiStrings::invalidBackup), TRANS (UiStrings::backupNotValidFor) + connection.getModelName());
}

Backups::Outcome Backups::createBackupFile (const juce::String& nameGiven)
{
    // Without a model the file would carry no generation and no family, and
    // no device could ever take it back.
    if (connection.getModelRecord() == nullptr)
        return fail (TRANS (UiStrings::backupNeedsDevice));

    // A name passed in skips the dialog; an empty name from either source returns the default
    // Outcome without touching the disk.
    const auto name = nameGiven.isNotEmpty() ? nameGiven : askBackupName();
    if (name.isEmpty())
        return {};

    const auto document = BackupFile::makeDocument (connection, juce::Time::getCurrentTime());
    const auto text = document->toString();
    const auto file = BackupFile::chooseFile (BackupFile::folderFor (base, connection.getFamilyName()), name,
                                              BackupFile::extension);

    // The document text is written as its UTF-8 bytes; on failure the outcome carries the message
    // naming the step that failed.
    if (const auto written = BackupFile::writeAtomically (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
        written.failed())
        return fail (written.getErrorMessage());

    Outcome outcome;
    outcome.status = Outcome::Status::written;
    outcome.file = file;
    return outcome;
}

void Backups::readBackupInfo (const juce::File& file)
{
    const auto root = BackupFile::read (file);
    if (root == nullptr)
    {
        showInvalidBackup();
        return;
    }

    // A readable file is described even when it was made by another generation or family.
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

    const auto root = BackupFile::read (file);

    // A file that is missing, cut off, not XML, or from another generation or family gets the same
    // warning.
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

    // Without a confirm callback the restore is refused rather than carried out unasked.
    if (! dialogs.confirm || ! dialogs.confirm (TRANS (UiStrings::loadBackup), TRANS (UiStrings::overwriteAllPatchesWarning)))
        return false;

    // The device may have gone while the question was open.
    if (connection.getModelRecord() != model)
    {
        warn (TRANS (UiStrings::noDeviceConnected), TRANS (UiStrings::backupNeedsDevice));
        return false;
    }

    logBackup ("Loading " + file.getFullPathName() + " (" + juce::String (root->getNumChildElements()) + " patches)");
    // True only means the loader was started; the slot writes happen in its job.
    connection.startExportLoader (*root);
    return true;
}
