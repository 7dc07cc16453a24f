/*
 * Two tests lay the local-patches and backups sections over a simulated product-1 device and a
 * temporary documents folder, and wait until each tree's scan shows the expected row count. They
 * then render the panel to a PNG through PixelProbe for a person to inspect. The first mixes
 * amplifier patches, other kinds and subfolders, and selects one patch before the picture. The
 * second writes a patch whose name holds a byte that is not UTF-8, using POSIX calls on the raw
 * path. It then checks the drawn name, the path bytes and that the file loads.
 */
#include "patches/ConcertinaHeader.h"
#include "patches/ConcertinaTreeComponent.h"
#include "patches/ExportsPatches.h"
#include "patches/LocalPatches.h"

#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "device/files/Backups.h"
#include "device/files/PatchFiles.h"
#include "platform/OsText.h"
#include "rigs/PatchDocumentSamples.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchFolderPanelsScreenshotTests
{

// The local-patches and backups sections on a product-1 device, drawn into a
// picture for a person to look at: written as PNG into PELLMARCH_SHOTS_DIR
// when that is set, else into "shots" beside the test binary.
namespace
{
    struct Backdrop : juce::Component
    {
        // Fills every pixel, so the snapshot has one uniform background behind the sections.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1e1e1e)); }
    };

    // Creates missing parent folders first, so one call makes nested paths such as "Live/Song
    // 1.tarnw"; the file's content plays no part in listing.
    void make (const juce::File& root, const juce::String& path)
    {
        auto file = root.getChildFile (path);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("x");
    }
}

TEST (PatchesScreenshot, LocalPatchesAndBackupsOnAnAmplifier)
{
    ScopedLogCapture log;
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TemporaryFolder documents;
    SimulatedRig rig;
    rig.plug (1);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));

    const auto saved = documents.root.getChildFile ("Saved Patches");
    for (const auto* path : { "Clean.tarnw", "Crunch.tarnw", "Lead(2).tarnw", "Live/Song 1.tarnw", "Live/Song 2.tarnw",
                              "Community/Downloaded.tarnw", "Room.torvan", "readme.txt" })
        make (saved, path);
    const auto backupsFolder = documents.root.getChildFile ("Backups");
    for (const auto* path : { "Before gig.btarnw", "Studio 2026.btarnw", "Family/Cab.bin", "Family/Old.btarnw" })
        make (backupsFolder, path);

    ScriptedPatchPrompts prompts;
    PatchFiles files (rig.connection, prompts, saved);
    Backups backups (rig.connection, documents.root, {});

    Backdrop panel;
    ConcertinaHeader localHeader (UiStrings::localPatches, getIcons().localIcon);
    auto local = std::make_unique<LocalPatches> (rig.connection, files, saved);
    auto* localPanel = local.get();
    ConcertinaTreeComponent localSection (std::move (local), false, true, {});
    ConcertinaHeader backupsHeader (UiStrings::backups, getIcons().exportIcon);
    auto exports = std::make_unique<ExportsPatches> (backups, backupsFolder);
    auto* exportsPanel = exports.get();
    ConcertinaTreeComponent backupsSection (std::move (exports), true, false, "Create New Backup");

    for (auto* c : std::initializer_list<juce::Component*> { &localHeader, &localSection, &backupsHeader, &backupsSection })
        panel.addAndMakeVisible (c);
    panel.setSize (310, 560);
    // The four bounds stack without gaps, 40 + 300 + 40 + 180 = 560, the panel's height.
    localHeader.setBounds (0, 0, 310, 40);
    localSection.setBounds (0, 40, 310, 300);
    backupsHeader.setBounds (0, 340, 310, 40);
    backupsSection.setBounds (0, 380, 310, 180);

    // Eight rows with folders open: Clean, Crunch and Lead(2), then Live with its two songs, then
    // Community with Downloaded; Room.torvan and readme.txt are not counted.
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return localPanel->getTree().getNumRowsInTree() == 8; }))
        << localPanel->getTree().getNumRowsInTree();
    // Three rows because backup folders start closed: the two top-level backups and the closed
    // Family folder.
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return exportsPanel->getTree().getNumRowsInTree() == 3; }))
        << exportsPanel->getTree().getNumRowsInTree();
    // Selecting a row shows the selected look in the picture; delivering pending messages lets
    // that change land before the snapshot.
    localPanel->getTree().setSelectedFile (saved.getChildFile ("Crunch.tarnw"));
    UiTestHelpers::deliverPending();

    const auto picture = PixelProbe::snapshot (panel);
    EXPECT_TRUE (PixelProbe::keep (picture, "patches-local-and-backups.png"));

    // Amplifier patches only: "Room.torvan" and "readme.txt" are not listed.
    for (int row = 0; row < localPanel->getTree().getNumRowsInTree(); ++row)
        EXPECT_TRUE (localPanel->getTree().getItemOnRow (row)->getUniqueName().endsWith (".tarnw")
                     || juce::File (localPanel->getTree().getItemOnRow (row)->getUniqueName()).isDirectory());
}

// File names are bytes: a patch whose name is not UTF-8 (as old Latin-1
// systems leave them) is listed, drawn with a replacement mark where the
// stray byte stands, and loaded by its real name.
TEST (PatchesScreenshot, ANameThatIsNotUtf8IsDrawnWithAMarkAndLoads)
{
    ScopedLogCapture log;
    UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
    TemporaryFolder documents;
    SimulatedRig rig;
    rig.plug (1);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr; }));

    const auto saved = documents.root.getChildFile ("Saved Patches");
    ASSERT_TRUE (saved.createDirectory());
    const auto document = samples::fixture ("amplifier-1.tarnw").loadFileAsString().toStdString();
    // The literal is split because "\xffbad" would read b, a and d as further hex digits of the
    // escape.
    const auto path = OsText::bytesOf (saved.getFullPathName()) + "/only\xff" "bad.tarnw";
    // O_EXCL makes the call fail if the file already exists, so the test never writes over another
    // file.
    const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE (fd, 0);
    // Comparing against the full size makes a short write fail the test.
    ASSERT_EQ (::write (fd, document.data(), document.size()), (ssize_t) document.size());
    ::close (fd);

    ScriptedPatchPrompts prompts;
    PatchFiles files (rig.connection, prompts, saved);

    Backdrop panel;
    auto local = std::make_unique<LocalPatches> (rig.connection, files, saved);
    auto* localPanel = local.get();
    ConcertinaTreeComponent localSection (std::move (local), false, true, {});
    panel.addAndMakeVisible (localSection);
    panel.setSize (310, 120);
    localSection.setBounds (panel.getLocalBounds());

    // One row, the single patch.
    ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return localPanel->getTree().getNumRowsInTree() == 1; }))
        << localPanel->getTree().getNumRowsInTree();
    auto* item = localPanel->getTree().getItemOnRow (0);
    // U+FFFD, the replacement character, stands where the 0xff byte is.
    EXPECT_EQ (item->getAccessibilityName(), "only" + juce::String::charToString (0xfffd) + "bad.tarnw");
    EXPECT_TRUE (PixelProbe::keep (PixelProbe::snapshot (panel), "patches-name-not-utf8.png"));

    const juce::File listed (item->getUniqueName());
    // The item's path turned back into bytes must equal the bytes written, so the row leads to the
    // file's real name.
    EXPECT_EQ (OsText::bytesOf (listed.getFullPathName()), path);
    ParameterList into (44);
    // Loading by the listed File succeeds, and no prompt is asked.
    EXPECT_TRUE (files.loadAmpPatchFile (listed, into, false));
    EXPECT_TRUE (prompts.asked.empty());
    rig.hid->stop();
}
} // namespace patchFolderPanelsScreenshotTests
