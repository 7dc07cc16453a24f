/*
 * Sets up and draws the Slot and Name columns shared by the slot tables. setUp runs once per
 * table; after that, refresh is called whenever the rows change, and the paint functions serve the
 * table model's callbacks.
 */
#include "patches/SlotTableLook.h"

#include "base/UiStrings.h"
#include "widgets/WendlebryLookAndFeel.h"

void SlotTableLook::setUp (juce::TableListBox& table, juce::TableListBoxModel& model)
{
    auto& header = table.getHeader();
    // Columns can be shown, sorted and dragged; the header's popup menu is turned off below.
    const int flags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::sortable
                      | juce::TableHeaderComponent::draggable;
    // A column is never narrower than its name beside its sort arrow.
    const auto atLeast = [&table] (const juce::String& name, int width)
    {
        return juce::jmax (width, WendlebryLookAndFeel::tableHeaderColumnWidthFor (name, table.getHeaderHeight()));
    };
    // A column's minimum is the larger of the given width and what its title needs. If the
    // translated "Slot" title with its arrow needs 70 px, the slot column starts at 70 px instead
    // of 50, and its maximum stays 300.
    const auto slotWidth = atLeast (TRANS (UiStrings::slot), 50);
    const auto nameWidth = atLeast (TRANS (UiStrings::name), 150);
    header.addColumn (TRANS (UiStrings::slot), DevicePatchRows::slotColumn, slotWidth, slotWidth, juce::jmax (300, slotWidth), flags);
    header.addColumn (TRANS (UiStrings::name), DevicePatchRows::nameColumn, nameWidth, nameWidth, juce::jmax (1000, nameWidth), flags);
    // Stretching fills the table's width with the columns, keeping each within its minimum and
    // maximum.
    header.setStretchToFitActive (true);
    header.setPopupMenuActive (false);
    header.setSortColumnId (DevicePatchRows::slotColumn, true);

    table.setModel (&model);
    table.setRowHeight (rowHeight);
    // One scroll step moves exactly one row.
    table.getViewport()->setSingleStepSizes (rowHeight, rowHeight);
    table.setMultipleSelectionEnabled (false);
    table.setRowSelectedOnMouseDown (true);
}

void SlotTableLook::refresh (juce::TableListBox& table)
{
    table.updateContent();
    table.getHeader().resizeAllColumnsToFit (table.getVisibleContentWidth());
    table.setMinimumContentWidth (table.getHeader().getTotalWidth());
}

void SlotTableLook::paintRowBackground (juce::Graphics& g, juce::LookAndFeel& lf, bool selected)
{
    // A selected row is filled with the active colour; otherwise the list's own background is
    // used.
    g.fillAll (selected ? juce::Colour (activeColour) : lf.findColour (juce::ListBox::backgroundColourId));
}

void SlotTableLook::paintCell (juce::Graphics& g, juce::LookAndFeel& lf, const DevicePatchRows::Row& shown, bool marked,
                               int columnId, int width, int height)
{
    g.setColour (marked ? juce::Colour (activeColour) : lf.findColour (juce::ListBox::textColourId));

    // Each cell in the alert window's small font for its own text: a box
    // shown meanwhile does not change the rows.
    if (columnId == DevicePatchRows::slotColumn)
    {
        const juce::String slot (shown.slot);
        g.setFont (alertWindowFontFor (slot));
        g.drawText (slot, 2, 0, width - 4, height, juce::Justification::centred, true);
    }
    else
    {
        g.setFont (alertWindowFontFor (shown.name));
        g.drawText (shown.name, 5, 0, width - 10, height, juce::Justification::centredLeft, true);
    }
}
