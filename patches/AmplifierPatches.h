#pragma once

#include "patches/RenameEditor.h"
#include "patches/SlotTableLook.h"
#include "patches/model/DevicePatchRows.h"
#include "widgets/DeviceBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class AmpConnection;
class PatchFiles;

// The "Device Patches" section: a two-column table (slot, name) of the
// connected device's named slots, the playing slot's row in red. It sorts by
// either column, filters by the section's find box, selects a slot on a
// double click or Return, and its right-click menu renames a slot on the
// device, loads it, or saves it to a local patch file.
//
// Every action on a row uses that row's slot, whatever the sort and the
// filter. A rename sends only a name the device can store whole: a longer
// one is refused with a message before anything is sent.
//
// It listens to the connection's patch list (names, current slot, local
// patch) and to the connection itself; its rows stay empty until the first
// change message of either. The patches panel makes it afresh at each change
// of the connection. Message thread only.
class AmplifierPatches : public juce::Component,
                         public juce::TableListBoxModel,
                         public juce::ChangeListener
{
public:
    static constexpr juce::uint32 activeColour = SlotTableLook::activeColour;
    static constexpr int rowHeight = SlotTableLook::rowHeight;

    AmplifierPatches (AmpConnection& connection, PatchFiles& files);
    ~AmplifierPatches() override;

    void resized() override;
    void paint (juce::Graphics&) override {}

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
    void cellDoubleClicked (int row, int columnId, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;

    // The patch list and the connection, handed on to the bindings; nothing
    // of it goes back to the device.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;


    void setFilterText (const juce::String& text);

    // The rows as the table shows them.
    const DevicePatchRows& getRows() const noexcept { return rows; }

    // The slot of a table row; 0 for a row that is not shown.
    int slotOfRow (int row) const noexcept;

    //==========================================================================
    // Row actions, each on the slot the row shows.

    // Fills popupMenu with the row's actions (rename, load, save as local).
    void buildMenu (int row);

    // Opens the rename editor over the row's name cell.
    void openRenameEditor (int row);

    // The rename editor while it is open, else null.
    RenameEditor* getRenameEditor() const noexcept { return renameEditor.getComponent(); }

    // Sends a new name for the slot: nothing for an empty name; a name the
    // device cannot store whole is refused with a message instead. A
    // cabinet simulator then keeps its current cabinet settings.
    void renameSlot (int slot, const juce::String& name);

    // Writes the slot's values as a local patch file (the save dialog asks
    // for its description).
    void saveSlotAsLocalPatch (int slot, const juce::String& name);

    // Tells the user that a name was refused (a warning box unless replaced).
    std::function<void (const juce::String& title, const juce::String& text)> showRefusal;

    juce::TableListBox table;
    juce::PopupMenu popupMenu;

private:
    int playingSlot() const;
    void rebuildRows();
    void applyFilter();

    AmpConnection& connection;
    PatchFiles& patchFiles;
    DevicePatchRows rows;
    juce::Component::SafePointer<RenameEditor> renameEditor;
    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmplifierPatches)
};
