#pragma once

#include "patches/model/DevicePatchRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the library's two slot tables (the device's patches and the factory
// presets) share: the "Slot" and "Name" columns, the row size and selection
// behaviour, and the drawing of a row and its cells. Plain functions, no
// state; message thread (they touch components and paint).
namespace SlotTableLook
{
    constexpr juce::uint32 activeColour = 0xffd80a2e;
    constexpr int rowHeight = 20;

    // The columns, sorted by slot, and the table's rows; model is the table's.
    void setUp (juce::TableListBox& table, juce::TableListBoxModel& model);

    // Shows the model's rows afresh and fits the columns to the width the
    // rows leave: rows that bring in the vertical scroll bar narrow the
    // table, and columns fitted before would then overhang it by the bar's
    // width, showing a horizontal bar under columns that fit.
    void refresh (juce::TableListBox& table);

    void paintRowBackground (juce::Graphics&, juce::LookAndFeel&, bool selected);

    // A cell of a shown row; marked draws it in the active colour.
    void paintCell (juce::Graphics&, juce::LookAndFeel&, const DevicePatchRows::Row& shown, bool marked,
                    int columnId, int width, int height);
}
