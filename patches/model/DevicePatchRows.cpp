/*
 * Keeps every named row in allPatches and a filtered, sorted copy in filteredPatches. Each setter
 * rebuilds or re-sorts that copy, so the shown rows follow the current names, playing slot, filter
 * and sort.
 */
#include "patches/model/DevicePatchRows.h"

#include "patches/model/NaturalOrder.h"

#include <algorithm>

namespace
{
    juce::String withoutBlanks (const juce::String& text)
    {
        juce::String result;
        // Reserves the text's size up front; dropping blanks can only shorten it.
        result.preallocateBytes (text.getNumBytesAsUTF8());
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
            if (! juce::CharacterFunctions::isWhitespace (*p))
                result << juce::String::charToString (*p);
        return result;
    }
}

void DevicePatchRows::setNames (const juce::StringArray& names, int playingSlot)
{
    allPatches.clear();
    // Slot numbers come from the index, not the row count: names {"A", "", "C"} give rows for
    // slots 1 and 3.
    for (int i = 0; i < names.size(); ++i)
        if (names[i].isNotEmpty())
            allPatches.push_back ({ i + 1, names[i], i + 1 == playingSlot });
    applyFilter();
}

void DevicePatchRows::setPlayingSlot (int playingSlot)
{
    // The shown rows are copies, so the filter is applied again to carry the new marker over to
    // them.
    for (auto& row : allPatches)
        row.active = row.slot == playingSlot;
    applyFilter();
}

void DevicePatchRows::setFilter (const juce::String& text)
{
    filter = text;
    applyFilter();
}

void DevicePatchRows::setSort (int columnId, bool forwards)
{
    // Column 0 leaves both the stored column and the current order as they were.
    if (columnId == 0)
        return;

    sortColumn = columnId;
    sortForwards = forwards;
    sort (filteredPatches, sortColumn, sortForwards);
}

const DevicePatchRows::Row* DevicePatchRows::getShown (int row) const noexcept
{
    return juce::isPositiveAndBelow (row, (int) filteredPatches.size()) ? &filteredPatches[(size_t) row] : nullptr;
}

bool DevicePatchRows::matches (const juce::String& name, const juce::String& filterText)
{
    const auto wanted = withoutBlanks (filterText);
    return wanted.isEmpty() || withoutBlanks (name).containsIgnoreCase (wanted);
}

void DevicePatchRows::sort (std::vector<Row>& rows, int columnId, bool forwards)
{
    const bool bySlot = columnId == slotColumn;

    // Slots are unique, so this is a strict total order and the descending
    // order is exactly the ascending one reversed.
    auto ascending = [bySlot] (const Row& a, const Row& b)
    {
        const int byKey = bySlot ? (a.slot > b.slot) - (a.slot < b.slot)
                                 : NaturalOrder::compare (a.name, b.name);
        // Equal keys fall back to slot, so rows with equal names still come out in one fixed
        // order.
        return byKey != 0 ? byKey < 0 : a.slot < b.slot;
    };

    if (forwards)
        std::sort (rows.begin(), rows.end(), ascending);
    else
        std::sort (rows.begin(), rows.end(), [&ascending] (const Row& a, const Row& b) { return ascending (b, a); });
}

// Same test as matches, with the filter's blanks removed once for all rows: the filter "my pa"
// keeps "MyPatch 2". The stored sort is applied again because the copy is rebuilt in allPatches'
// order.
void DevicePatchRows::applyFilter()
{
    filteredPatches.clear();
    const auto wanted = withoutBlanks (filter);
    for (const auto& row : allPatches)
        if (wanted.isEmpty() || withoutBlanks (row.name).containsIgnoreCase (wanted))
            filteredPatches.push_back (row);
    sort (filteredPatches, sortColumn, sortForwards);
}
