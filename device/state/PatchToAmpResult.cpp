/*
 * Turns the user's answer from the save-to-slot dialog into a store on the connected device.
 * `handle` picks the slot through `targetSlot`. On products whose traits ask for it, `handle`
 * first compares the current sound's voice with that slot. A mismatch hands the decision to the
 * caller's warning callback and defers the store; otherwise `store` runs at once. `store` checks
 * the slot and the name's byte length, then sends the name and then the values, watching the link
 * throughout so that a loss midway is reported with what reached the slot.
 */
#include "device/state/PatchToAmpResult.h"
#include "base/Capitals.h"
#include "device/state/AmpValues.h"
#include "device/state/ProductRules.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "device/state/OperationReports.h"

namespace
{
constexpr int voiceId = AmpValue::voice.id;

juce::String voiceName (int voice)
{
    // Takes a voice value counting from 0, so callers holding a slot number pass slot - 1: slot 3
    // names voice value 2.
    return TRANS (DeviceTable::getVoiceName (voice));
}
} // namespace

bool PatchToAmpResult::slotIsFixed (int productId) noexcept
{
    return ProductRules::traits (productId).slotsFollowVoices;
}

bool PatchToAmpResult::checksVoice (int productId) noexcept
{
    return ProductRules::traits (productId).checksVoiceBeforeStore;
}

int PatchToAmpResult::targetSlot (const AmpConnection& connection, const Answer& answer)
{
    const auto* model = connection.getModelRecord();
    // Without an identified model the chooser's value is used.
    const bool proposed = model != nullptr && ProductRules::traits (model->productId).storesIntoProposedSlot;
    return proposed ? answer.proposedSlot : answer.chosenSlot;
}

juce::String PatchToAmpResult::fixedSlotMessage (int slot)
{
    return TRANS (UiStrings::thisPatchHas) + voiceName (slot - 1) + TRANS (UiStrings::voiceSelected) + " "
         + TRANS (UiStrings::needsStoredInSlot) + juce::String (slot) + ".";
}

juce::String PatchToAmpResult::voiceWarningMessage (int targetSlot, int voiceValue)
{
    return TRANS (UiStrings::thisSlotCanOnlyStore) + inCapitals (voiceName (targetSlot - 1))
         + TRANS (UiStrings::incorrectVoiceSlot) + "\n*************************"
         + TRANS (UiStrings::wantToSavePatch) + inCapitals (voiceName (voiceValue))
         + TRANS (UiStrings::correctVoiceSlot) + "\n*************************";
}

void PatchToAmpResult::handle (AmpConnection& connection, const Answer& answer, const VoiceWarning& showWarning)
{
    // Any other result, such as a cancel, stores nothing and shows no warning.
    if (answer.result != 1)
        return;

    const int slot = targetSlot (connection, answer);

    // Only the current sound's voice is read from the patch parameters, so a store from a file
    // skips the check.
    if (checksVoice (connection.getProductId()) && ! answer.fromFile)
    {
        const int voice = connection.getPatchParams().getValue (voiceId);

        // A voice value v belongs in slot v + 1. With voice value 2 the sound belongs in slot 3,
        // so a target of 4 raises the warning.
        if (slot != voice + 1)
        {
            // The answer comes later; the name is captured as it is now,
            // and so is the device: an answer given after it went stores
            // nothing, in it or in a device plugged in since.
            if (showWarning)
                showWarning (TRANS (UiStrings::savingPatchWrongSlot),
                             voiceWarningMessage (slot, voice),
                             [&connection, name = answer.name, voiceSlot = voice + 1,
                              device = connection.watchLink(), model = connection.getModelRecord()]
                             {
                                 // The model pointer captured at question time must still be the
                                 // connection's, so a different device now on the same connection
                                 // is also refused.
                                 if (device.lost() || connection.getModelRecord() != model)
                                 {
                                     writeLog (TRANS (UiStrings::patchSaver),
                                               "Not saved: the device went while it was asked about \"" + name + "\"");
                                     return;
                                 }
                                 // Stores into the voice's own slot, not the one the dialog
                                 // showed. `fromFile` is false because only the current sound
                                 // reaches this branch, and `blankBeforeName` adds a space before
                                 // the quoted name in the log line.
                                 store (connection, voiceSlot, name, false, true);
                             });
            // When no warning callback is given, nothing is stored on a mismatch.
            return;
        }
    }

    // Reached when no check applies or the slot already fits the voice.
    store (connection, slot, answer.name, answer.fromFile, false);
}

PatchToAmpResult::Stored PatchToAmpResult::store (AmpConnection& connection, int slot, const juce::String& name,
                                                  bool fromFile, bool blankBeforeName)
{
    // The slot may come from a voice value of the device or of a file.
    if (! connection.isModelSlot (slot))
    {
        writeLog (inCapitals (TRANS (UiStrings::patchSaver)),
                  "Not saved: \"" + name + "\" names slot " + juce::String (slot) + ", which the device does not have");
        return Stored::refused;
    }

    // The device would refuse the name and keep the slot's old one: rather
    // than store the values under it and close as if saved, nothing is sent
    // and the user is told.
    if ((int) name.getNumBytesAsUTF8() > AmpConnection::maxPatchNameBytes)
    {
        writeLog (inCapitals (TRANS (UiStrings::patchSaver)),
                  "Not saved: \"" + name + "\" is longer than the device keeps");
        connection.tellIncomplete (TRANS (UiStrings::patchNameTooLong), TRANS (UiStrings::patchNameNotSavedText));
        return Stored::nameTooLong;
    }

    writeLog (inCapitals (TRANS (UiStrings::patchSaver)),
              TRANS (UiStrings::saving) + (blankBeforeName ? " \"" : "\"") + name + "\""
                  + TRANS (UiStrings::inSlot) + juce::String (slot));

    // The watch is taken before anything is sent, so a link lost during the rename is seen too.
    const auto watch = connection.watchLink();
    const bool renamed = connection.renamePatch (slot, name);
    // Counts the name as sent only if the rename succeeded and the link survived it; this chooses
    // which incomplete report and which `Stored` value follow.
    const bool nameSent = renamed && watch.held();

    if (watch.held())
    {
        // Cabinet-simulator stores take a slot index from 0, the others the slot number from 1.
        if (connection.isCabSimFamily())
            connection.storeCabPatch (slot - 1);
        else
            connection.writeSlotValues (slot, fromFile);
    }

    // Also catches a loss during the value write, so a cut after the name gives `cutAfterName`.
    if (watch.lost())
    {
        connection.tellIncomplete (OperationReports::patchNotSavedTitle(),
                                   OperationReports::patchNotSaved (slot, name, nameSent));
        return nameSent ? Stored::cutAfterName : Stored::cutBeforeName;
    }

    // A file store leaves the device's current slot and selection as they were.
    if (! fromFile)
    {
        connection.setCurrentSlot (slot);
        connection.selectPatch (slot);
    }

    return Stored::saved;
}
