#include "patches/ExportsPatches.h"
#include "patches/LocalPatches.h"
#include "patches/model/FolderScan.h"

#include "base/UiStrings.h"
#include "device/files/Backups.h"
#include "device/link/DeviceMessages.h"
#include "device/files/PatchFiles.h"
#include "device/state/PatchTransfer.h"
#include "rigs/WiredPatchTransfer.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <map>
#include <vector>
#include <unistd.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchFolderPanelsTests
{

using UiTestHelpers::pumpUntil;

// The local-patches and backups trees on the simulated device: what a double
// click and the menus send, what the menus offer, and how the trees follow
// the disk.
namespace
{
    void pump() { UiTestHelpers::deliverPending(); }

    // Waits until the panel's folder scan has finished and its list's
    // messages have arrived.
    void scanned (PatchFolderPanel& panel)
    {
        UiTestHelpers::waitFor ("the folder scan to finish", [&panel] { return ! panel.getList().isStillLoading(); });
        pump();
    }

    juce::MouseEvent mouseEvent (juce::Component& on, juce::ModifierKeys mods, int clicks)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 5.0f }, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &on, &on, now, { 10.0f, 5.0f }, now, clicks, false);
    }

    juce::File make (const juce::File& root, const juce::String& path, const juce::String& text = "x")
    {
        auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    // The rows shown, as paths below the root, sorted.
    juce::StringArray sortedRows (const juce::TreeView& tree, const juce::File& root)
    {
        juce::StringArray shown;
        for (int row = 0; row < tree.getNumRowsInTree(); ++row)
            shown.add (juce::File (tree.getItemOnRow (row)->getUniqueName()).getRelativePathFrom (root));
        shown.sort (false);
        return shown;
    }

    bool selectEntry (PatchFolderPanel& panel, const juce::File& entry)
    {
        return pumpUntil ([&] {
            panel.getTree().setSelectedFile (entry);
            return panel.getTree().getNumSelectedFiles() > 0 && panel.getTree().getSelectedFile (0) == entry;
        });   // the folder is read on a thread of its own
    }

    // The menu's item texts, separators as "-".
    juce::StringArray menuTexts (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            texts.add (it.getItem().isSeparator ? "-" : it.getItem().text);
        return texts;
    }

    void choose (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().text == text)
                return it.getItem().action();
        ADD_FAILURE() << "no menu item " << text;
    }

    // A device on the simulated bus with its patches read, the patch files
    // and backups wired to the connection as the application wires them.
    struct PanelRig
    {
        explicit PanelRig (int productId)
        {
            device = rig.plug (productId);

            AmpConnection::OperationHooks hooks;
            hooks.readAmpPatch = [this] (const juce::File& file, ParameterList& into, bool apply) { return files.loadAmpPatchFile (file, into, apply); };
            hooks.readCabPatch = [this] (const juce::File& file, ParameterList& into, bool apply) { return files.loadCabPatchFile (file, into, apply); };
            hooks.showPatchToAmp = [this] (const juce::String& name, int slot, bool fromStaging)
            {
                saveDialogs.add (name + "|" + juce::String (slot) + "|" + (fromStaging ? "staging" : "current"));
            };
            rig.connection.setOperationHooks (hooks);
            files.setTrashHome (documents.root.getChildFile ("data"));
            rig.start();
        }

        bool ready()
        {
            return transfer.readingDone (*device, 30000);
        }

        bool restoreDone() { return transfer.restoreDone (30000); }

        ScopedLogCapture log;
        UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
        TemporaryFolder documents;
        SimulatedRig rig;
        WiredPatchTransfer transfer { rig };
        std::shared_ptr<sim::SimulatedDevice> device;
        ScriptedPatchPrompts prompts;
        PatchFiles files { rig.connection, prompts, documents.root.getChildFile ("Saved Patches") };
        int confirmations = 0;
        Backups backups { rig.connection, documents.root, [this] {
            Backups::Dialogs d;
            d.confirm = [this] (const juce::String&, const juce::String&) { ++confirmations; return true; };
            d.showInformation = [] (const juce::String&, const juce::String&) {};
            d.showWarning = [] (const juce::String&, const juce::String&) {};
            return d;
        }() };
        juce::StringArray saveDialogs;
    };

    // The last patch-parameter message (0x03) from index `first` on.
    std::vector<std::uint8_t> lastPatchBlock (const sim::SimulatedDevice& device, size_t first)
    {
        const auto all = device.received();
        for (size_t i = all.size(); i-- > first;)
            if (all[i].message[0] == 0x03 && all[i].message[3] == 43)
                return { all[i].message.begin() + 4, all[i].message.begin() + 4 + 43 };
        return {};
    }
}

TEST (LocalPatches, DoubleClickLoadsThePatchAndSendsAll43Values)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());

    // A patch file of distinct values, written by the program itself.
    ParameterList values (r.rig.connection.getPatchParams());
    for (int id = 1; id <= 43; ++id)
        values.setValue (id, (unsigned char) ((id * 3 + 1) & 0x7f), false);
    values.setValue (1, 2, false);
    r.prompts.describe = SoundDocument::Info { "Warm Lead", "me", "-1", "", "", "" };
    const auto saved = r.files.saveAmpPatchFile (values, "Warm Lead");
    ASSERT_EQ (saved.outcome, PatchFiles::Outcome::saved);

    LocalPatches panel (r.rig.connection, r.files, r.documents.root.getChildFile ("Saved Patches"));
    panel.setSize (300, 400);
    ASSERT_TRUE (selectEntry (panel, saved.file));

    // A folder double-clicked loads nothing.
    const auto before = r.device->receivedCount();
    panel.getTree().setSelectedFile (saved.file.getParentDirectory());
    pump();
    panel.mouseDoubleClick (mouseEvent (panel.getTree(), {}, 2));
    pump();
    EXPECT_TRUE (lastPatchBlock (*r.device, before).empty());

    ASSERT_TRUE (selectEntry (panel, saved.file));
    panel.mouseDoubleClick (mouseEvent (panel.getTree(), {}, 2));
    ASSERT_TRUE (r.device->waitForReceived (before + 1, 3000));
    pump();

    const auto sent = lastPatchBlock (*r.device, before);
    ASSERT_EQ (sent.size(), 43u);
    // What the device got is what the connection now holds, and the file's
    // amplifier values are among it.
    const auto held = r.rig.connection.getPatchParams().getValues (1);
    EXPECT_EQ (sent, std::vector<std::uint8_t> (held.begin(), held.begin() + 43));
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ (sent[(size_t) id - 1], values.getValue (id)) << id;
    EXPECT_TRUE (r.rig.connection.isLocalPatchActive());
    EXPECT_EQ (r.rig.connection.getCurrentPatchName(), "Warm Lead");

    // The active local patch keeps its file selected.
    pump();
    EXPECT_EQ (panel.getTree().getSelectedFile (0), saved.file);
}

TEST (LocalPatches, SaveToDeviceGoesThroughTheSaveToSlotDialog)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());

    ParameterList values (r.rig.connection.getPatchParams());
    for (int id = 1; id <= 43; ++id)
        values.setValue (id, (unsigned char) ((id * 7 + 5) & 0x7f), false);
    values.setValue (1, 3, false);
    r.prompts.describe = SoundDocument::Info { "Big Room", "", "-1", "", "", "" };
    const auto saved = r.files.saveAmpPatchFile (values, "Big Room");
    ASSERT_EQ (saved.outcome, PatchFiles::Outcome::saved);

    LocalPatches panel (r.rig.connection, r.files, r.documents.root.getChildFile ("Saved Patches"));
    panel.setSize (300, 400);
    ASSERT_TRUE (selectEntry (panel, saved.file));
    panel.buildMenu();
    choose (panel.menu, UiStrings::saveToDevice);

    ASSERT_EQ (r.saveDialogs.size(), 1);
    EXPECT_TRUE (r.saveDialogs[0].startsWith ("Big Room|"));
    EXPECT_TRUE (r.saveDialogs[0].endsWith ("|staging"));

    // The file's values wait for the dialog's store, which writes them into the slot.
    const auto before = r.device->receivedCount();
    r.rig.connection.writeSlotValues (2, true);
    ASSERT_TRUE (r.device->waitForReceived (before + 1, 2000));
    const auto staged = r.device->slotData (2);
    ASSERT_GE (staged.size(), 43u);
    for (int id = 1; id <= 8; ++id)
        EXPECT_EQ (staged[(size_t) id - 1], values.getValue (id)) << id;
}

TEST (LocalPatches, TheMenuFollowsTheSelectionAndTheFamily)
{
    struct Case
    {
        const char* what;
        int productId;
        std::vector<const char*> selected;
        juce::StringArray expected;
    };
    const std::vector<Case> cases {
        { "one patch, amplifier", 1, { "Clean.tarnw" },
          { "Patches Info", "Load Patch", "Save To Device", "-", "Collapse all folders", "Expand all folders", "-", "Delete", "Duplicate Patch", "Rename Patch", "Show File" } },
        { "one folder", 1, { "Live" },
          { "Collapse all folders", "Expand all folders", "-", "Delete", "Duplicate Folder", "Rename Folder", "Show File" } },
        { "two entries", 1, { "Clean.tarnw", "Live" },
          { "Collapse all folders", "Expand all folders", "-", "Delete", "Show File" } },
        { "one patch, cabinet simulator", 144, { "Room.torvan" },
          { "Patches Info", "Load Patch", "-", "Collapse all folders", "Expand all folders", "-", "Delete", "Duplicate Patch", "Rename Patch", "Show File" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PanelRig r (c.productId);
        ASSERT_TRUE (pumpUntil ([&] { return r.rig.connection.getModelRecord() != nullptr; }));
        const auto root = r.documents.root.getChildFile ("Saved Patches");
        make (root, "Clean.tarnw");
        make (root, "Room.torvan");
        make (root, "Live/Song.tarnw");

        LocalPatches panel (r.rig.connection, r.files, root);
        panel.setSize (300, 400);
        pump();
        for (size_t i = 0; i < c.selected.size(); ++i)
            ASSERT_TRUE (pumpUntil ([&] {
                const auto entry = root.getChildFile (c.selected[i]);
                if (auto* item = [&]() -> juce::TreeViewItem* {
                        for (int row = 0; row < panel.getTree().getNumRowsInTree(); ++row)
                            if (auto* it = panel.getTree().getItemOnRow (row); it->getUniqueName() == entry.getFullPathName())
                                return it;
                        return nullptr; }())
                {
                    item->setSelected (true, i == 0);
                    return true;
                }
                return false;
            }));
        panel.buildMenu();
        // A separator is never the menu's first entry.
        EXPECT_EQ (menuTexts (panel.menu), c.expected);
    }
}

TEST (LocalPatches, FollowsTheDiskKeepingFoldersOpenOrClosed)
{
    PanelRig r (1);
    ASSERT_TRUE (pumpUntil ([&] { return r.rig.connection.getModelRecord() != nullptr; }));
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    make (root, "Live/Song 1.tarnw");
    make (root, "Studio/Take 1.tarnw");
    make (root, "notes.txt");

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 400);
    auto& tree = panel.getTree();
    ASSERT_TRUE (pumpUntil ([&] { return tree.getNumRowsInTree() == 4; })) << tree.getNumRowsInTree();

    // Close "Studio", then another program adds a file to "Live".
    for (int row = 0; row < tree.getNumRowsInTree(); ++row)
        if (auto* item = tree.getItemOnRow (row); item->getUniqueName() == root.getChildFile ("Studio").getFullPathName())
            item->setOpen (false);
    ASSERT_EQ (tree.getNumRowsInTree(), 3);

    make (root, "Live/Song 2.tarnw");
    ASSERT_TRUE (pumpUntil ([&] {
        for (int row = 0; row < tree.getNumRowsInTree(); ++row)
            if (tree.getItemOnRow (row)->getUniqueName() == root.getChildFile ("Live/Song 2.tarnw").getFullPathName())
                return true;
        return false;
    }));
    scanned (panel);
    EXPECT_EQ (tree.getNumRowsInTree(), 4);   // Live, its two songs, Studio still closed
}

// The find box's text narrows the tree to the patches whose name holds it
// (blanks and case ignored), with the folders around them open; folders
// without a match go. Clearing it brings back every entry, and the folder
// the user had closed is closed again.
TEST (LocalPatches, NameFilterNarrowsTheTreeAndClearingBringsItBack)
{
    // The device's start-up (identification and the reading of its patches)
    // is over before the panel is made.
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    for (auto* path : { "Clean Lead.tarnw", "Crunch.tarnw", "notes.txt", "Live/Solo Lead.tarnw",
                        "Live/Deep/Big Lead.tarnw", "Live/Rhythm.tarnw", "Studio/Take 1.tarnw",
                        "Studio/Lead sheet.txt" })
        make (root, path);
    root.getChildFile ("Empty").createDirectory();

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 600);
    auto& tree = panel.getTree();

    // The rows shown, as paths below the root, in order.
    auto rows = [&]
    {
        juce::StringArray shown;
        for (int row = 0; row < tree.getNumRowsInTree(); ++row)
            shown.add (juce::File (tree.getItemOnRow (row)->getUniqueName()).getRelativePathFrom (root));
        return shown;
    };
    auto showsSorted = [&] (juce::StringArray expected)
    {
        expected.sort (false);
        return pumpUntil ([&] { auto now = rows(); now.sort (false); return now == expected; });
    };

    const juce::StringArray everything { "Clean Lead.tarnw", "Crunch.tarnw", "Empty", "Live", "Live/Deep",
                                         "Live/Deep/Big Lead.tarnw", "Live/Rhythm.tarnw", "Live/Solo Lead.tarnw",
                                         "Studio", "Studio/Take 1.tarnw" };
    ASSERT_TRUE (showsSorted (everything)) << rows().joinIntoString (", ");

    auto itemOf = [&] (const juce::String& path) -> juce::TreeViewItem*
    {
        for (int row = 0; row < tree.getNumRowsInTree(); ++row)
            if (tree.getItemOnRow (row)->getUniqueName() == root.getChildFile (path).getFullPathName())
                return tree.getItemOnRow (row);
        return nullptr;
    };
    ASSERT_NE (itemOf ("Studio"), nullptr);
    itemOf ("Studio")->setOpen (false);
    ASSERT_EQ (tree.getNumRowsInTree(), everything.size() - 1);

    struct Case { const char* text; juce::StringArray shown; };
    const Case cases[] = {
        { "lead",     { "Clean Lead.tarnw", "Live", "Live/Deep", "Live/Deep/Big Lead.tarnw", "Live/Solo Lead.tarnw" } },
        { " SO LO ",  { "Live", "Live/Solo Lead.tarnw" } },
        { "take",     { "Studio", "Studio/Take 1.tarnw" } },    // open while it holds the match
        { "sheet",    {} },                                     // only the file of another kind holds it
        { "tarnw",    {} },                                     // the extension is no part of the name
        { "cr",       { "Crunch.tarnw" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        panel.setNameFilter (c.text);
        EXPECT_EQ (panel.getNameFilter(), c.text);
        EXPECT_TRUE (showsSorted (c.shown)) << rows().joinIntoString (", ");
    }

    // Blanks only count as no text: everything is back, but the inside of
    // the folder closed before the filtering.
    auto withoutStudio = everything;
    withoutStudio.removeString ("Studio/Take 1.tarnw");
    panel.setNameFilter ("  ");
    EXPECT_TRUE (showsSorted (withoutStudio)) << rows().joinIntoString (", ");

    panel.setNameFilter ("lead");
    ASSERT_TRUE (showsSorted (cases[0].shown));
    panel.setNameFilter ({});
    EXPECT_TRUE (showsSorted (withoutStudio)) << rows().joinIntoString (", ");
    scanned (panel);
    ASSERT_NE (itemOf ("Studio"), nullptr);
    EXPECT_FALSE (itemOf ("Studio")->isOpen());
}

// Typing and clearing faster than the folder is scanned, with the
// connection's own messages landing in between: every clear lands while the
// scans of the texts before it are still in flight and before their items
// were built. The tree ends whole, the folder the user closed closed, and
// the connection's messages neither replace the filter nor rescan the tree.
TEST (LocalPatches, ClearsLandingWhileScansAreInFlightLeaveTheTreeWhole)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    for (auto* path : { "Clean Lead.tarnw", "Crunch.tarnw", "Live/Solo Lead.tarnw", "Live/Deep/Big Lead.tarnw",
                        "Live/Rhythm.tarnw", "Studio/Take 1.tarnw" })
        make (root, path);

    // Counts the connection's messages once the panel has had them (the
    // later a listener registers, the earlier it hears).
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++heard; }
        int heard = 0;
    } connectionMessages;
    r.rig.connection.addChangeListener (&connectionMessages);

    {
        LocalPatches panel (r.rig.connection, r.files, root);
        panel.setSize (300, 600);
        auto& tree = panel.getTree();

        auto rows = [&] { return sortedRows (tree, root); };
        const juce::StringArray everything { "Clean Lead.tarnw", "Crunch.tarnw", "Live", "Live/Deep", "Live/Deep/Big Lead.tarnw",
                                             "Live/Rhythm.tarnw", "Live/Solo Lead.tarnw", "Studio", "Studio/Take 1.tarnw" };
        auto withoutStudio = everything;
        withoutStudio.removeString ("Studio/Take 1.tarnw");

        ASSERT_TRUE (pumpUntil ([&] { return rows() == everything; })) << rows().joinIntoString (", ");
        for (int row = 0; row < tree.getNumRowsInTree(); ++row)
            if (tree.getItemOnRow (row)->getUniqueName() == root.getChildFile ("Studio").getFullPathName())
                tree.getItemOnRow (row)->setOpen (false);
        ASSERT_EQ (rows(), withoutStudio);

        // The connection's messages leave the tree alone.
        const auto* filterBefore = panel.getList().getFilter();
        const int heardBefore = connectionMessages.heard;
        for (int i = 0; i < 3; ++i)
        {
            r.rig.connection.sendChangeMessage();
            pumpUntil ([&] { return connectionMessages.heard > heardBefore + i; });
        }
        EXPECT_EQ (panel.getList().getFilter(), filterBefore);
        EXPECT_FALSE (panel.getList().isStillLoading());
        EXPECT_EQ (rows(), withoutStudio);

        // Each burst ends in a clear, without a pause before it.
        const std::vector<std::vector<const char*>> bursts {
            { "lead", "" },
            { "l", "le", "lea", "lead", "" },
            { "cr", "  ", "take", "" },
        };
        for (const auto& burst : bursts)
        {
            for (auto* text : burst)
            {
                panel.setNameFilter (text);
                r.rig.connection.sendChangeMessage();
            }
            EXPECT_TRUE (pumpUntil ([&] { return rows() == withoutStudio && ! panel.getList().isStillLoading(); }))
                << burst.front() << ": " << rows().joinIntoString (", ");
        }

        // And a clear that lands once the filtered tree has shown.
        panel.setNameFilter ("lead");
        ASSERT_TRUE (pumpUntil ([&] { return rows().contains ("Live/Solo Lead.tarnw") && ! rows().contains ("Crunch.tarnw"); }));
        panel.setNameFilter ({});
        EXPECT_TRUE (pumpUntil ([&] { return rows() == withoutStudio && ! panel.getList().isStillLoading(); }))
            << rows().joinIntoString (", ");
    }
    r.rig.connection.removeChangeListener (&connectionMessages);
}

// Typing again before a clear has landed: the openness the clear waits to
// lay on is the user's, not the filtered tree's still shown. The new text
// shows its match inside the folder the user had closed, and the next clear
// closes that folder again.
TEST (LocalPatches, TypingAgainBeforeAClearHasLandedKeepsTheClosedFolder)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    for (auto* path : { "Clean Lead.tarnw", "Live/Solo Lead.tarnw", "Studio/Take 1.tarnw" })
        make (root, path);

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 600);
    auto& tree = panel.getTree();

    auto rows = [&] { return sortedRows (tree, root); };
    auto settlesOn = [&] (const juce::StringArray& expected)
    {
        return pumpUntil ([&] { return rows() == expected && ! panel.getList().isStillLoading(); });
    };

    ASSERT_TRUE (settlesOn ({ "Clean Lead.tarnw", "Live", "Live/Solo Lead.tarnw", "Studio", "Studio/Take 1.tarnw" }))
        << rows().joinIntoString (", ");
    for (int row = 0; row < tree.getNumRowsInTree(); ++row)
        if (tree.getItemOnRow (row)->getUniqueName() == root.getChildFile ("Studio").getFullPathName())
            tree.getItemOnRow (row)->setOpen (false);

    panel.setNameFilter ("lead");
    ASSERT_TRUE (settlesOn ({ "Clean Lead.tarnw", "Live", "Live/Solo Lead.tarnw" })) << rows().joinIntoString (", ");

    panel.setNameFilter ({});
    panel.setNameFilter ("take");
    EXPECT_TRUE (settlesOn ({ "Studio", "Studio/Take 1.tarnw" })) << rows().joinIntoString (", ");

    panel.setNameFilter ({});
    EXPECT_TRUE (settlesOn ({ "Clean Lead.tarnw", "Live", "Live/Solo Lead.tarnw", "Studio" })) << rows().joinIntoString (", ");
}

TEST (LocalPatches, DeleteTrashesTheSelectionAndRenameStaysInTheFolder)
{
    PanelRig r (1);
    ASSERT_TRUE (pumpUntil ([&] { return r.rig.connection.getModelRecord() != nullptr; }));
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    const auto folder = root.getChildFile ("Live.set");
    make (folder, "Song.tarnw");
    const auto clean = make (root, "Clean.tarnw");

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.operations.setTrashHome (r.documents.root.getChildFile ("data"));
    panel.setSize (300, 400);
    // A rescan rebuilds the tree's items: let the one for the files made
    // above pass before selecting.
    scanned (panel);

    // A hostile rename of the folder is refused; its editor starts at "Live".
    ASSERT_TRUE (selectEntry (panel, folder));
    panel.openRenameEditor ([&] (const juce::File& entry, const juce::String& text) { panel.renameEntry (entry, text); });
    ASSERT_NE (panel.getRenameEditor(), nullptr);
    EXPECT_EQ (panel.getRenameEditor()->getText(), "Live");
    panel.getRenameEditor()->setText ("../../Escaped");
    panel.getRenameEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_FALSE (r.documents.root.getChildFile ("Escaped").exists());

    // Escape changes nothing.
    panel.openRenameEditor ([&] (const juce::File& entry, const juce::String& text) { panel.renameEntry (entry, text); });
    ASSERT_NE (panel.getRenameEditor(), nullptr);
    panel.getRenameEditor()->setText ("Gig");
    panel.getRenameEditor()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    pump();
    EXPECT_TRUE (folder.isDirectory());

    ASSERT_TRUE (selectEntry (panel, clean));
    panel.buildMenu();
    choose (panel.menu, TRANS (UiStrings::d));
    EXPECT_FALSE (clean.exists());
    EXPECT_TRUE (r.documents.root.getChildFile ("data/Trash/files/Clean.tarnw").existsAsFile());
}

// A library whose folders link back into themselves: a link to "Saved
// Patches" itself, one to its grandparent, two folders linking to each
// other, 20 patch files beside them. Each folder is entered once: the tree
// comes to rest with the real folders and files only, the program's open
// files stay few, and a rescan (a change on disk) ends in the same tree.
// The backups tree, folders closed, leaves such links out the same way.
TEST (LocalPatches, LinkLoopsAreNotEnteredAndTheTreeComesToRest)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    juce::StringArray expected;
    for (int i = 1; i <= 20; ++i)
        expected.add (make (root, "Patch " + juce::String (i) + ".tarnw").getFileName());
    make (root, "A/In A.tarnw");
    make (root, "B/In B.tarnw");
    expected.addArray ({ "A", "A/In A.tarnw", "B", "B/In B.tarnw" });
    auto link = [] (const juce::File& from, const char* target)
    {
        return ::symlink (target, from.getFullPathName().toRawUTF8()) == 0;
    };
    ASSERT_TRUE (link (root.getChildFile ("Self"), "."));
    ASSERT_TRUE (link (root.getChildFile ("Grandparent"), "../.."));
    ASSERT_TRUE (link (root.getChildFile ("A/To B"), "../B"));
    ASSERT_TRUE (link (root.getChildFile ("B/To A"), "../A"));

    auto openFiles = []
    {
        int count = 0;
        if (auto* dir = ::opendir ("/proc/self/fd"))
        {
            while (::readdir (dir) != nullptr)
                ++count;
            ::closedir (dir);
        }
        return count;
    };
    const int filesBefore = openFiles();

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 2000);
    auto rows = [&] { return sortedRows (panel.getTree(), root); };
    expected.sort (false);
    EXPECT_TRUE (pumpUntil ([&] { return rows() == expected && ! panel.getList().isStillLoading(); }))
        << rows().joinIntoString (", ");
    EXPECT_TRUE (pumpUntil ([&] { return r.log.countContaining ("Listed 22 files in 3 folders for the LocalPatches tree") == 1; }));

    // The watcher's descriptors and the scan thread's: no folder is held open.
    EXPECT_LE (openFiles(), filesBefore + 4);

    panel.folderChanged (root);
    scanned (panel);
    EXPECT_EQ (rows(), expected);
    EXPECT_EQ (r.log.countContaining ("Listed 22 files in 3 folders for the LocalPatches tree"), 2);

    const auto backupsRoot = r.documents.root.getChildFile ("Backups");
    make (backupsRoot, "Gig/Set.btarnw");
    ASSERT_TRUE (link (backupsRoot.getChildFile ("Self"), "."));
    ASSERT_TRUE (link (backupsRoot.getChildFile ("Gig/Up"), ".."));
    ExportsPatches backupsPanel (r.backups, backupsRoot);
    backupsPanel.setSize (300, 400);
    ASSERT_TRUE (selectEntry (backupsPanel, backupsRoot.getChildFile ("Gig/Set.btarnw")));
    scanned (backupsPanel);
    EXPECT_EQ (backupsPanel.getTree().getNumRowsInTree(), 2);   // "Gig" and its backup
}

// A library of 5,000 patch files, 4,500 of them in one folder: the tree
// lists it whole (every folder open), the name filter finds one patch in
// it and clearing the filter brings the whole list back.
TEST (LocalPatches, ALargeLibraryIsListedWholeAndFilteredOnTheWholeList)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    for (int i = 0; i < 4500; ++i)
        make (root, "Big/Patch " + juce::String (i) + ".tarnw");
    for (int f = 0; f < 10; ++f)
        for (int i = 0; i < 50; ++i)
            make (root, "Set " + juce::String (f) + "/Song " + juce::String (i) + ".tarnw");

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 400);
    auto& tree = panel.getTree();
    const juce::String whole ("Listed 5000 files in 12 folders for the LocalPatches tree");
    ASSERT_TRUE (pumpUntil ([&] { return r.log.countContaining (whole) == 1; }));
    EXPECT_EQ (tree.getNumItemsShown(), 5000 + 11);

    panel.setNameFilter ("patch 4499");
    EXPECT_TRUE (pumpUntil ([&] { return tree.getNumItemsShown() == 2 && ! panel.getList().isStillLoading(); }))
        << tree.getNumItemsShown();
    ASSERT_EQ (tree.getNumRowsInTree(), 2);
    EXPECT_EQ (tree.getItemOnRow (1)->getUniqueName(), root.getChildFile ("Big/Patch 4499.tarnw").getFullPathName());

    panel.setNameFilter ({});
    EXPECT_TRUE (pumpUntil ([&] { return tree.getNumItemsShown() == 5011 && ! panel.getList().isStillLoading(); }))
        << tree.getNumItemsShown();
}

// A chain of 300 folders, one in the next, with a patch at the bottom:
// the tree lists it whole (every folder open) and the name filter finds the
// patch. The work grows with the depth, not its square: the folder rule
// reads a few identities per folder, where looking at every folder above
// each one read about depth² / 2; the tree lays on each folder's listing a
// few times per scan, where walking every open folder at each folder read
// laid on up to depth² / 2.
TEST (LocalPatches, ADeepFolderChainIsListedWholeAndItsPatchFoundByTheFilter)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    constexpr int depth = 300;
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    juce::String chain;
    for (int i = 0; i < depth; ++i)
        chain << "d/";
    const auto patch = make (root, chain + "Deep Lead.tarnw");

    const auto readBefore = FolderScan::identitiesReadSoFar();
    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 400);
    auto& tree = panel.getTree();
    ASSERT_TRUE (pumpUntil ([&] { return tree.getNumItemsShown() == depth + 1 && ! panel.getList().isStillLoading(); }, 120000))
        << tree.getNumItemsShown();
    EXPECT_EQ (tree.getNumItemsShown(), depth + 1);

    panel.setNameFilter ("deep lead");
    EXPECT_TRUE (pumpUntil ([&] { return tree.getNumItemsShown() == depth + 1 && ! panel.getList().isStillLoading()
                                          && tree.getNumRowsInTree() == depth + 1; }, 120000))
        << tree.getNumItemsShown();
    EXPECT_EQ (tree.getItemOnRow (depth)->getUniqueName(), patch.getFullPathName());

    panel.setNameFilter ("no such patch");
    EXPECT_TRUE (pumpUntil ([&] { return tree.getNumItemsShown() == 0 && ! panel.getList().isStillLoading(); }, 120000))
        << tree.getNumItemsShown();

    const auto read = FolderScan::identitiesReadSoFar() - readBefore;
    EXPECT_LE (read, 8 * depth) << read;

    // Three scans of the chain (the whole, the filtered and the empty one),
    // each laying on every folder a few times.
    EXPECT_LE (tree.getListingsLaid(), 3 * 4 * (depth + 1)) << tree.getListingsLaid();
}

// Every folder item's path with whether it is open (items inside closed
// folders included), walked without recursing.
std::map<juce::String, bool> folderOpenness (juce::TreeView& tree)
{
    std::map<juce::String, bool> open;
    std::vector<juce::TreeViewItem*> pending;
    if (auto* root = tree.getRootItem())
        pending.push_back (root);
    while (! pending.empty())
    {
        auto* item = pending.back();
        pending.pop_back();
        if (item != tree.getRootItem() && item->mightContainSubItems())
            open[item->getUniqueName()] = item->isOpen();
        for (int i = 0; i < item->getNumSubItems(); ++i)
            pending.push_back (item->getSubItem (i));
    }
    return open;
}

// The item of the entry, followed down from the root by its path.
juce::TreeViewItem* itemOf (juce::TreeView& tree, const juce::File& entry)
{
    const auto path = entry.getFullPathName();
    auto* item = tree.getRootItem();
    while (item != nullptr && item->getUniqueName() != path)
    {
        juce::TreeViewItem* next = nullptr;
        for (int i = 0; i < item->getNumSubItems() && next == nullptr; ++i)
            if (const auto sub = item->getSubItem (i)->getUniqueName(); sub == path || path.startsWith (sub + "/"))
                next = item->getSubItem (i);
        item = next;
    }
    return item;
}

// A chain of 300 folders with a patch at the bottom and a side folder half
// way down, the user having closed the side folder and the chain's last one
// and selected the side folder. Typing a name finds the deep patch (every
// folder opens, the side folder goes); clearing gives back the same folders
// open and closed, but not the selection: the side folder's item is new and
// starts unselected. The openness comes back by one look-up
// per item: laying the whole kept state on the whole tree at each step of
// the rescan cost the square of the depth.
TEST (LocalPatches, FilteringADeepChainAndClearingGivesBackTheSameOpenFolders)
{
    PanelRig r (1);
    ASSERT_TRUE (r.ready());
    constexpr int depth = 300;
    const auto root = r.documents.root.getChildFile ("Saved Patches");
    juce::String chain, half;
    for (int i = 0; i < depth; ++i)
        chain << "d/";
    for (int i = 0; i < depth / 2; ++i)
        half << "d/";
    const auto patch = make (root, chain + "Deep Lead.tarnw");
    const auto side = make (root, half + "Side/Side Song.tarnw").getParentDirectory();
    const auto deepest = patch.getParentDirectory();
    const int wholeItems = depth + 3;   // the chain's folders, the patch, the side folder and its song

    LocalPatches panel (r.rig.connection, r.files, root);
    panel.setSize (300, 400);
    auto& tree = panel.getTree();
    auto settled = [&] (auto condition)
    {
        return pumpUntil ([&] { return ! panel.getList().isStillLoading() && condition(); }, 120000);
    };
    ASSERT_TRUE (settled ([&] { return tree.getNumItemsShown() == wholeItems; })) << tree.getNumItemsShown();

    ASSERT_TRUE (selectEntry (panel, side));
    for (const auto& folder : { side, deepest })
    {
        auto* item = itemOf (tree, folder);
        ASSERT_NE (item, nullptr) << folder.getFullPathName();
        item->setOpen (false);
    }
    const auto before = folderOpenness (tree);
    ASSERT_EQ (before.size(), (size_t) depth + 1);
    EXPECT_FALSE (before.at (side.getFullPathName()));
    EXPECT_FALSE (before.at (deepest.getFullPathName()));
    const int shownBefore = tree.getNumItemsShown();
    ASSERT_EQ (shownBefore, wholeItems - 2);

    panel.setNameFilter ("deep lead");
    ASSERT_TRUE (settled ([&] { return tree.getNumItemsShown() == depth + 1 && tree.getNumRowsInTree() == depth + 1; }))
        << tree.getNumItemsShown();
    EXPECT_EQ (tree.getItemOnRow (depth)->getUniqueName(), patch.getFullPathName());

    const auto lookUpsBefore = tree.getOpennessLookUps();
    panel.setNameFilter ({});
    EXPECT_TRUE (settled ([&] { return tree.getNumItemsShown() == shownBefore; })) << tree.getNumItemsShown();
    EXPECT_EQ (folderOpenness (tree), before);
    EXPECT_EQ (tree.getNumSelectedFiles(), 0);

    // The items there when the clear came (the filtered chain) and the ones
    // it brought back, each looked up about once.
    const auto lookUps = tree.getOpennessLookUps() - lookUpsBefore;
    EXPECT_LE (lookUps, 2 * wholeItems) << lookUps;
}

TEST (ExportsPatches, ListsBackupsOnlyAndItsMenuIsFixedEnglish)
{
    PanelRig r (17);
    const auto root = r.documents.root.getChildFile ("Backups");
    const auto backup = make (root, "Old.btarnw");
    make (root, "Family/cab.bin");
    make (root, "Cab.bin");
    make (root, "Family/nested.btarnw");

    ExportsPatches panel (r.backups, root);
    panel.setSize (300, 400);
    auto& tree = panel.getTree();
    // Folders start closed: "Family" and "Old.btarnw"; no ".bin" file.
    ASSERT_TRUE (pumpUntil ([&] { return tree.getNumRowsInTree() == 2; })) << tree.getNumRowsInTree();
    scanned (panel);
    juce::StringArray shown;
    for (int row = 0; row < tree.getNumRowsInTree(); ++row)
        shown.add (juce::File (tree.getItemOnRow (row)->getUniqueName()).getFileName());
    shown.sort (true);
    EXPECT_EQ (shown, juce::StringArray ({ "Family", "Old.btarnw" }));

    // A folder gets no menu.
    ASSERT_TRUE (selectEntry (panel, root.getChildFile ("Family")));
    EXPECT_FALSE (panel.buildMenu());

    ASSERT_TRUE (selectEntry (panel, backup));
    ASSERT_TRUE (panel.buildMenu());
    EXPECT_EQ (menuTexts (panel.menu), juce::StringArray ({ "Show Info", "Save To Device", "-", "Delete", "Rename", "Show File" }));

    // Renaming onto another backup asks first; declined, both stay.
    make (root, "Gig.btarnw", "gig");
    panel.operations = PatchFileOperations ({ [] (const juce::File&) { return false; }, {} });
    panel.runMenuResult (ExportsPatches::renameEntry);
    ASSERT_NE (panel.getRenameEditor(), nullptr);
    EXPECT_EQ (panel.getRenameEditor()->getText(), "Old");
    panel.getRenameEditor()->setText ("Gig");
    panel.getRenameEditor()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_EQ (root.getChildFile ("Gig.btarnw").loadFileAsString(), "gig");
    EXPECT_TRUE (backup.existsAsFile());
}

TEST (ExportsPatches, DoubleClickRestoresTheBackupIntoEverySlot)
{
    PanelRig r (17);
    ASSERT_TRUE (r.ready());

    // A backup of other patches, made on the same device.
    const auto original = r.backups.createBackupFile ("Set list");
    ASSERT_TRUE (original.wasWritten());
    for (int slot = 1; slot <= 6; ++slot)
    {
        std::uint8_t values[43];
        for (auto& v : values)
            v = (std::uint8_t) (slot + 100);
        sendPatchName (*r.rig.hid, slot, "Other");
        sendPatchData (*r.rig.hid, slot, values);
    }
    ASSERT_TRUE (pumpUntil ([&] { return r.device->slotName (6) == "Other"; }));

    const auto root = r.documents.root.getChildFile ("Backups");
    ExportsPatches panel (r.backups, root);
    panel.setSize (300, 400);
    ASSERT_TRUE (selectEntry (panel, original.file));
    panel.mouseDoubleClick (mouseEvent (panel.getTree(), {}, 2));
    EXPECT_EQ (r.confirmations, 1);
    ASSERT_TRUE (r.restoreDone());

    // The device's slots now equal the file's.
    const auto backup = juce::parseXML (original.file);
    ASSERT_NE (backup, nullptr);
    int slot = 0;
    for (auto* patch : backup->getChildIterator())
    {
        ++slot;
        EXPECT_EQ (r.device->slotName (slot), patch->getStringAttribute ("patchName").toStdString()) << slot;
        juce::StringArray values;
        values.addTokens (patch->getStringAttribute ("patchData"), " ", {});
        values.removeEmptyStrings();
        const auto data = r.device->slotData (slot);
        ASSERT_EQ (data.size(), 43u);
        for (int id = 1; id <= 43; ++id)
            EXPECT_EQ (data[(size_t) id - 1], values[id].getIntValue()) << slot << " " << id;
    }
    EXPECT_EQ (slot, 6);
}
} // namespace patchFolderPanelsTests
