#pragma once

#include "device/files/BackupFile.h"

#include <juce_core/juce_core.h>

#include <functional>

class AmpConnection;
class ParameterList;

// Backups of every patch slot of the connected device: written as one XML
// file into the "Backups" folder under the user's folder, shown, and written
// back into the device through the connection's patch-writing worker.
//
// The dialogs come from the floor above (the application fills them at
// start-up, tests answer them); with none set, no name is given, nothing is
// confirmed and messages go to the log only. Message thread.
class Backups
{
public:
    struct Dialogs
    {
        // Asks the user to name the backup; cancelled gives an empty text.
        std::function<juce::String()> askName;

        // A box with one OK button, with the information or the warning icon.
        std::function<void (const juce::String& title, const juce::String& message)> showInformation;
        std::function<void (const juce::String& title, const juce::String& message)> showWarning;

        // A warning box with OK and Cancel; true for OK.
        std::function<bool (const juce::String& title, const juce::String& message)> confirm;
    };

    // What a write came to. failed: the user has been told, and error says why.
    struct Outcome
    {
        enum class Status { written, cancelled, failed };

        Status status = Status::cancelled;
        juce::File file;        // the file written
        juce::String error;

        bool wasWritten() const noexcept { return status == Status::written; }
    };

    // base: the folder that holds "Backups" (the program's folder in the
    // user's documents).
    Backups (AmpConnection& connection, const juce::File& base, Dialogs dialogs);

    const juce::File& getBaseFolder() const noexcept { return base; }

    // The cabinet patch writer (values in the cabinet list's layout, export
    // mode, name); true when the file was written.
    using CabPatchSaver = std::function<bool (const ParameterList& values, bool exportMode, const juce::String& name)>;
    void setCabPatchSaver (CabPatchSaver saver) { cabPatchSaver = std::move (saver); }

    juce::String askBackupName();

    // Writes the XML backup of every slot. An empty name asks for one first;
    // no answer writes nothing (cancelled). Without an identified model, or
    // when the file cannot be written, the user is told and the result is
    // failed.
    Outcome createBackupFile (const juce::String& name);

    // Writes the binary cabinet backup (".bin") of every slot, with the same
    // name rule; the filter data comes from the coefficient engine and the
    // record sizes from the product's traits (BackupFile). Without a model
    // the user is told and the result is failed.
    Outcome createBinaryCabBackup (const juce::String& name);

    // Writes every slot, slot 1 first, as a cabinet patch file in export
    // mode (the firmware-upgrade folder of the day). True when every slot was
    // written; a slot that fails does not stop the others.
    bool exportCabPatchesToFiles();

    // Shows what the backup file holds; a file that is not a readable backup
    // shows the invalid-backup box.
    void readBackupInfo (const juce::File& file);

    // Checks the backup against the connected device and, once the user has
    // confirmed, hands it to the connection's patch-writing worker. Returns
    // true when it was handed over; every refusal is shown to the user. While
    // an operation holds the device nothing is read or asked: the user is
    // told the device is busy (AmpConnection::refusedWhileHeld).
    bool restoreBackup (const juce::File& file);

private:
    Outcome fail (const juce::String& reason);
    Outcome write (const juce::String& name, const juce::String& extension,
                   const std::function<juce::Result (juce::MemoryBlock&)>& build);
    void showInvalidBackup();
    bool refuseTooLarge (const juce::File& file);   // true when refused, and the user told
    void warn (const juce::String& title, const juce::String& message);

    AmpConnection& connection;
    const juce::File base;
    const Dialogs dialogs;
    CabPatchSaver cabPatchSaver;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Backups)
};
