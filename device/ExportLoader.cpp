#include "device/ExportLoader.h"

#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"
#include "device/AmpConnection.h"
#include "device/DeviceMessages.h"
#include "device/ProductRules.h"

static_assert (ParameterList::stringEntries == DeviceMessageConstants::patchValueCount + 1,
               "a patch text holds id 0 and the values sent");

ExportLoader::ExportLoader (AmpConnection& connectionToUse, const juce::XmlElement& patchesToWrite)
    : WendlebryThreadWithProgress (TRANS (UiStrings::loadingBackup), true, {}),
      connection (connectionToUse),
      patches (patchesToWrite),
      model (connectionToUse.getModelRecord())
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
    const int total = patches.getNumChildElements();
    const int patchCount = model != nullptr ? model->patchCount : 0;
    int index = 0;

    // Cabinet slots hold cabinet values; the amplifier-form write would
    // store garbage in them.
    if (model != nullptr && ProductRules::hasCabinetPatches (model->productId))
    {
        logStop (0, total, 0, "this device stores cabinet patches, which this job does not write");
        return;
    }

    auto stopReason = [this]
    {
        return threadShouldExit() ? juce::String ("asked to stop") : juce::String ("device disconnected");
    };

    for (auto* element : patches.getChildIterator())
    {
        ++index;

        if (threadShouldExit() || ! stillConnected())
        {
            logStop (index, total, 0, stopReason());
            return;
        }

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
            writeLog (TRANS (UiStrings::loadingBackup).toUpperCase(),
                      "Skipped patch \"" + name + "\": "
                          + (! slotRead || patchCount < 1
                                 ? "slot \"" + slotText + "\" is not a whole number between 1 and " + juce::String (patchCount)
                                 : juce::String ("its values are not whole numbers between 0 and 255")));
            ++skipped;
            setProgress ((double) index / total);
            continue;
        }

        const int slot = *slotRead;
        const auto& values = *valuesRead;

        connection.renamePatch (slot, name);

        if (! waitUnlessStopping (renameGapMs) || ! stillConnected())
        {
            logStop (index, total, slot, stopReason() + " after the name, before the values");
            return;
        }

        if (auto* sender = connection.getMessageSender())
            sendPatchData (*sender, slot, values.data() + 1);   // ids 1 to 43

        // A failed write disconnects the link: this slot may hold a part.
        if (! stillConnected())
        {
            logStop (index, total, slot, "device disconnected while its values were sent");
            return;
        }

        ++written;
        setProgress ((double) index / total);

        if (! waitUnlessStopping (slotGapMs))
        {
            logStop (index, total, slot, stopReason() + " after the values");
            return;
        }
    }

    if (! stillConnected())
    {
        logStop (index, total, 0, stopReason() + " after the last patch");
        return;
    }

    if (! connection.isLocalPatchActive())
        connection.selectPatch (connection.getCurrentSlot());

    finished = true;
}
