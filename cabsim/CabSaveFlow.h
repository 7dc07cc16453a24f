#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class AmpConnection;
class PatchList;

// What the cabinet simulators' save window decides and sends, without a
// screen: which slot it starts on, what a slot's pictures show, the rename of
// a slot, and the store that follows the user's "Yes" to the overwrite
// question. Message thread, like the window that uses it.
class CabSaveFlow
{
public:
    // The slot the window starts on: the device's current slot while no
    // local patch is active and that slot is one of the model's; else 1.
    static int initialSlot (const AmpConnection& connection);

    // What one slot holds for the pictures: the cabinet and microphone of
    // each channel, and whether that microphone is off axis.
    struct ChannelPicture
    {
        int cabinet = 0;
        int microphone = 0;
        bool offAxis = false;

        // A channel without a cabinet (direct input) shows no microphone.
        bool showsMicrophone() const noexcept  { return cabinet != 0; }
    };

    struct SlotPicture
    {
        ChannelPicture one, two;
    };

    // Reads slot index + 1 of the patch list, whose values are the cabinet
    // list shifted by one place.
    static SlotPicture readSlot (const PatchList& patches, int index);

    enum class Rename
    {
        renamed,      // sent to the device and stored in the patch list
        tooLong,      // the name's bytes as sent do not fit: nothing sent
        notSent       // no such slot, no device, or the link was lost on the way (the user is told)
    };

    // Names the slot on the device and in the patch list at once. The limit
    // is counted in the bytes the device receives, so a name with accented
    // letters cannot be cut short on the device.
    static Rename rename (AmpConnection& connection, int slot, const juce::String& name);

    // What the box that refuses a name says. The device counts bytes: a name
    // with accented letters is refused with fewer letters than the limit the
    // box names, so then it also says how they count and what this name
    // counts. Translated.
    static juce::String nameTooLongText (const juce::String& name);

    enum class Store
    {
        saved,        // the store went out and the device is still there
        noDevice,     // no model identified when the answer came: nothing sent
        failed        // the slot was not stored (the link went down, or no such slot)
    };

    // The store after "Yes": the device keeps its current cabinet settings in
    // the slot, which becomes the current slot. Only a store whose sends went
    // out with the device still identified afterwards counts as saved.
    static Store store (AmpConnection& connection, int slot);

    // After the user has seen the success: the device selects the slot and
    // the patch tables refresh.
    static void selectStoredSlot (AmpConnection& connection, int slot);

    // The overwrite question's answer. yes: stores, then tells the user
    // (report), then selects the slot. Otherwise the save window opens again
    // (reopen). With no device any more nothing happens. The report gets
    // the slot and whether it was saved.
    struct Answer
    {
        std::function<void (int slot, bool saved)> report;
        std::function<void()> reopen;
    };

    static void answerOverwrite (AmpConnection& connection, int slot, bool yes, const Answer& then);

    // The texts of the two outcomes, translated.
    static juce::String successMessage (int slot);
    static juce::String failureMessage (int slot);
};
