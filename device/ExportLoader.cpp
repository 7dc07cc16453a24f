/*
 * A background job that restores backup patches into the connected device's slots. run first
 * checks every child of the backup element and keeps only those whose slot number and values parse
 * strictly, recording the rest as skipped. Then, for each kept entry, it renames the slot, waits,
 * sends the values and waits again, checking after each step that the job was not cancelled and
 * that the link and model are unchanged. An early end fills the summary with the slots written,
 * the slot left half-written and the slots never reached, and threadComplete reports the summary
 * through the connection when it needs telling.
 */
#include "device/ExportLoader.h"

#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"
#include "device/AmpConnection.h"
#include "device/DeviceMessages.h"
#include "device/ProductRules.h"

// Index 0 of a parsed value array holds id 0 and is not sent, so the array is one longer than the
// values sent.
static_assert (ParameterList::stringEntries == DeviceMessageConstants::patchValueCount + 1,
               "a patch text holds id 0 and the values sent");

// The model is taken now, so a later disconnect or a different device shows up as a changed
// record.
ExportLoader::ExportLoader (AmpConnection& connectionToUse, const juce::XmlElement& patchesToWrite)
    : WendlebryThreadWithProgress (TRANS (UiStrings::loadingBackup), true, {}),
      connection (connectionToUse),
      patches (patchesToWrite),
      model (connectionToUse.getModelRecord()),
      linkWatch (connectionToUse.watchLink())
{
    setProgress (0.0);
}

ExportLoader::~ExportLoader()
{
    // Stops the worker before the members that run() reads are destroyed.
    stopJob();
}

bool ExportLoader::stillConnected() const
{
    // False when there was no model at the start, so such a job never writes.
    return model != nullptr && connection.getModelRecord() == model;
}

void ExportLoader::logStop (int index, int total, int slot, const juce::String& reason) const
{
    // For example "Stopped at patch 3 of 10 (slot 5): device disconnected; 2 written"; the slot
    // part is left out when slot is 0.
    writeLog (TRANS (UiStrings::loadingBackup).toUpperCase(),
              "Stopped at patch " + juce::String (index) + " of " + juce::String (total)
                  + (slot > 0 ? " (slot " + juce::String (slot) + ")" : juce::String())
                  + ": " + reason + "; " + juce::String (written.load()) + " written");
}

void ExportLoader::run()
{
    using End = OperationReports::RestoreSummary::End;
    using Reason = OperationReports::SkipReason;

    const int total = patches.getNumChildElements();
    // No model gives 0 slots, so every element below is skipped as a bad slot.
    const int patchCount = model != nullptr ? model->patchCount : 0;

    // Cabinet slots hold cabinet values; the amplifier-form write would
    // store garbage in them.
    if (model != nullptr && ProductRules::hasCabinetPatches (model->productId))
    {
        logStop (0, total, 0, "this device stores cabinet patches, which this job does not write");
        return;
    }

    // Every entry is judged before anything is sent, so that the summary
    // names the skipped entries and the slots never reached alike.
    struct Entry
    {
        int index = 0;
        int slot = 0;
        juce::String name;
        std::array<unsigned char, ParameterList::stringEntries> values {};
    };
    std::vector<Entry> entries;
    int index = 0;

    for (auto* element : patches.getChildIterator())
    {
        // index counts every element from 1, skipped ones included, for the log and the progress.
        ++index;
        const auto name = element->getStringAttribute ("patchName");
        const auto slotText = element->getStringAttribute ("patchNumber");

        // Read strictly: "1e3" is not slot 1, nor is 300 the byte 44. Parsed
        // into plain bytes: a ParameterList made here would post change
        // messages that the message thread could still be delivering while
        // this thread frees the list.
        const auto slotRead = ParameterList::plainInteger (slotText, 1, juce::jmax (1, patchCount));
        const auto valuesRead = ParameterList::strictValuesFromString (element->getStringAttribute ("patchData"));

        if (! slotRead || patchCount < 1 || ! valuesRead)
        {
            // Slot 0, slots the device does not have and values that are not
            // bytes are not written.
            const bool badSlot = ! slotRead || patchCount < 1;
            writeLog (TRANS (UiStrings::loadingBackup).toUpperCase(),
                      "Skipped patch \"" + name + "\": "
                          + (badSlot ? "slot \"" + slotText + "\" is not a whole number between 1 and " + juce::String (patchCount)
                                     : juce::String ("its values are not whole numbers between 0 and 255")));
            OperationReports::SkippedEntry skip;
            // A bad slot is recorded as slot 0, with its text as found.
            skip.slot = badSlot ? 0 : *slotRead;
            skip.slotText = slotText;
            skip.name = name;
            skip.reason = badSlot ? Reason::badSlot : Reason::badValues;
            summary.skipped.push_back (skip);
            ++skipped;
            continue;
        }

        entries.push_back ({ index, *slotRead, name, *valuesRead });
    }

    auto linkHeld = [this] { return linkWatch.held() && stillConnected(); };
    auto stopReason = [this]
    {
        return threadShouldExit() ? juce::String ("asked to stop") : juce::String ("device disconnected");
    };

    // The slots after the one the job ended at were never sent.
    auto endAt = [this, &entries] (size_t next, End end, int incompleteSlot)
    {
        // incompleteSlot is 0 when no slot was left half-written.
        summary.end = end;
        summary.incomplete = incompleteSlot;
        for (size_t k = next; k < entries.size(); ++k)
            summary.notReached.push_back (entries[k].slot);
    };

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];

        // Stopping before the rename leaves this slot untouched, so it counts as not reached
        // (endAt from i).
        if (threadShouldExit() || ! linkHeld())
        {
            logStop (entry.index, total, 0, stopReason());
            endAt (i, threadShouldExit() ? End::stopped : End::linkLost, 0);
            return;
        }

        connection.renamePatch (entry.slot, entry.name);

        // The name is already sent but not the values, so this slot is marked incomplete and the
        // unreached slots start after it.
        if (! waitUnlessStopping (renameGapMs) || ! linkHeld())
        {
            logStop (entry.index, total, entry.slot, stopReason() + " after the name, before the values");
            endAt (i + 1, threadShouldExit() ? End::stopped : End::linkLost, entry.slot);
            return;
        }

        if (auto* sender = connection.getMessageSender())
            sendPatchData (*sender, entry.slot, entry.values.data() + 1);   // ids 1 to 43

        // A failed write disconnects the link: this slot may hold a part.
        if (! linkHeld())
        {
            logStop (entry.index, total, entry.slot, "device disconnected while its values were sent");
            endAt (i + 1, End::linkLost, entry.slot);
            return;
        }

        ++written;
        summary.written.push_back (entry.slot);
        // Progress uses the element index, so skipped elements advance it too: entry 3 of 4
        // elements gives 0.75.
        setProgress ((double) entry.index / total);

        if (! waitUnlessStopping (slotGapMs))
        {
            logStop (entry.index, total, entry.slot, stopReason() + " after the values");
            // The values are already sent, so no slot is incomplete.
            endAt (i + 1, End::stopped, 0);
            return;
        }
    }

    if (! linkHeld())
    {
        // Ends without setting finished and without recording an end in the summary.
        logStop (index, total, 0, stopReason() + " after the last patch");
        return;
    }

    if (! connection.isLocalPatchActive())
        connection.selectPatch (connection.getCurrentSlot());

    // finished is set only on this path, after every entry was handled and the link still held.
    finished = true;
}

void ExportLoader::threadComplete (bool)
{
    // Nothing is shown when the summary reports nothing that needs telling.
    if (summary.needsTelling())
        connection.tellIncomplete (OperationReports::restoreTitle(), OperationReports::restoreText (summary));
}
