#pragma once

#include "patches/SlotTableLook.h"
#include "patches/model/DevicePatchRows.h"
#include "widgets/DeviceBindings.h"

#include <juce_gui_basics/juce_gui_basics.h>

class AmpConnection;
class PatchFiles;

// The "Tarnowick Presets" section: a two-column table (number, name) of the
// factory cabinet presets built into the program for the connected family.
// A double click, Return or the right-click menu loads a preset into the
// connection's cabinet list and sends it to the device through the
// coefficient engine; the device then gets the cabinet values when it next
// asks for them. The row last loaded by a double click shows red.
//
// It listens to the connection's patch list and to the connection itself;
// the table stays empty until the first change message of either. The
// patches panel makes it afresh at each change of the connection. Message
// thread only.
class TarnowickPresets : public juce::Component,
                         public juce::TableListBoxModel,
                         public juce::ChangeListener
{
public:
    static constexpr juce::uint32 activeColour = SlotTableLook::activeColour;
    static constexpr int rowHeight = SlotTableLook::rowHeight;

    TarnowickPresets (AmpConnection& connection, PatchFiles& files);
    ~TarnowickPresets() override;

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

    // Loads the preset a table row shows; false (nothing loaded or sent) for
    // a row without a preset or while the coefficient engine still sends.
    bool loadRow (int row);

    // Fills popupMenu with the row's one action, "Load Patch".
    void buildMenu (int row);

    // The preset number (from 1) a table row shows; 0 for no row.
    int presetOfRow (int row) const noexcept;
    // The table row showing that preset number; -1 when none does.
    int rowOfPreset (int preset) const noexcept;

    // The rows as the table shows them: slot is the preset number, name the
    // display name.
    const DevicePatchRows& getRows() const noexcept { return presetList; }
    const juce::String& getFamilyWord() const noexcept { return familyWord; }
    // The preset number last loaded by a double click; 0 for none.
    int getLoadedPreset() const noexcept { return loadedPreset; }
    // The table row that shows the preset last loaded by a double click;
    // -1 for none.
    int loadedRow() const noexcept { return loadedPreset != 0 ? rowOfPreset (loadedPreset) : -1; }

    // The document of the family's preset at index (from 0), and its text;
    // null or empty when there is no such preset.
    std::unique_ptr<juce::XmlElement> getPresetXml (int index) const;
    juce::String getPresetText (int index) const;

    juce::TableListBox table;
    juce::PopupMenu popupMenu;

private:
    void refresh();
    // Reads the family's presets into presetList (and their full names).
    void loadPresetList();

    AmpConnection& connection;
    PatchFiles& patchFiles;
    juce::String familyWord;
    juce::StringArray fullNames;   // Info/Name of preset i + 1
    DevicePatchRows presetList;
    // Kept as a preset number rather than a table row, so the marker stays
    // on its preset whatever the sort order.
    int loadedPreset = 0;
    DeviceBindings bindings { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnowickPresets)
};
