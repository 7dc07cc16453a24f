/*
 * Implements the cabinet save window's decisions as static functions: picking the starting slot,
 * reading each channel's cabinet, microphone and axis values from a slot, renaming a slot under a
 * byte limit, and storing the current cabinet settings in a slot. answerOverwrite joins store, the
 * caller's report callback and selectStoredSlot in that order. It checks for a model record before
 * storing and again before selecting. Besides a log category the functions keep no state;
 * everything goes through the AmpConnection passed in.
 */
#include "cabsim/CabSaveFlow.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/CabinetValues.h"
#include "device/state/AmpConnection.h"
#include "device/state/OperationReports.h"

namespace
{
const juce::String logCategory { "Patch Saver" };

// A slot's list holds cabinet value k at index k + 1.
int slotValue (const ParameterList& slot, int cabinetId)
{
    // The +1 shift means cabinet value 0 is read from list index 1.
    return slot.getValue (cabinetId + 1);
}

CabSaveFlow::ChannelPicture channelOf (const ParameterList& slot, int channel)
{
    CabSaveFlow::ChannelPicture picture;
    picture.cabinet = slotValue (slot, CabParam::ofChannel (channel, CabParam::cabinet).id);
    picture.microphone = slotValue (slot, CabParam::ofChannel (channel, CabParam::microphone).id);
    // Any nonzero axis value counts as off axis.
    picture.offAxis = slotValue (slot, CabParam::ofChannel (channel, CabParam::axis).id) != 0;
    return picture;
}
} // namespace

int CabSaveFlow::initialSlot (const AmpConnection& connection)
{
    const int current = connection.getCurrentSlot();
    // With a local patch active this gives 1, even when the current slot is one of the model's.
    return ! connection.isLocalPatchActive() && connection.isModelSlot (current) ? current : 1;
}

CabSaveFlow::SlotPicture CabSaveFlow::readSlot (const PatchList& patches, int index)
{
    const auto slot = patches.getPatch (index);
    return { channelOf (slot, 1), channelOf (slot, 2) };
}

CabSaveFlow::Rename CabSaveFlow::rename (AmpConnection& connection, int slot, const juce::String& name)
{
    // Bytes are compared, not characters, because the device limit is in UTF-8 bytes and an
    // accented letter takes two.
    if ((int) name.getNumBytesAsUTF8() > AmpConnection::maxPatchNameBytes)
        return Rename::tooLong;

    // A name the device may not have got is not shown as the slot's.
    return connection.renameCabinetSlot (slot, name) == AmpConnection::SlotRename::renamed ? Rename::renamed
                                                                                           : Rename::notSent;
}

juce::String CabSaveFlow::nameTooLongText (const juce::String& name)
{
    auto text = TRANS ("Your patch name is too long, it must be under 22 characters to be saved!");
    const auto bytes = (int) name.getNumBytesAsUTF8();
    // Byte and character counts differ only when some character is multibyte. For example, "Café"
    // is 4 characters but 5 bytes, so the byte note is added.
    if (bytes != name.length())
        text << "\n\n" << TRANS (UiStrings::patchNameCountsBytes).replace ("%1", juce::String (bytes));
    return text;
}

CabSaveFlow::Store CabSaveFlow::store (AmpConnection& connection, int slot)
{
    const auto* model = connection.getModelRecord();
    // Returning noDevice before the slot check lets answerOverwrite stay silent when the device is
    // gone.
    if (model == nullptr)
        return Store::noDevice;

    if (! connection.isModelSlot (slot))
        return Store::failed;

    writeLog (logCategory, "Storing the cabinet settings in slot " + juce::String (slot));

    // The connection judges whether the store went out.
    if (! connection.storeCabinetSlot (slot))
    {
        writeLog (logCategory, "The device was lost while storing slot " + juce::String (slot));
        return Store::failed;
    }

    return Store::saved;
}

void CabSaveFlow::selectStoredSlot (AmpConnection& connection, int slot)
{
    connection.selectPatch (slot);
    connection.sendPatchListChange();
}

void CabSaveFlow::answerOverwrite (AmpConnection& connection, int slot, bool yes, const Answer& then)
{
    if (connection.getModelRecord() == nullptr)
        return;

    if (! yes)
    {
        // reopen may be empty; then a "No" does nothing further.
        if (then.reopen)
            then.reopen();
        return;
    }

    const auto outcome = store (connection, slot);
    // With no device, neither report nor selection happens.
    if (outcome == Store::noDevice)
        return;

    const bool saved = outcome == Store::saved;
    // The report runs for both outcomes and comes before the slot is selected.
    if (then.report)
        then.report (slot, saved);

    // The user may have taken some time over the box: only a device still
    // there is told to select the slot.
    if (saved && connection.getModelRecord() != nullptr)
        selectStoredSlot (connection, slot);
}

juce::String CabSaveFlow::successMessage (int slot)
{
    return TRANS ("Your patch has been successfully saved in Patch Slot ") + juce::String (slot);
}

juce::String CabSaveFlow::failureMessage (int slot)
{
    return OperationReports::cabinetSaveCut (slot);
}
