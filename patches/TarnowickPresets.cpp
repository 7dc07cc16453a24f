/*
 * Lists the factory presets of the connected product's family in a slot table and loads the chosen
 * one as a cabinet patch through the connection. refresh runs on every change from the connection
 * or its patch list: it looks up the family word, rebuilds the preset list from the catalogue and
 * reapplies the header's sort. Rows map to preset numbers, which start at 1, through the list's
 * shown order, and 0 means no preset. fullNames holds each preset's stored name at its number
 * minus one; the name is used both to load the preset and to check whether it is still the active
 * patch.
 */
#include "patches/TarnowickPresets.h"

#include "base/UiStrings.h"
#include "device/state/AmpConnection.h"
#include "device/files/PatchFiles.h"
#include "device/files/SoundDocument.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "patches/model/FactoryPresetCatalogue.h"

TarnowickPresets::TarnowickPresets (AmpConnection& ampConnection, PatchFiles& files)
    : connection (ampConnection), patchFiles (files)
{
    SlotTableLook::setUp (table, *this);
    addAndMakeVisible (table);

    // Any change to the device or its patch list rebuilds the preset rows.
    bindings.onChange (connection.getPatchList(), [this] { refresh(); });
    bindings.onChange (connection, [this] { refresh(); });
}

TarnowickPresets::~TarnowickPresets()
{
    // Detaches the model so the table makes no calls back into this object while it is being torn
    // down.
    table.setModel (nullptr);
}

void TarnowickPresets::resized()
{
    table.setBounds (getLocalBounds());
}

int TarnowickPresets::getNumRows()
{
    return presetList.getNumShown();
}

int TarnowickPresets::presetOfRow (int row) const noexcept
{
    const auto* shown = presetList.getShown (row);
    return shown != nullptr ? shown->slot : 0;
}

int TarnowickPresets::rowOfPreset (int preset) const noexcept
{
    const auto& shown = presetList.shown();
    // A linear search over the shown order; -1 means the preset is not shown, for example when no
    // family is known.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].slot == preset)
            return (int) i;
    return -1;
}

void TarnowickPresets::paintRowBackground (juce::Graphics& g, int, int, int, bool selected)
{
    SlotTableLook::paintRowBackground (g, getLookAndFeel(), selected);
}

void TarnowickPresets::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    const auto* shown = presetList.getShown (row);
    if (shown == nullptr)
        return;

    // The loaded preset is marked only when it is not also the selected row, because the selected
    // row's background already uses the active colour.
    const bool marked = row == loadedRow() && row != table.getSelectedRow (0);
    SlotTableLook::paintCell (g, getLookAndFeel(), *shown, marked, columnId, width, height);
}

void TarnowickPresets::buildMenu (int row)
{
    popupMenu.clear();
    juce::Component::SafePointer<TarnowickPresets> self (this);
    // The menu runs asynchronously, so the item checks that this component still exists before
    // loading.
    popupMenu.addItem (TRANS (UiStrings::loadPatch), [self, row]
    {
        if (self != nullptr)
            self->loadRow (row);
    });
}

void TarnowickPresets::cellClicked (int row, int, const juce::MouseEvent& e)
{
    // Only a popup-menu click on a row that holds a preset opens the menu.
    if (! e.mods.isPopupMenu() || presetOfRow (row) == 0)
        return;

    buildMenu (row);
    const auto at = e.getScreenPosition();
    popupMenu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this)
                                                       .withTargetScreenArea ({ at.x, at.y, 1, 1 }));
}

void TarnowickPresets::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    if (const int preset = presetOfRow (row); preset != 0)
    {
        // The preset is recorded as loaded before the load is attempted, whatever its outcome.
        loadedPreset = preset;
        loadRow (row);
        table.repaint();
    }
}

void TarnowickPresets::returnKeyPressed (int lastRowSelected)
{
    loadRow (lastRowSelected);
    setWantsKeyboardFocus (true);
}

bool TarnowickPresets::loadRow (int row)
{
    const int preset = presetOfRow (row);
    if (preset == 0)
        return false;

    // Preset numbers start at 1 and the catalogue's indices at 0, so preset 3 reads index 2.
    const auto text = getPresetText (preset - 1);
    if (text.isEmpty())
        return false;

    // One upload at a time, as for cabinet files: a second load would
    // overlap the filters still travelling.
    if (connection.getCoefficientEngine().isEditorPaused())
        return false;

    // The preset has reached the device only once its upload has ended;
    // the connection follows it and tells the user when it did not.
    return connection.loadCabinetPatch (fullNames[preset - 1], [this, &text] (ParameterList& into)
    {
        return patchFiles.loadCabPresetText (text, into, true);
    });
}

void TarnowickPresets::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    bindings.handleChange (source);
}

void TarnowickPresets::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    // A sort column id of 0 means there is no sort column, so the current order is kept.
    if (newSortColumnId == 0)
        return;

    presetList.setSort (newSortColumnId, isForwards);
    SlotTableLook::refresh (table);
    repaint();
}

std::unique_ptr<juce::XmlElement> TarnowickPresets::getPresetXml (int index) const
{
    return FactoryPresetCatalogue::presetXml (familyWord, index);
}

juce::String TarnowickPresets::getPresetText (int index) const
{
    return FactoryPresetCatalogue::presetText (familyWord, index);
}

void TarnowickPresets::refresh()
{
    const auto* model = connection.getModelRecord();
    // Without a connected model the family word is empty, so the catalogue lists no presets.
    familyWord = model != nullptr ? FactoryPresetCatalogue::familyWordOf (model->familyName) : juce::String();

    loadPresetList();

    // Another patch now plays (a local file, or a device slot): the preset
    // table no longer shows what is selected. The loaded preset became the
    // active local patch under its full name, so that is what is compared.
    if (loadedPreset != 0 && connection.isLocalPatchActive()
        && connection.getCurrentPatchName() != fullNames[loadedPreset - 1])
        table.deselectAllRows();

    const auto& header = table.getHeader();
    // The fresh list takes the sort order the header shows, so rebuilding never reorders the rows
    // the user sees.
    presetList.setSort (header.getSortColumnId(), header.isSortedForwards());
    SlotTableLook::refresh (table);
    repaint();
}

void TarnowickPresets::loadPresetList()
{
    // Rebuilt from scratch each time, so fullNames always follows the catalogue's count for the
    // current family.
    fullNames.clearQuick();
    juce::StringArray shownNames;
    const int count = FactoryPresetCatalogue::countPresets (familyWord);
    for (int index = 0; index < count; ++index)
    {
        const auto document = getPresetXml (index);
        const auto name = document != nullptr ? SoundDocument::readName (*document) : juce::String();
        fullNames.add (name);
        // A preset without a name still gets a row, so numbers and rows agree.
        const auto shown = FactoryPresetCatalogue::displayName (name, familyWord);
        // An empty display name falls back to the preset's number: the fourth preset, at index 3,
        // shows "4", because fullNames already holds four entries at this point.
        shownNames.add (shown.isNotEmpty() ? shown : juce::String (fullNames.size()));
    }

    presetList.setNames (shownNames, 0);
}
