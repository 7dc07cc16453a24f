#include "device/files/ExportLoader.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/link/DeviceMessages.h"
#include "device/state/ProductRules.h"

static_assert (BackupEntries::valueCount == DeviceMessageConstants::patchValueCount + 1,
               "a backup entry holds id 0 and the values sent");
static_assert (BackupEntries::nameBytes == AmpConnection::maxPatchNameBytes,
               "a backup entry's name is fitted to the name the connection sends");

ExportLoader::ExportLoader (AmpConnection& connectionToUse, const juce::XmlElement& patchesToWrite)
    : WendlebryThreadWithProgress (TRANS (UiStrings::loadingBackup), false, {}),
      connection (connectionToUse),
      model (connectionToUse.getModelRecord()),
      entries (BackupEntries::read (patchesToWrite, model != nullptr ? model->patchCount : 0)),
      writes (BackupEntries::lastForEachSlot (entries.restorable)),
      linkWatch (connectionToUse.watchLink())
{
    setProgress (0.0);
}

ExportLoader::~ExportLoader()
{
    stopJob();
}

bool ExportLoader::stillConnected() const
{
    return model != nullptr && connection.getModelRecord() == model;
}

void ExportLoader::logStop (int index, int total, int slot, const juce::String& reason) const
{
    writeLog (inCapitals (TRANS (UiStrings::loadingBackup)),
              "Stopped at patch " + juce::String (index) + " of " + juce::String (total)
                  + (slot > 0 ? " (slot " + juce::String (slot) + ")" : juce::String())
                  + ": " + reason + "; " + juce::String ((int) summary.written.size()) + " written");
}

namespace
{
juce::String loaderSlotCount (int count)
{
    return juce::String (count) + (count == 1 ? " slot" : " slots");
}
} // namespace

void ExportLoader::run()
{
    using End = OperationReports::RestoreSummary::End;

    const int total = entries.total();
    const int patchCount = model != nullptr ? model->patchCount : 0;

    // Cabinet slots hold cabinet values; the amplifier-form write would
    // store garbage in them.
    if (model != nullptr && ProductRules::hasCabinetPatches (model->productId))
    {
        logStop (0, total, 0, "this device stores cabinet patches, which this job does not write");
        return;
    }

    // Slot 0, slots the device does not have, values that are not bytes and
    // entries with too few or too many values are never written: the slot
    // keeps what it holds, and the summary names them.
    for (const auto& entry : entries.skipped)
    {
        writeLog (inCapitals (TRANS (UiStrings::loadingBackup)),
                  "Skipped patch \"" + entry.name + "\": " + BackupEntries::explain (entry, patchCount));
        summary.skipped.push_back (entry);
    }

    auto linkHeld = [this] { return linkWatch.held() && stillConnected(); };
    auto stopReason = [this]
    {
        return threadShouldExit() ? juce::String ("asked to stop") : juce::String ("device disconnected");
    };

    // An entry that a later one of the same slot replaces is not written: the
    // slot ends with the later one all the same.
    if (const auto replaced = (int) (entries.restorable.size() - writes.size()); replaced > 0)
        writeLog (TRANS (UiStrings::loadingBackup),
                  "Writing " + loaderSlotCount ((int) writes.size()) + " from " + juce::String (total) + " entries; "
                      + juce::String (replaced) + " of them not written, as a later entry for the same slot replaces each");

    // The slots after the one the job ended at were never sent.
    auto endAt = [this] (size_t next, End end, int incompleteSlot)
    {
        summary.end = end;
        summary.incomplete = incompleteSlot;
        for (size_t k = next; k < writes.size(); ++k)
            summary.notReached.push_back (writes[k].slot);
    };

    for (size_t i = 0; i < writes.size(); ++i)
    {
        const auto& entry = writes[i];

        if (threadShouldExit() || ! linkHeld())
        {
            logStop (entry.position, total, 0, stopReason());
            endAt (i, threadShouldExit() ? End::stopped : End::linkLost, 0);
            return;
        }

        if (entry.nameShortened)
            writeLog (inCapitals (TRANS (UiStrings::loadingBackup)),
                      "Name of patch " + juce::String (entry.position) + " (slot " + juce::String (entry.slot)
                          + ") shortened to fit the device: \"" + entry.name + "\"");

        connection.renamePatch (entry.slot, entry.name);

        // Once its name has gone, a slot's values follow, whoever asks the job
        // to stop meanwhile (a cancel, the program closing): a stop takes
        // effect between slots, never inside one. Only a lost link can leave
        // a slot with its new name and its old values.
        juce::Thread::sleep (renameGapMs);

        if (! linkHeld())
        {
            logStop (entry.position, total, entry.slot, "device disconnected after the name, before the values");
            endAt (i + 1, End::linkLost, entry.slot);
            return;
        }

        if (auto* sender = connection.getMessageSender())
            sendPatchData (*sender, entry.slot, entry.values.data() + 1);   // ids 1 to 43

        // A failed write disconnects the link: this slot may hold a part.
        if (! linkHeld())
        {
            logStop (entry.position, total, entry.slot, "device disconnected while its values were sent");
            endAt (i + 1, End::linkLost, entry.slot);
            return;
        }

        summary.written.push_back (entry.slot);
        setProgress ((double) summary.written.size() / (double) writes.size());

        if (! waitUnlessStopping (slotGapMs))
        {
            logStop (entry.position, total, entry.slot, stopReason() + " after the values");
            endAt (i + 1, End::stopped, 0);
            return;
        }
    }

    if (! linkHeld())
    {
        logStop (total, total, 0, stopReason() + " after the last patch");
        return;
    }

    if (! connection.isLocalPatchActive())
        connection.selectPatch (connection.getCurrentSlot());

    writeLog (TRANS (UiStrings::loadingBackup),
              "Finished: " + loaderSlotCount ((int) summary.written.size()) + " written");
    finished = true;
}

OperationReports::RestoreSummary ExportLoader::stopWriting()
{
    stopJob();
    return summary;
}

void ExportLoader::threadComplete (bool)
{
    if (summary.needsTelling())
        connection.tellIncomplete (OperationReports::restoreTitle(), OperationReports::restoreText (summary));
}
