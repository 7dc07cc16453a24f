/*
 * Parses a patch backup. read numbers each child element of the root from 1. It reads patchNumber
 * as a slot from 1 to slotCount and patchData as exactly valueCount decimal bytes, and trims
 * patchName to nameBytes of UTF-8. Each element lands in either restorable or skipped, with its
 * reason. lastForEachSlot keeps only the last restorable entry for each slot, in backup order.
 * explain turns a skip into a sentence.
 */
#include "device/files/BackupEntries.h"
#include "device/files/PlainDecimal.h"

#include <algorithm>

namespace BackupEntries
{
namespace
{
    bool isSeparator (juce::juce_wchar c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    // Reads the values into entry; the reason when they break a rule.
    std::optional<SkipReason> readValues (const juce::String& text, Entry& entry)
    {
        int count = 0;
        // Tokens are split on spaces, tabs, carriage returns and line feeds only.
        auto p = text.getCharPointer();

        for (;;)
        {
            while (isSeparator (*p))
                ++p;
            if (p.isEmpty())
                break;

            auto end = p;
            while (! end.isEmpty() && ! isSeparator (*end))
                ++end;

            // Checked before storing, so entry.values is never written past valueCount; the first
            // extra token gives tooManyValues.
            if (count == valueCount)
                return SkipReason::tooManyValues;

            const auto value = plainDecimal (juce::String (p, end), 0, 255);
            if (! value)
                return SkipReason::badValue;

            entry.values[(size_t) count++] = (unsigned char) *value;
            p = end;
        }

        if (count < valueCount)
            return SkipReason::tooFewValues;

        return std::nullopt;
    }
}

juce::String fitName (const juce::String& name, int maxBytes)
{
    const auto* utf8 = name.toRawUTF8();
    const auto total = (int) name.getNumBytesAsUTF8();
    if (total <= maxBytes)
        return name;

    // Step back over continuation bytes to the start of the character cut.
    auto length = juce::jmax (0, maxBytes);
    // Only runs when total exceeds maxBytes, so utf8[length] is inside the string. Example: "é" is
    // C3 A9; with maxBytes 1, byte A9 is a continuation, so length drops to 0 and the result is
    // empty. A negative maxBytes also gives an empty result.
    while (length > 0 && (static_cast<std::uint8_t> (utf8[length]) & 0xc0) == 0x80)
        --length;

    return juce::String::fromUTF8 (utf8, length);
}

Reading read (const juce::XmlElement& root, int slotCount)
{
    Reading reading;
    int position = 0;

    for (auto* element : root.getChildIterator())
    {
        ++position;
        const auto slotText = element->getStringAttribute ("patchNumber");
        const auto name = element->getStringAttribute ("patchName");
        // A slotCount below 1 makes every element badSlot.
        const auto slot = slotCount >= 1 ? plainDecimal (slotText, 1, slotCount) : std::nullopt;

        if (! slot)
        {
            // Skipped entries without a valid slot record slot 0.
            reading.skipped.push_back ({ position, 0, slotText, name, SkipReason::badSlot });
            continue;
        }

        Entry entry;
        entry.position = position;
        entry.slot = *slot;
        entry.name = fitName (name, nameBytes);
        // Set whenever fitName cut the name.
        entry.nameShortened = entry.name != name;

        if (const auto reason = readValues (element->getStringAttribute ("patchData"), entry))
            reading.skipped.push_back ({ position, *slot, slotText, name, *reason });
        else
            reading.restorable.push_back (std::move (entry));
    }

    return reading;
}

std::vector<Entry> lastForEachSlot (const std::vector<Entry>& restorable)
{
    // From the end: the first entry met for a slot is its last in the backup.
    std::vector<bool> taken;
    std::vector<Entry> writes;

    for (auto entry = restorable.rbegin(); entry != restorable.rend(); ++entry)
    {
        // Negative slots count as 0; taken grows on demand to cover the highest slot met.
        const auto slot = (size_t) juce::jmax (0, entry->slot);
        if (slot >= taken.size())
            taken.resize (slot + 1, false);
        if (taken[slot])
            continue;

        taken[slot] = true;
        writes.push_back (*entry);
    }

    // Example: slots 3, 5, 3 → kept from the end as 3 (third), 5 → reversed to 5, 3 (third).
    std::reverse (writes.begin(), writes.end());
    return writes;
}

juce::String explain (const Skipped& skipped, int slotCount)
{
    switch (skipped.reason)
    {
        case SkipReason::badSlot:
            // The slot text is cut to 24 characters to keep the message short.
            return "slot \"" + skipped.slotText.substring (0, 24) + "\" is not a whole number between 1 and " + juce::String (slotCount);
        case SkipReason::tooFewValues:
            return "it holds fewer than the " + juce::String (valueCount) + " values of a patch";
        case SkipReason::tooManyValues:
            return "it holds more than the " + juce::String (valueCount) + " values of a patch";
        case SkipReason::badValue:
            return "its values are not whole numbers between 0 and 255";
    }
    // A reason outside the cases above gives an empty text.
    return {};
}
}
