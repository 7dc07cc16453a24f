#include "device/ExportLoader.h"

#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"
#include "device/AmpConnection.h"
#include "device/DeviceMessages.h"
#include "device/ProductRules.h"

static_assert (BackupEntries::valueCount == DeviceMessageConstants::patchValueCount + 1,
               "a backup entry holds id 0 and the values sent");

ExportLoader::ExportLoader (AmpConnection& connectionToUse, const juce::XmlElement& patchesToWrite)
    : WendlebryThreadWithProgress (TRANS (UiStrings::loadingBackup), true, {}),
      connection (connectionToUse),
      model (connectionToUse.getModelRecord()),
      entries (BackupEntries::read (patchesToWrite, model != nullptr ? model->patchCount : 0))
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
    writeLog (TRANS (UiStrings::loadingBackup).toUpperCase(),
              "Stopped at patch " + juce::String (index) + " of " + juce::String (total)
                  + (slot > 0 ? " (slot " + juce::String (slot) + ")" : juce::String())
                  + ": " + reason + "; " + juce::String (written.load()) + " written");
}

void ExportLoader::run()
{
    const int total = entries.total();
    const int patchCount = model != nullptr ? model->patchCount : 0;
    int index = 0;

    // Cabinet slots hold cabinet values; the amplifier-form write would
    // store garbage in them.
    if (model != nullptr && ProductRules::hasCabinetPatches (model->productId))
    {
        logStop (0, total, 0, "this device stores cabinet patches, which this job does not write");
        return;
    }

    // Slot 0, slots the device does not have, values that are not bytes and
    // entries with too few or too many values are never written: the slot
    // keeps what it holds.
    for (const auto& entry : entries.skipped)
    {
        writeLog (TRANS (UiStrings::loadingBackup).toUpperCase(),
                  "Skipped patch \"" + entry.name + "\": " + BackupEntries::explain (entry, patchCount));
        ++skipped;
    }

    auto stopReason = [this]
    {
        return threadShouldExit() ? juce::String ("asked to stop") : juce::String ("device disconnected");
    };

    const auto handled = [this] { return written.load() + skipped.load(); };
    if (total > 0)
        setProgress ((double) handled() / total);

    for (const auto& entry : entries.restorable)
    {
        index = entry.position;

        if (threadShouldExit() || ! stillConnected())
        {
            logStop (index, total, 0, stopReason());
            return;
        }

        const int slot = entry.slot;
        connection.renamePatch (slot, entry.name);

        if (! waitUnlessStopping (renameGapMs) || ! stillConnected())
        {
            logStop (index, total, slot, stopReason() + " after the name, before the values");
            return;
        }

        if (auto* sender = connection.getMessageSender())
            sendPatchData (*sender, slot, entry.values.data() + 1);   // ids 1 to 43

        // A failed write disconnects the link: this slot may hold a part.
        if (! stillConnected())
        {
            logStop (index, total, slot, "device disconnected while its values were sent");
            return;
        }

        ++written;
        setProgress ((double) handled() / total);

        if (! waitUnlessStopping (slotGapMs))
        {
            logStop (index, total, slot, stopReason() + " after the values");
            return;
        }
    }

    if (! stillConnected())
    {
        logStop (total, total, 0, stopReason() + " after the last patch");
        return;
    }

    if (! connection.isLocalPatchActive())
        connection.selectPatch (connection.getCurrentSlot());

    finished = true;
}
