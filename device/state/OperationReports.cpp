/*
 * Builds the translated texts of the operation and restore reports. slotList compacts slot
 * numbers, each one-operation text fills one translated template with a slot or a name, and
 * restoreText first reconciles the summary's slot lists so each slot is named once, then adds one
 * paragraph per statement, with skipLine wording each skipped entry by its reason.
 */
#include "device/state/OperationReports.h"

#include "base/UiStrings.h"

#include <algorithm>

namespace OperationReports
{
juce::String slotList (std::vector<int> slots)
{
    // Sorted and made unique first so runs are found by comparing neighbours: {5, 1, 2, 3, 3, 7,
    // 8} becomes {1, 2, 3, 5, 7, 8}.
    std::sort (slots.begin(), slots.end());
    slots.erase (std::unique (slots.begin(), slots.end()), slots.end());

    juce::StringArray parts;
    for (size_t i = 0; i < slots.size();)
    {
        size_t last = i;
        // last moves to the end of the run of consecutive slots that starts at i.
        while (last + 1 < slots.size() && slots[last + 1] == slots[last] + 1)
            ++last;

        // Only a run of three or more (last - i >= 2) becomes a range of its first and last slot
        // around the separator literal: in the example 1 to 3 is one part, while the pair 7, 8
        // gives two parts, as does a lone 5 give one.
        if (last - i >= 2)
        {
            parts.add (juce::String (slots[i]) + juce::String (juce::CharPointer_UTF8 ("\xe2\x80\x93")) + juce::String (slots[last]));
        }
        else
        {
            for (size_t k = i; k <= last; ++k)
                parts.add (juce::String (slots[k]));
        }
        // Going on after the run takes each slot exactly once.
        i = last + 1;
    }

    return parts.joinIntoString (", ");
}

juce::String patchNotLoadedTitle()
{
    return TRANS (UiStrings::patchNotLoaded);
}

juce::String patchNotLoaded (const juce::String& name)
{
    // The placeholder is replaced in the translated text, so a translation may put the name
    // anywhere.
    return TRANS (UiStrings::patchDidNotReachDevice).replace ("%1", name);
}

juce::String randomSoundName()
{
    return TRANS ("Random sound");
}

juce::String patchNotSavedTitle()
{
    return TRANS (UiStrings::patchNotSaved);
}

juce::String patchNotSaved (int slot, const juce::String& name, bool nameSent)
{
    // The slot first: a name holding "%2" must stay as it is.
    return TRANS (nameSent ? UiStrings::saveCutAfterName : UiStrings::saveCutBeforeName)
        .replace ("%2", juce::String (slot))
        .replace ("%1", name);
}

juce::String patchNotRenamedTitle()
{
    return TRANS (UiStrings::patchNotRenamed);
}

juce::String patchNotRenamed (int slot)
{
    return TRANS (UiStrings::renameCut).replace ("%1", juce::String (slot));
}

juce::String cabinetSaveCut (int slot)
{
    return TRANS (UiStrings::cabSaveCut).replace ("%1", juce::String (slot));
}

juce::String restoreTitle()
{
    return TRANS (UiStrings::backupNotFullyLoaded);
}

namespace
{
juce::String skipLine (const SkippedEntry& entry)
{
    switch (entry.reason)
    {
        case SkipReason::badValue:
            return TRANS (UiStrings::restoreSkippedBadValues).replace ("%1", juce::String (entry.slot));
        case SkipReason::tooFewValues:
            return TRANS (UiStrings::restoreSkippedTooFewValues).replace ("%1", juce::String (entry.slot));
        case SkipReason::tooManyValues:
            return TRANS (UiStrings::restoreSkippedTooManyValues).replace ("%1", juce::String (entry.slot));
        // A bad slot has no number to give: its line names the entry by its name and its slot text
        // instead.
        case SkipReason::badSlot:
            break;
    }

    // The slot text first: a name holding "%2" must stay as it is.
    return TRANS (UiStrings::restoreSkippedBadSlot).replace ("%2", entry.slotText).replace ("%1", entry.name);
}
} // namespace

juce::String restoreText (const RestoreSummary& summary)
{
    using End = RestoreSummary::End;
    juce::StringArray lines;

    // Returns slots without any that appear in gone, in their original order.
    const auto without = [] (std::vector<int> slots, const std::vector<int>& gone)
    {
        slots.erase (std::remove_if (slots.begin(), slots.end(),
                                     [&gone] (int slot) { return std::find (gone.begin(), gone.end(), slot) != gone.end(); }),
                     slots.end());
        return slots;
    };
    const std::vector<int> incomplete { summary.incomplete };
    // The slot cut while being written is taken out of written, so it is reported only as
    // incomplete.
    const auto written = without (summary.written, incomplete);
    auto reached = summary.written;
    reached.push_back (summary.incomplete);
    // A slot counts as not reached only when it is neither written nor incomplete: written {1, 2},
    // incomplete 3 and notReached {3, 4} give notReached {4}.
    const auto notReached = without (summary.notReached, reached);

    switch (summary.end)
    {
        case End::linkLost: lines.add (TRANS (UiStrings::restoreLinkLost)); break;
        case End::stopped:  lines.add (TRANS (UiStrings::restoreStopped)); break;
        case End::finished:
            // Said only when something was loaded; otherwise the next line says so.
            if (! written.empty())
                lines.add (TRANS (UiStrings::restoreSkippedEntries));
            break;
    }

    // With nothing written this line says so, which is why the finished case adds no opening line
    // then.
    lines.add (written.empty() ? TRANS (UiStrings::restoreNoneWritten)
                               : TRANS (UiStrings::restoreWritten).replace ("%1", slotList (written)));

    // incomplete 0 means no slot was being written when it ended.
    if (summary.incomplete > 0)
        lines.add (TRANS (UiStrings::restoreIncomplete).replace ("%1", juce::String (summary.incomplete)));

    if (! notReached.empty())
        lines.add (TRANS (UiStrings::restoreNotReached).replace ("%1", slotList (notReached)));

    for (const auto& entry : summary.skipped)
        lines.add (skipLine (entry));

    // Only a lost link or a stop gets closing advice; a finished restore ends with the skip lines.
    if (summary.end == End::linkLost)
        lines.add (TRANS (UiStrings::restoreAgainAfterLoss));
    else if (summary.end == End::stopped)
        lines.add (TRANS (UiStrings::restoreAgainAfterStop));

    return lines.joinIntoString ("\n\n");
}
} // namespace OperationReports
