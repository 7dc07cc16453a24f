#include "patches/AmplifierPatches.h"

#include "base/UiStrings.h"
#include "device/files/PatchFiles.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace amplifierPatchesTests
{

// The device patches table on the simulated device: what it lists, and what
// reaches the device for each action on a row.
namespace
{
    void pump() { UiTestHelpers::deliverPending(); }

    // Patch commands (0x02) the device received from `first` on, as
    // (command, slot): 1 select, 2 write name.
    using Commands = std::vector<std::pair<int, int>>;

    Commands patchCommands (const sim::SimulatedDevice& device, size_t first, std::initializer_list<int> kinds = { 1, 2 })
    {
        Commands commands;
        const auto all = device.received();
        for (size_t i = first; i < all.size(); ++i)
        {
            const auto& m = all[i].message;
            if (m[0] == 0x02 && std::find (kinds.begin(), kinds.end(), (int) m[1]) != kinds.end())
                commands.push_back ({ m[1], m[2] });
        }
        return commands;
    }

    juce::MouseEvent clickWith (juce::Component& on, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 5.0f }, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &on, &on, now, { 10.0f, 5.0f }, now, 1, false);
    }

    // The table made before the device is read, as the patches panel makes
    // it; `prepare` scripts the device before the link starts.
    struct TableRig
    {
        explicit TableRig (int productId, const std::function<void (sim::SimulatedDevice&)>& prepare = {})
        {
            device = rig.plug (productId);
            if (prepare)
                prepare (*device);
            table = std::make_unique<AmplifierPatches> (rig.connection, files);
            table->setSize (300, 400);
            table->showRefusal = [this] (const juce::String& title, const juce::String& text)
            {
                refusals.add (title + ": " + text);
            };
            files.setClock ([] { return juce::Time (2026, 0, 5, 10, 0); });
            rig.start();
            const bool ready = SimulatedRig::waitUntil ([&] {
                return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device)
                       && rig.connection.getCurrentSlot() == 1 && rig.firmwareChecks.load() == 1;
            });
            EXPECT_TRUE (ready);
            pump();
        }

        int rowOfSlot (int slot) const
        {
            for (int row = 0; row < table->getRows().getNumShown(); ++row)
                if (table->slotOfRow (row) == slot)
                    return row;
            return -1;
        }

        std::vector<int> slotsShown() const
        {
            std::vector<int> slots;
            for (const auto& row : table->getRows().shown())
                slots.push_back (row.slot);
            return slots;
        }

        void sortBy (int column, bool forwards)
        {
            table->table.getHeader().setSortColumnId (column, forwards);
            pump();
        }

        // Runs the action of the row's menu item with that text.
        void chooseFromMenu (int row, const juce::String& text)
        {
            table->buildMenu (row);
            for (juce::PopupMenu::MenuItemIterator it (table->popupMenu); it.next();)
                if (it.getItem().text == text)
                    return it.getItem().action();
            ADD_FAILURE() << "no menu item " << text;
        }

        ScopedLogCapture log;
        UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
        TemporaryFolder temp;
        SimulatedRig rig;
        ScriptedPatchPrompts prompts;
        PatchFiles files { rig.connection, prompts, temp.root.getChildFile ("Saved Patches") };
        std::unique_ptr<AmplifierPatches> table;
        std::shared_ptr<sim::SimulatedDevice> device;
        juce::StringArray refusals;
    };

    // A product-1 device (128 slots) with a few named slots and slots 3 and
    // 5 unnamed.
    void nameSomeSlots (sim::SimulatedDevice& d)
    {
        d.setSlotName (2, "Lead Solo");
        d.setSlotName (3, "");
        d.setSlotName (4, "Crunch lead 2");
        d.setSlotName (5, "");
        d.setSlotName (6, "Clean");
        d.setSlotName (9, "lead 2");
        d.setSlotName (10, "LEAD 2");
    }
}

TEST (AmplifierPatches, ListsTheNamedSlotsAndMarksThePlayingOne)
{
    TableRig t (1, nameSomeSlots);

    EXPECT_EQ (t.table->getNumRows(), 126);
    EXPECT_EQ (t.rowOfSlot (3), -1);
    EXPECT_EQ (t.rowOfSlot (5), -1);
    const auto& rows = t.table->getRows().shown();
    EXPECT_EQ (rows[0], (DevicePatchRows::Row { 1, "Patch 1", true }));
    EXPECT_EQ (rows[2], (DevicePatchRows::Row { 4, "Crunch lead 2", false }));
    // Slot order is by number: 1, 2, 4 ... 9, 10, 11, not 1, 10, 100.
    const auto slots = t.slotsShown();
    EXPECT_EQ (std::vector<int> (slots.begin(), slots.begin() + 9), (std::vector<int> { 1, 2, 4, 6, 7, 8, 9, 10, 11 }));

    // A patch file playing: no row is red; the device switching slots moves
    // the red row at once.
    t.rig.connection.setLocalPatch ("From disk");
    pump();
    for (const auto& row : t.table->getRows().shown())
        EXPECT_FALSE (row.active) << row.slot;
    AmpConnectionTestSeam::setCurrentSlot (t.rig.connection, 6);
    pump();
    EXPECT_TRUE (t.table->getRows().getShown (t.rowOfSlot (6))->active);
    EXPECT_FALSE (t.table->getRows().getShown (t.rowOfSlot (1))->active);

    // A name changed on the device reaches the table.
    AmpConnectionTestSeam::setPatchName (t.rig.connection, 7, "Renamed elsewhere");
    pump();
    EXPECT_EQ (t.table->getRows().getShown (t.rowOfSlot (7))->name, "Renamed elsewhere");
}

TEST (AmplifierPatches, ActionsUseTheRowsSlotAfterSortingAndFiltering)
{
    TableRig t (1, nameSomeSlots);

    t.sortBy (DevicePatchRows::nameColumn, false);
    t.table->setFilterText ("LEAD 2");
    // Descending by name; "lead 2" and "LEAD 2" tie, the lower slot last.
    EXPECT_EQ (t.slotsShown(), (std::vector<int> { 10, 9, 4 }));

    const auto first = t.device->receivedCount();
    t.table->cellDoubleClicked (2, 2, clickWith (*t.table, {}));
    t.table->returnKeyPressed (0);
    t.chooseFromMenu (1, TRANS (UiStrings::loadPatch));
    // Rows that are not shown do nothing.
    t.table->cellDoubleClicked (3, 2, clickWith (*t.table, {}));
    t.table->returnKeyPressed (-1);
    ASSERT_TRUE (t.device->waitForReceived (first + 3, 2000));
    pump();
    EXPECT_EQ (patchCommands (*t.device, first), (Commands { { 1, 4 }, { 1, 10 }, { 1, 9 } }));
    EXPECT_EQ (t.device->currentSlot(), 9);

    // Rename the row that shows slot 4 through its menu and Return.
    t.chooseFromMenu (2, TRANS (UiStrings::renamePatch));
    auto* editor = t.table->getRenameEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "Crunch lead 2");
    EXPECT_EQ (editor->getBounds(), t.table->table.getCellPosition (DevicePatchRows::nameColumn, 2, true));
    editor->setText ("Lead Two");
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.device->slotName (4) == "Lead Two"; }));
    pump();
    EXPECT_EQ (patchCommands (*t.device, first), (Commands { { 1, 4 }, { 1, 10 }, { 1, 9 }, { 2, 4 } }));
    EXPECT_EQ (t.table->getRenameEditor(), nullptr);

    // The new name reaches the table through the patch list, sort and filter kept.
    EXPECT_EQ (t.slotsShown(), (std::vector<int> { 10, 9 }));
    t.table->setFilterText ("two");
    EXPECT_EQ (t.slotsShown(), (std::vector<int> { 4 }));
}

TEST (AmplifierPatches, ARenameEndsWithoutSendingWhenCancelledOrEmpty)
{
    TableRig t (1);
    const auto first = t.device->receivedCount();

    struct Case
    {
        const char* what;
        std::function<void (RenameEditor&)> end;
    };

    const Case cases[] = {
        { "Escape", [] (RenameEditor& e) { e.setText ("Other"); e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); } },
        { "a click elsewhere", [] (RenameEditor& e) { e.setText ("Other"); e.inputAttemptWhenModal(); } },
        { "Return on an empty name", [] (RenameEditor& e) { e.setText ({}); e.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        t.table->openRenameEditor (t.rowOfSlot (3));
        auto* editor = t.table->getRenameEditor();
        ASSERT_NE (editor, nullptr);
        c.end (*editor);
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.table->getRenameEditor() == nullptr; }));
    }

    pump();
    EXPECT_TRUE (patchCommands (*t.device, first).empty());
    EXPECT_EQ (t.device->slotName (3), "Patch 3");
}

TEST (AmplifierPatches, ANameTheDeviceCannotStoreIsRefusedBeforeAByteIsSent)
{
    const std::string longName = "A name of thirty characters!!";   // the device may report longer names
    TableRig t (1, [&] (sim::SimulatedDevice& d) { d.setSlotName (6, longName); });
    const auto first = t.device->receivedCount();
    const auto umlaut = juce::String::charToString ((juce::juce_wchar) 0xc4);

    // The editor shows the device's name and takes no more.
    t.table->openRenameEditor (t.rowOfSlot (6));
    auto* editor = t.table->getRenameEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), juce::String (longName));
    editor->setCaretPosition (editor->getTotalNumChars());
    editor->insertTextAtCaret ("x");
    EXPECT_EQ (editor->getText(), juce::String (longName));

    // Returning it unchanged: refused with a message, nothing sent.
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return t.table->getRenameEditor() == nullptr; }));
    ASSERT_EQ (t.refusals.size(), 1);
    EXPECT_TRUE (t.refusals[0].startsWith (TRANS (UiStrings::patchNameTooLong)));

    // The same for names handed over directly: counted in bytes as sent.
    for (const auto& name : { juce::String::repeatedString ("B", 22), juce::String::repeatedString (umlaut, 11) })
        t.table->renameSlot (7, name);
    EXPECT_EQ (t.refusals.size(), 3);

    pump();
    EXPECT_TRUE (patchCommands (*t.device, first).empty());
    EXPECT_EQ (t.device->slotName (6), longName);
    EXPECT_EQ (t.device->slotName (7), "Patch 7");

    // 21 bytes, two of them one letter, go through.
    const auto fits = juce::String::repeatedString (umlaut, 10) + "c";
    t.table->renameSlot (7, fits);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return juce::String::fromUTF8 (t.device->slotName (7).c_str()) == fits; }));
    EXPECT_EQ (t.refusals.size(), 3);
}

TEST (AmplifierPatches, ARightClickOpensTheMenuALeftClickDoesNot)
{
    TableRig t (1);
    juce::Component window;
    window.setBounds (0, 0, 300, 400);
    window.addAndMakeVisible (*t.table);
    window.addToDesktop (0);
    window.setVisible (true);

    // The menu window opens at once (a menu of a process without the focus
    // may close itself later, so look before the loop runs again).
    t.table->cellClicked (0, 2, clickWith (*t.table, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    t.table->cellClicked (4, 2, clickWith (*t.table, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it (t.table->popupMenu); it.next();)
        texts.add (it.getItem().text);
    juce::StringArray expected;
    expected.add (TRANS (UiStrings::renamePatch));
    expected.add (TRANS (UiStrings::loadPatch));
    expected.add (TRANS (UiStrings::saveLocalPatch));
    EXPECT_EQ (texts, expected);
    pump();
    window.removeChildComponent (t.table.get());
}

TEST (AmplifierPatches, SaveAsLocalPatchWritesTheRowsSlot)
{
    // Amplifier slots are written as they are; cabinet-simulator slots move
    // down one id into the layout of the live cabinet list first.
    for (const int product : { 1, 128 })
    {
        SCOPED_TRACE (product);
        TableRig t (product);
        t.sortBy (DevicePatchRows::slotColumn, false);
        const int slot = 2;
        const int row = t.rowOfSlot (slot);
        ASSERT_GE (row, 0);

        t.prompts.describe = SoundDocument::Info { "Saved", "Me", "-1", {}, {}, {} };
        t.prompts.overwrite = true;
        t.chooseFromMenu (row, TRANS (UiStrings::saveLocalPatch));
        EXPECT_EQ (t.prompts.lastDefaultName, "Patch 2");
        const auto saved = t.files.getPatchFolder().findChildFiles (juce::File::findFiles, false);
        ASSERT_EQ (saved.size(), 1);
        const auto file = saved[0];
        const auto written = file.loadFileAsString();
        ASSERT_TRUE (file.deleteFile());

        // The same file written from the device's own values of that slot.
        const auto values = t.device->slotData (slot);
        if (product == 128)
        {
            ParameterList layout (AmpConnection::cabinetListSize);
            layout.setValues (0, values.data(), (int) values.size(), false);
            t.files.saveCabPatchFile (layout, false, "Saved");
        }
        else
        {
            ParameterList layout (AmpConnection::devicePatchListSize);
            layout.setValues (1, values.data(), (int) values.size(), false);
            t.files.saveAmpPatchFile (layout, "Saved");
        }
        EXPECT_EQ (file.loadFileAsString(), written);
    }
}

TEST (AmplifierPatches, RenamingACabinetSimulatorSlotKeepsItsCabinetState)
{
    TableRig t (128);
    const auto first = t.device->receivedCount();

    t.table->renameSlot (2, "Room Mic");
    ASSERT_TRUE (t.device->waitForReceived (first + 2, 3000));

    const auto sent = t.device->received();
    EXPECT_EQ (sent[first].message[0], 0x02);
    EXPECT_EQ (sent[first].message[1], 2);
    EXPECT_EQ (sent[first].message[2], 2);
    EXPECT_EQ (sent[first + 1].message[0], 0xAF);
    EXPECT_EQ (sent[first + 1].message[1], 0);
}

// The rows arrive after the table was laid out and bring in the vertical
// scroll bar: the columns fit the width it leaves, so no horizontal bar shows
// under them; a filter leaving a few rows takes the vertical bar away and the
// columns fill the whole width again. Only a table narrower than the columns'
// least widths scrolls sideways.
TEST (AmplifierPatches, ColumnsFitTheWidthBesideTheVerticalScrollBar)
{
    TableRig t (1);
    auto& table = t.table->table;
    const auto columnsWidth = [&] { return table.getHeader().getTotalWidth(); };
    // Fitted columns may leave a pixel of rounding free, never overhang.
    const auto fitsWidth = [&] (int width) { return columnsWidth() <= width && columnsWidth() >= width - 2; };

    EXPECT_TRUE (table.getVerticalScrollBar().isVisible());
    EXPECT_FALSE (table.getHorizontalScrollBar().isVisible());
    EXPECT_TRUE (fitsWidth (table.getVisibleContentWidth())) << columnsWidth();
    EXPECT_LT (table.getVisibleContentWidth(), 300);

    t.table->setFilterText ("Patch 12");   // slots 12 and 120-128
    pump();
    EXPECT_FALSE (table.getVerticalScrollBar().isVisible());
    EXPECT_FALSE (table.getHorizontalScrollBar().isVisible());
    EXPECT_TRUE (fitsWidth (300)) << columnsWidth();

    t.table->setFilterText ({});
    pump();
    EXPECT_FALSE (table.getHorizontalScrollBar().isVisible());
    EXPECT_TRUE (fitsWidth (table.getVisibleContentWidth())) << columnsWidth();

    t.table->setSize (150, 400);
    pump();
    EXPECT_TRUE (table.getHorizontalScrollBar().isVisible());
}
} // namespace amplifierPatchesTests
