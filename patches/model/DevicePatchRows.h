#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The rows of the device patches table: one per named device slot, the rows
// that pass the find box's filter, in the order of the table's sort column.
// A row knows its slot, so whatever the order and the filter, an action on a
// row reaches the slot the row shows. Plain data, message thread.
class DevicePatchRows
{
public:
    struct Row
    {
        int slot = 0;           // device slot, from 1
        juce::String name;
        bool active = false;    // the slot the device is playing

        bool operator== (const Row& other) const
        {
            return slot == other.slot && name == other.name && active == other.active;
        }
    };

    // The table's column ids: 0 is "no column".
    static constexpr int slotColumn = 1;
    static constexpr int nameColumn = 2;

    // Replaces every row: names[i] is slot i + 1; empty names give no row.
    // playingSlot 0 marks no row (a patch file is playing, or nothing is
    // known yet).
    void setNames (const juce::StringArray& names, int playingSlot);

    // Marks the row of that slot as the playing one (0: none).
    void setPlayingSlot (int playingSlot);

    void setFilter (const juce::String& text);
    const juce::String& getFilter() const noexcept { return filter; }

    // Sorts by that column (any id but 0 and slotColumn sorts by name);
    // column 0 keeps the order.
    void setSort (int columnId, bool forwards);

    // The rows the table shows, row 0 first.
    const std::vector<Row>& shown() const noexcept { return filteredPatches; }
    int getNumShown() const noexcept { return (int) filteredPatches.size(); }

    // The shown row, or null outside the shown rows.
    const Row* getShown (int row) const noexcept;

    // True when the name holds the filter, blanks and case ignored; a filter
    // of nothing but blanks matches every name.
    static bool matches (const juce::String& name, const juce::String& filter);

    // Name or slot order as the header shows it: natural order ignoring case,
    // ties by slot; descending reverses the whole order, ties included.
    static void sort (std::vector<Row>& rows, int columnId, bool forwards);

private:
    void applyFilter();

    std::vector<Row> allPatches;
    std::vector<Row> filteredPatches;
    juce::String filter;
    int sortColumn = slotColumn;
    bool sortForwards = true;
};
