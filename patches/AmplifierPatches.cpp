/*
 * Shows the device's named slots in a sortable, filterable table and runs row actions on them.
 * Change messages from the patch list and the connection reach the bindings, which rebuild or
 * re-mark the rows and reapply the header's sort. Every action maps a row to its slot through
 * slotOfRow, with 0 for no row. The rename goes from the popup menu to a modal editor, then to
 * renameSlot, which checks the length, sends the name and reports a lost link.
 */
#include "patches/AmplifierPatches.h"

#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/state/OperationReports.h"
#include "device/files/PatchFiles.h"
#include "patches/RenameTreeItemCallback.h"
#include "widgets/OKCancelBox.h"

// The refusal text names the limit.
static_assert (AmpConnection::maxPatchNameBytes == 21, "UiStrings::patchNameTooLongText names 21 characters");

AmplifierPatches::AmplifierPatches (AmpConnection& ampConnection, PatchFiles& files)
    : connection (ampConnection), patchFiles (files)
{
    // The default refusal; a caller may replace showRefusal.
    showRefusal = [] (const juce::String& title, const juce::String& text)
    {
        // Posted, so that the box does not run inside the editor's own
        // modal hand-over.
        postMessageBox (title, text, 2, false);
    };

    SlotTableLook::setUp (table, *this);
    addAndMakeVisible (table);

    // A new patch list rebuilds the rows; a connection change only moves the playing mark.
    bindings.onChange (connection.getPatchList(), [this] { rebuildRows(); applyFilter(); });
    bindings.onChange (connection, [this] { rows.setPlayingSlot (playingSlot()); applyFilter(); });
}

AmplifierPatches::~AmplifierPatches()
{
    // An open rename ends unanswered: its commit finds this table gone.
    if (auto* editor = renameEditor.getComponent())
        editor->exitModalState (0);

    // Detaches the model so the table cannot call back into this half-destroyed object.
    table.setModel (nullptr);
}

void AmplifierPatches::resized()
{
    table.setBounds (getLocalBounds());
}

int AmplifierPatches::getNumRows()
{
    return rows.getNumShown();
}

int AmplifierPatches::slotOfRow (int row) const noexcept
{
    const auto* shown = rows.getShown (row);
    // Slot 0 marks a row outside the shown range; every action ignores it.
    return shown != nullptr ? shown->slot : 0;
}

void AmplifierPatches::paintRowBackground (juce::Graphics& g, int, int, int, bool selected)
{
    SlotTableLook::paintRowBackground (g, getLookAndFeel(), selected);
}

void AmplifierPatches::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const auto* shown = rows.getShown (row);
    if (shown == nullptr)
        return;

    // The selected row draws in the selection colour, not the playing colour.
    const bool marked = shown->active && row != table.getSelectedRow (0);
    SlotTableLook::paintCell (g, getLookAndFeel(), *shown, marked, columnId, width, height);
}

void AmplifierPatches::cellClicked (int row, int, const juce::MouseEvent& e)
{
    // Only popup-menu clicks on a shown row open the menu; plain clicks do nothing here.
    if (! e.mods.isPopupMenu() || slotOfRow (row) == 0)
        return;

    buildMenu (row);
    const auto at = e.getScreenPosition();
    // A 1 × 1 target area puts the menu at the click point.
    popupMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this)
                                                       .withTargetScreenArea ({ at.x, at.y, 1, 1 }));
}

void AmplifierPatches::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (const int slot = slotOfRow (row); slot != 0)
        connection.selectPatch (slot);
}

void AmplifierPatches::returnKeyPressed (int lastRowSelected)
{
    if (const int slot = slotOfRow (lastRowSelected); slot != 0)
        connection.selectPatch (slot);
}

void AmplifierPatches::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    bindings.handleChange (source);
}

void AmplifierPatches::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    // Column 0 means the header has no sort, so the rows keep their order.
    if (newSortColumnId == 0)
        return;

    rows.setSort (newSortColumnId, isForwards);
    SlotTableLook::refresh (table);
    repaint();
}

void AmplifierPatches::setFilterText (const juce::String& text)
{
    rows.setFilter (text);
    applyFilter();
}

int AmplifierPatches::playingSlot() const
{
    // While a local patch plays, no device slot is marked as playing.
    return connection.isLocalPatchActive() ? 0 : connection.getCurrentSlot();
}

void AmplifierPatches::rebuildRows()
{
    const bool identified = connection.getModelRecord() != nullptr;
    // Until a model record identifies the device, the table shows no rows.
    rows.setNames (identified ? connection.getPatchList().getNames() : juce::StringArray(), playingSlot());
}

void AmplifierPatches::applyFilter()
{
    // The header's order wins: it may have changed while no rows were shown.
    const auto& header = table.getHeader();
    if (const int column = header.getSortColumnId(); column != 0)
        rows.setSort (column, header.isSortedForwards());

    SlotTableLook::refresh (table);
    repaint();
}

//==============================================================================
void AmplifierPatches::buildMenu (int row)
{
    popupMenu.clear();
    const int slot = slotOfRow (row);
    if (slot == 0)
        return;

    // The menu runs asynchronously, so its actions check that the table still exists.
    juce::Component::SafePointer<AmplifierPatches> self (this);
    // The name is captured now, so a save uses the name the user saw in the menu.
    const auto name = rows.getShown (row)->name;

    popupMenu.addItem (TRANS (UiStrings::renamePatch), [self, slot]
    {
        if (self == nullptr)
            return;
        // The row may have moved since the menu opened; rename the slot.
        for (int r = 0; r < self->rows.getNumShown(); ++r)
            if (self->slotOfRow (r) == slot)
                return self->openRenameEditor (r);
    });
    popupMenu.addItem (TRANS (UiStrings::loadPatch), [self, slot]
    {
        if (self != nullptr)
            self->connection.selectPatch (slot);
    });
    popupMenu.addItem (TRANS (UiStrings::saveLocalPatch), [self, slot, name]
    {
        if (self != nullptr)
            self->saveSlotAsLocalPatch (slot, name);
    });
}

void AmplifierPatches::openRenameEditor (int row)
{
    const auto* shown = rows.getShown (row);
    if (shown == nullptr)
        return;

    // Only one rename editor is open at a time; the old one ends unanswered.
    if (auto* open = renameEditor.getComponent())
        open->exitModalState (0);

    const int slot = shown->slot;
    auto editor = std::make_unique<RenameEditor> (AmpConnection::maxPatchNameBytes);
    editor->setText (shown->name, false);
    // The cell position is in table coordinates and is converted to this component's.
    editor->setBounds (getLocalArea (&table, table.getCellPosition (DevicePatchRows::nameColumn, row, true)));
    addAndMakeVisible (*editor);

    // The raw pointer is kept because ownership of the editor moves into the modal callback.
    auto* raw = editor.get();
    renameEditor = raw;

    juce::Component::SafePointer<AmplifierPatches> self (this);
    // Only a component on screen can take the keyboard focus.
    raw->enterModalState (isShowing(), new RenameTreeItemCallback (std::move (editor), [self, slot] (const juce::String& text)
    {
        if (self != nullptr)
            self->renameSlot (slot, text);
    }), false);
}

void AmplifierPatches::renameSlot (int slot, const juce::String& name)
{
    if (name.isEmpty())
        return;

    // The limit counts UTF-8 bytes: 11 two-byte characters make 22 bytes and are refused.
    if ((int) name.getNumBytesAsUTF8() > AmpConnection::maxPatchNameBytes)
    {
        if (showRefusal)
            showRefusal (TRANS (UiStrings::patchNameTooLong), TRANS (UiStrings::patchNameTooLongText));
        return;
    }

    // On the cabinet simulators the name is kept by a store that follows it.
    const auto watch = connection.watchLink();
    // Cabinet state is saved only when the rename succeeds and the link held throughout.
    if (connection.renamePatch (slot, name) && connection.getTraits().hasCabinetEditor && watch.held())
        connection.saveCabState();

    if (watch.lost())
        connection.tellIncomplete (OperationReports::patchNotRenamedTitle(), OperationReports::patchNotRenamed (slot));
}

void AmplifierPatches::saveSlotAsLocalPatch (int slot, const juce::String& name)
{
    // Slots outside the model's range are ignored.
    if (! connection.isModelSlot (slot))
        return;

    // Slots count from 1 and the patch list from 0.
    const auto patch = connection.getPatchList().getPatch (slot - 1);

    if (connection.getTraits().hasCabinetEditor)
    {
        // The slot holds cabinet value k at id k + 1; the file writer takes
        // the layout of the live cabinet list, value k at id k.
        ParameterList values (AmpConnection::cabinetListSize);
        const auto shifted = patch.getValues (1);
        // Extra values beyond the cabinet list size are dropped.
        values.setValues (0, shifted.data(), juce::jmin ((int) shifted.size(), AmpConnection::cabinetListSize), false);
        patchFiles.saveCabPatchFile (values, false, name);
        return;
    }

    // Amplifiers, and the cabinet-family products whose slots hold the
    // 43 amplifier values (the board and its kin), save amplifier patches.
    patchFiles.saveAmpPatchFile (patch, name);
}
