#include "patches/TarnowickPresets.h"

#include "device/files/CabPatchDocument.h"
#include "device/files/PatchFiles.h"
#include "device/files/SoundDocument.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "patches/model/FactoryPresetCatalogue.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// The factory presets table: its rows, what a double click, Return and the
// menu load, the red marker, and on the simulated two-channel simulator the
// upload and the cabinet block that follow a load.
namespace
{
    // The cabinet list values a preset document stores on product 128.
    std::vector<SoundDocument::ValueWrite> valuesOf (int presetIndex)
    {
        const auto xml = FactoryPresetCatalogue::presetXml ("Valmsey", presetIndex);
        if (xml == nullptr)
            return {};
        const auto reading = CabPatchDocument::read (*xml, 128, true);
        EXPECT_TRUE (reading.isValid()) << reading.fault;
        return reading.writes;
    }

    juce::String fullNameOf (int presetIndex)
    {
        const auto xml = FactoryPresetCatalogue::presetXml ("Valmsey", presetIndex);
        return xml != nullptr ? SoundDocument::readName (*xml) : juce::String();
    }

    juce::StringArray namesShown (const TarnowickPresets& presets)
    {
        juce::StringArray names;
        for (const auto& row : presets.getRows().shown())
            names.add (row.name);
        return names;
    }

    juce::MouseEvent click (juce::Component& on, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 5.0f }, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &on, &on, now, { 10.0f, 5.0f }, now, 2, false);
    }

    // An identified device of that product without a device: nothing answers.
    struct Offline
    {
        explicit Offline (int product, int range) : offline (product, range) {}

        void announce() { offline.connection.sendSynchronousChangeMessage(); }

        ScopedLogCapture log;
        UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
        TemporaryFolder documents;
        OfflineConnection offline;
        ScriptedPatchPrompts prompts;
        PatchFiles files { offline.connection, prompts, documents.root.getChildFile ("Saved Patches") };
    };
}

TEST (TarnowickPresets, ListsTheFamilysPresetsOnceTheConnectionAnnouncesItself)
{
    Offline o (128, 21);
    TarnowickPresets presets (o.offline.connection, o.files);
    presets.setSize (300, 400);
    EXPECT_EQ (presets.getNumRows(), 0);   // empty until the first change message

    o.announce();
    ASSERT_EQ (presets.getNumRows(), 18);
    EXPECT_EQ (presets.getFamilyWord(), "Valmsey");
    EXPECT_EQ (namesShown (presets),
               juce::StringArray ({ "Articulate 4x12s", "Default 1: Balanced 4x12 Pair", "Default 2: Ambient Combos",
                                    "Default 3: Tight 4x12 Pair", "Fat 4x12", "Honky Combos", "Jangly 4x12", "Jangly Blend",
                                    "Mid-Focused Combos", "Scooped 4x12", "Smooth 4x12", "Thick Blend", "Throaty Combos",
                                    "Vocal Combo", "Warm 2x12", "Warm 4x12s", "Warm Blend", "Warm Combos" }));
    for (int row = 0; row < 18; ++row)
        EXPECT_EQ (presets.presetOfRow (row), row + 1);
    EXPECT_EQ (presets.presetOfRow (18), 0);
}

TEST (TarnowickPresets, AFamilyWithoutPresetsShowsAnEmptyTable)
{
    for (const auto& [product, range] : { std::pair { 144, 0 }, std::pair { 1, 15 } })
    {
        SCOPED_TRACE (product);
        Offline o (product, range);
        TarnowickPresets presets (o.offline.connection, o.files);
        o.announce();
        EXPECT_EQ (presets.getNumRows(), 0);
        EXPECT_FALSE (presets.loadRow (0));
    }
}

// Every preset reaches the live cabinet list as its document says, becomes
// the active local patch under its name and waits for the device's request.
TEST (TarnowickPresets, EveryPresetLoadsIntoTheCabinetList)
{
    Offline o (128, 21);
    TarnowickPresets presets (o.offline.connection, o.files);
    o.announce();
    ASSERT_EQ (presets.getNumRows(), 18);
    auto& connection = o.offline.connection;
    const auto cabinetMessages = [&o] {
        int n = 0;
        for (const auto& sent : o.offline.sender.all())
            n += sent.message[0] == DeviceOpcodes::MSG_CAB_PARAMS ? 1 : 0;
        return n;
    };

    for (int row = 0; row < 18; ++row)
    {
        SCOPED_TRACE (row);
        AmpConnectionTestSeam::setSendCabBlockOnRequest (connection, false);
        ASSERT_TRUE (presets.loadRow (row));

        const auto expected = valuesOf (row);
        ASSERT_GT (expected.size(), 40u);
        for (const auto& w : expected)
            EXPECT_EQ (connection.getCabinetParams().getValue (w.index), w.value) << "index " << w.index;

        EXPECT_TRUE (connection.isLocalPatchActive());
        EXPECT_EQ (connection.getCurrentPatchName(), fullNameOf (row));

        // The device's request for the block is answered with the preset's values (two messages).
        const auto before = cabinetMessages();
        DeviceReports::feed (connection, { DeviceOpcodes::MSG_CAB_BLOCK_REQUEST });
        EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return cabinetMessages() == before + 2; }));
    }
    EXPECT_FALSE (presets.loadRow (18));
    EXPECT_FALSE (presets.loadRow (-1));
}

// The red marker belongs to the preset of the last double click, whatever
// the order; Return and the menu load without moving it.
TEST (TarnowickPresets, DoubleClickMarksItsPresetReturnAndMenuDoNot)
{
    Offline o (128, 21);
    TarnowickPresets presets (o.offline.connection, o.files);
    presets.setSize (300, 400);
    o.announce();
    auto& connection = o.offline.connection;

    presets.sortOrderChanged (2, false);   // by name, descending
    ASSERT_EQ (namesShown (presets)[0], "Warm Combos");
    presets.table.selectRow (0);
    EXPECT_EQ (presets.loadedRow(), -1);
    presets.cellDoubleClicked (0, 2, click (presets, {}));
    EXPECT_EQ (presets.getLoadedPreset(), 18);
    EXPECT_EQ (presets.loadedRow(), 0);
    EXPECT_EQ (connection.getCurrentPatchName(), fullNameOf (17));

    // Return on another row loads it; the marker stays.
    presets.returnKeyPressed (3);
    EXPECT_EQ (connection.getCurrentPatchName(), fullNameOf (presets.presetOfRow (3) - 1));
    EXPECT_EQ (presets.getLoadedPreset(), 18);

    // The menu's one item loads its row; the marker stays.
    presets.buildMenu (5);
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (presets.popupMenu); it.next();)
    {
        items.add (it.getItem().text);
        it.getItem().action();
    }
    EXPECT_EQ (items, juce::StringArray ("Load Patch"));
    EXPECT_EQ (connection.getCurrentPatchName(), fullNameOf (presets.presetOfRow (5) - 1));
    EXPECT_EQ (presets.getLoadedPreset(), 18);

    // Sorting again keeps the marker on its preset.
    presets.sortOrderChanged (1, true);
    EXPECT_EQ (presets.rowOfPreset (18), 17);
    EXPECT_EQ (presets.getLoadedPreset(), 18);
    EXPECT_EQ (presets.loadedRow(), 17);
}

// Another patch playing clears the table's selection; the loaded preset
// playing keeps it.
TEST (TarnowickPresets, AnotherLocalPatchDeselectsTheTable)
{
    Offline o (128, 21);
    TarnowickPresets presets (o.offline.connection, o.files);
    presets.setSize (300, 400);
    o.announce();
    auto& connection = o.offline.connection;

    presets.table.selectRow (4);
    presets.cellDoubleClicked (4, 2, click (presets, {}));
    o.announce();
    EXPECT_EQ (presets.table.getSelectedRow (0), 4);

    connection.setLocalPatch ("Some Local File");
    connection.getPatchList().sendSynchronousChangeMessage();
    EXPECT_EQ (presets.table.getNumSelectedRows(), 0);
    EXPECT_EQ (presets.getLoadedPreset(), 5);
}

//==============================================================================
// On the simulated two-channel simulator: a load uploads the filter data,
// which the device puts back together with a matching CRC, and the preset's
// values answer the device's next request for the cabinet block.
TEST (TarnowickPresets, LoadingAPresetUploadsItsFiltersAndAnswersTheCabinetRequest)
{
    ScopedLogCapture log;
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TemporaryFolder documents;
    SimulatedRig rig;
    auto device = rig.plug (128, 21);
    device->setRequestCabBlockAfterUpload (true);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    auto& engine = rig.connection.getCoefficientEngine();
    engine.setPauses (30, 10000);
    ScriptedPatchPrompts prompts;
    PatchFiles files { rig.connection, prompts, documents.root.getChildFile ("Saved Patches") };
    files.setCabinetHooks ({ [&engine] { engine.sendAll(); }, [&engine] { return engine.isEditorPaused(); } });

    TarnowickPresets presets (rig.connection, files);
    presets.setSize (300, 400);
    rig.connection.sendSynchronousChangeMessage();
    ASSERT_EQ (presets.getNumRows(), 18);

    for (int row : { 4, 17 })
    {
        SCOPED_TRACE (row);
        const auto uploadsBefore = device->uploads().size();
        presets.table.selectRow (row);
        presets.cellDoubleClicked (row, 2, click (presets, {}));

        // One upload at a time: another preset waits until this one is in.
        ASSERT_TRUE (engine.isEditorPaused());
        EXPECT_FALSE (presets.loadRow (0));

        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            const auto u = device->uploads();
            return u.size() > uploadsBefore && u.back().complete && ! rig.connection.getMessager().isUploading()
                   && ! engine.isEditorPaused();
        }));
        EXPECT_EQ (device->uploads().back().error, "");

        const auto expected = valuesOf (row);
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            for (const auto& w : expected)
                if (w.index < 84 && device->cabinetValue (w.index) != w.value)
                    return false;
            return true;
        }));
        EXPECT_EQ (rig.connection.getCurrentPatchName(), fullNameOf (row));
    }
}
