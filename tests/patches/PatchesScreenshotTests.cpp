#include "patches/AmplifierPatches.h"
#include "patches/ConcertinaHeader.h"
#include "patches/ConcertinaTreeComponent.h"
#include "patches/wendlebryFileTree.h"

#include "base/SvgIcons.h"
#include "device/files/PatchFiles.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchesScreenshotTests
{

// The device patches table with the simulator's patches, and a patch file
// tree section with its header, find box and add button, drawn into pictures
// for a person to look at: written as PNG into PELLMARCH_SHOTS_DIR when that
// is set, else into "shots" beside the test binary.
namespace
{
    // A dark panel like the side panel the sections live in.
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1e1e1e)); }
    };
}

TEST (PatchesScreenshot, DeviceTableWithTheSimulatorsPatches)
{
    ScopedLogCapture log;
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TemporaryFolder temp;
    SimulatedRig rig;
    auto device = rig.plug (1);
    device->setSlotName (3, "Crunch Lead 2");
    device->setSlotName (4, "");
    ScriptedPatchPrompts prompts;
    PatchFiles files { rig.connection, prompts, temp.root };
    AmplifierPatches table (rig.connection, files);
    table.setSize (300, 420);

    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.patchListMatches (*device) && rig.connection.getCurrentSlot() == 1; }));
    SimulatedRig::waitUntil ([&] { return table.getNumRows() == 127; });
    table.table.selectRow (2);
    UiTestHelpers::deliverPending();

    const auto picture = PixelProbe::snapshot (table);
    EXPECT_TRUE (PixelProbe::keep (picture, "patches-device-table.png"));

    // Row 1 (slot 1, playing) has red text; row 3 (selected) a red background.
    const int header = table.table.getHeaderHeight();
    bool redText = false;
    for (int x = 2; x < 50 && ! redText; ++x)
        for (int y = header + 2; y < header + 18 && ! redText; ++y)
            redText = PixelProbe::isReddish (picture.getPixelAt (x, y));
    EXPECT_TRUE (redText);
    EXPECT_TRUE (PixelProbe::isReddish (picture.getPixelAt (280, header + 2 * AmplifierPatches::rowHeight + 2)));
}

TEST (PatchesScreenshot, FileTreeSectionWithFindBoxAndDropMarker)
{
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TemporaryFolder temp;
    for (const auto* path : { "Clean.tarnw", "Lead.tarnw", "Live/Song 1.tarnw", "Live/Song 2.tarnw", "Live.set/Encore.tarnw" })
    {
        auto file = temp.root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
    }

    juce::TimeSliceThread scanner ("patch tree picture");
    scanner.startThread();
    PatchFolderList list (nullptr, scanner);
    list.setDirectory (temp.root);

    Backdrop panel;
    ConcertinaHeader header ("Local Patches", getIcons().localIcon);
    auto tree = std::make_unique<wendlebryFileTree> (list);
    auto* treeView = tree.get();
    treeView->setDragAndDropDescription ("LocalPatchesDrag");
    treeView->setDefaultOpenness (true);
    treeView->setItemHeight (22);
    treeView->refresh();   // items made before the openness was set stay closed
    ConcertinaTreeComponent section (std::move (tree), true, true, "Patches");
    panel.addAndMakeVisible (header);
    panel.addAndMakeVisible (section);
    panel.setSize (300, 300);
    header.setBounds (0, 0, 300, 40);
    section.setBounds (0, 40, 300, 260);

    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return treeView->getNumRowsInTree() == 7; })) << treeView->getNumRowsInTree();
    section.findBox->openEditor().setText ("Lead", false);

    // Dragging a file over the "Live" folder.
    const auto held = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    int liveY = -1;
    for (int row = 0; row < treeView->getNumRowsInTree(); ++row)
    {
        auto* item = treeView->getItemOnRow (row);
        if (item->getUniqueName() == temp.root.getChildFile ("Clean.tarnw").getFullPathName())
            item->setSelected (true, true);
        if (item->getUniqueName() == temp.root.getChildFile ("Live").getFullPathName())
            liveY = item->getItemPosition (true).getY() + 11;
    }
    ASSERT_GE (liveY, 0);
    UiTestHelpers::deliverPending();
    treeView->itemDragMove ({ "LocalPatchesDrag", treeView, { 40, liveY } });

    const auto picture = PixelProbe::snapshot (panel);
    juce::ModifierKeys::currentModifiers = held;
    EXPECT_TRUE (PixelProbe::keep (picture, "patches-file-tree-find-box.png"));

    // The header's white downward triangle (its section rests at the top).
    EXPECT_TRUE (PixelProbe::isWhitish (picture.getPixelAt (280, 18)));
}
} // namespace patchesScreenshotTests
