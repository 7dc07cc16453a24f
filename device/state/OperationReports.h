#pragma once

#include <juce_core/juce_core.h>

#include "device/files/BackupEntries.h"

#include <vector>

// What an operation on the device of more than one message tells the user
// when not all its messages went out (the connection decides that, see
// AmpConnection::LinkWatch), and what a backup restore tells when it could
// not write every slot. Plain data and translated texts; the boxes that show
// them belong to the floor above.
namespace OperationReports
{
    // Slot numbers in ascending order, runs of three or more as ranges:
    // "1–3, 5, 7, 8".
    juce::String slotList (std::vector<int> slots);

    // A patch file or factory preset that did not reach the device.
    juce::String patchNotLoadedTitle();
    juce::String patchNotLoaded (const juce::String& name);

    // The name a randomised sound goes by in that report.
    juce::String randomSoundName();

    // A store into a slot cut short: before its name went out, or after the
    // name and before the values.
    juce::String patchNotSavedTitle();
    juce::String patchNotSaved (int slot, const juce::String& name, bool nameSent);

    // A rename of a slot cut short.
    juce::String patchNotRenamedTitle();
    juce::String patchNotRenamed (int slot);

    // The cabinet simulators' store into a slot (one message) that did not go out.
    juce::String cabinetSaveCut (int slot);

    // Why a backup entry was not written: the backup reader's own judgement.
    using SkipReason = BackupEntries::SkipReason;
    using SkippedEntry = BackupEntries::Skipped;

    // How a backup restore ended.
    struct RestoreSummary
    {
        enum class End
        {
            finished,     // every entry that could be written was written
            linkLost,     // the link went while it wrote
            stopped       // the user stopped it
        };

        // Slots, in the order the restore took them; it takes each slot once,
        // with the backup's last entry for it.
        End end = End::finished;
        std::vector<int> written;            // slots of the entries whose name and values went out
        int incomplete = 0;                  // the slot being written when it ended (0: none)
        std::vector<int> notReached;         // slots of the entries after that, never sent
        std::vector<SkippedEntry> skipped;   // entries that could not be written at all

        // A restore that wrote everything it was given needs no box.
        bool needsTelling() const noexcept { return end != End::finished || ! skipped.empty(); }
    };

    juce::String restoreTitle();

    // Names each slot by what it holds now: a slot whose last entry was cut is
    // incomplete, not written, and a slot counts as not reached only when no
    // entry reached it. Each statement is a paragraph of its own, a blank
    // line apart, so a long one that wraps still reads apart from the next.
    juce::String restoreText (const RestoreSummary& summary);
}
