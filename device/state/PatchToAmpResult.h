#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class AmpConnection;

// What the save-to-slot dialog does with the user's answer, apart from the
// dialog itself: which slot is written, the voice check of the models whose
// slots follow the voices, and the store.
class PatchToAmpResult
{
public:
    struct Answer
    {
        int result = 0;           // 1: Save; anything else: nothing happens
        juce::String name;        // the name in the dialog's editor
        int proposedSlot = 1;     // the slot the caller proposed, from 1
        int chosenSlot = 1;       // the slot chooser's value
        bool fromFile = false;    // true: the values are in the staging list
    };

    // Shows the warning that the slot does not fit the sound's voice; calls
    // onOverwrite if the user answers "OVERWRITE". Message thread.
    using VoiceWarning = std::function<void (const juce::String& title, const juce::String& message,
                                             std::function<void()> onOverwrite)>;

    // Message thread. Stores the patch as the answer says, or shows the voice
    // warning and stores it into the voice's slot if the user agrees.
    static void handle (AmpConnection& connection, const Answer& answer, const VoiceWarning& showWarning);

    // The slot written: the proposed one on models that store into it
    // (ProductTraits::storesIntoProposedSlot), otherwise the chooser's value.
    static int targetSlot (const AmpConnection& connection, const Answer& answer);

    // Models whose slots follow the voices (the chooser is fixed), and the
    // ones of those whose current sound is checked against the slot.
    static bool slotIsFixed (int productId) noexcept;
    static bool checksVoice (int productId) noexcept;

    // The dialog's note on a fixed slot.
    static juce::String fixedSlotMessage (int slot);

    // The voice warning's text for a target slot and the sound's voice value.
    static juce::String voiceWarningMessage (int targetSlot, int voiceValue);

    // How a store ended.
    enum class Stored
    {
        saved,            // name and values went out
        refused,          // no such slot: nothing sent
        nameTooLong,      // more bytes than the device keeps of a name:
                          // nothing sent, the user is told
        cutBeforeName,    // the link was lost before the name went out
        cutAfterName      // the name went out, the values did not
    };

    // Logs, names the slot and writes the values; for the current sound it
    // then makes the slot current and selects it. When the link is lost on
    // the way (the connection judges it), the user is told what reached the
    // slot, and nothing further is sent.
    static Stored store (AmpConnection& connection, int slot, const juce::String& name, bool fromFile,
                         bool blankBeforeName);
};
