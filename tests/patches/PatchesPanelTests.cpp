#include "patches/PatchesPanel.h"

#include "device/files/Backups.h"
#include "device/files/PatchFiles.h"
#include "patches/AmplifierPatches.h"
#include "patches/ConcertinaTreeComponent.h"
#include "patches/LocalPatches.h"
#include "patches/TarnowickPresets.h"
#include "rigs/PixelProbe.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScriptedPatchPrompts.h"
#include "rigs/SimulatedRig.h"
#include "rigs/TemporaryFolder.h"
#include "rigs/UiTestHelpers.h"
#include "widgets/DeviceInputGuard.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace patchesPanelTests
{

// The patches panel on the simulated devices: its sections per product,
// their headers, the remembered section, the backup button, and pictures of
// it for a person to look at (PNG into PELLMARCH_SHOTS_DIR when set, else
// "shots" beside the test binary).
namespace
{
    using S = PatchSections::Section;

    constexpr int rangeOf (int productId) { return productId == 144 ? 0 : productId == 128 ? 21 : 15; }

    struct PanelRig
    {
        PanelRig()
        {
            files.setTrashHome (documents.root.getChildFile ("data"));
        }

        std::shared_ptr<sim::SimulatedDevice> plugAndStart (int product)
        {
            auto device = rig.plug (product, rangeOf (product));
            rig.start();
            return device;
        }

        bool identifiedAs (int product, const sim::SimulatedDevice& device)
        {
            return SimulatedRig::waitUntil ([&] {
                const auto* model = rig.connection.getModelRecord();
                return model != nullptr && model->productId == product && rig.patchListMatches (device);
            });
        }

        bool showsSections (const std::vector<S>& expected)
        {
            return SimulatedRig::waitUntil ([&] { return panel.getSections() == expected; });
        }

        juce::StringArray headerTitles() const
        {
            juce::StringArray titles;
            for (auto* header : panel.headers)
                titles.add (header->title);
            return titles;
        }

        juce::Array<juce::File> writtenBackups() const
        {
            return documents.root.getChildFile ("Backups").findChildFiles (juce::File::findFiles, true, "*");
        }

        ScopedLogCapture log;
        UiTestHelpers::ScopedAppLookAndFeel lookAndFeel;
        TemporaryFolder documents;
        SimulatedRig rig;
        ScriptedPatchPrompts prompts;
        PatchFiles files { rig.connection, prompts, documents.root.getChildFile ("Saved Patches") };
        juce::StringArray asked, warnings;
        juce::String backupName { "Mine" };
        Backups backups { rig.connection, documents.root, [this] {
            Backups::Dialogs d;
            d.askName = [this] { asked.add ("name"); return backupName; };
            d.confirm = [] (const juce::String&, const juce::String&) { return true; };
            d.showInformation = [] (const juce::String&, const juce::String&) {};
            d.showWarning = [this] (const juce::String& title, const juce::String&) { warnings.add (title); };
            return d;
        }() };
        PatchesPanel panel { { rig.connection, files, backups, documents.root.getChildFile ("Saved Patches"),
                               documents.root.getChildFile ("Backups") } };
    };
}

TEST (PatchesPanel, ShowsNoSectionBeforeTheConnectionAnnouncesItself)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    EXPECT_EQ (r.panel.concertina.getNumPanels(), 0);
    EXPECT_TRUE (r.panel.headers.isEmpty());
    EXPECT_FALSE (r.panel.titleLabel.isVisible());
}

// Each product's sections with their headers, wrappers and title; a picture
// of each is kept.
TEST (PatchesPanel, SectionsHeadersAndTitleFollowTheProduct)
{
    struct Case
    {
        int product;
        std::vector<S> sections;
        juce::StringArray titles;
        bool title;
    };
    const Case cases[] = {
        { 1, { S::device, S::local, S::backups }, { "Device Patches", "Local Patches", "Backups" }, false },
        { 128, { S::presets, S::device, S::local }, { "Tarnowick Presets", "Device Patches", "Local Patches" }, true },
        { 144, { S::device, S::local }, { "Device Patches", "Local Patches" }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.product);
        PanelRig r;
        r.panel.setSize (300, 620);
        auto device = r.plugAndStart (c.product);
        ASSERT_TRUE (r.identifiedAs (c.product, *device));
        ASSERT_TRUE (r.showsSections (c.sections));

        EXPECT_EQ (r.headerTitles(), c.titles);
        EXPECT_EQ (r.panel.titleLabel.isVisible(), c.title);
        EXPECT_EQ (r.panel.titleLabel.getText(), "PATCHES");
        ASSERT_EQ (r.panel.concertina.getNumPanels(), (int) c.sections.size());

        for (int i = 0; i < r.panel.headers.size(); ++i)
        {
            auto* header = r.panel.headers[i];
            EXPECT_EQ (header->restOffset, i * 40);
            EXPECT_EQ (header->getHeight(), 40) << i;
            EXPECT_EQ (header->getParentComponent(), r.panel.concertina.getPanel (i)->getParentComponent()) << i;
            EXPECT_EQ (header->getMouseCursor() == juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor), i > 0) << i;
        }

        // The wrappers' controls: presets bare, the two tables with a find
        // box, the backups with the add button and its caption.
        for (size_t i = 0; i < c.sections.size(); ++i)
        {
            auto* wrapper = dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionAt ((int) i));
            ASSERT_NE (wrapper, nullptr);
            const auto kind = c.sections[i];
            EXPECT_EQ (wrapper->findBox != nullptr, kind == S::device || kind == S::local) << i;
            EXPECT_EQ (wrapper->addButton != nullptr, kind == S::backups) << i;
            if (kind == S::backups)
            {
                EXPECT_EQ (wrapper->captionLabel->getText(), "CREATE NEW BACKUP");
            }
            if (kind == S::presets)
            {
                EXPECT_NE (dynamic_cast<TarnowickPresets*> (wrapper->content.get()), nullptr);
            }
        }

        // The first section is open over the whole height.
        EXPECT_EQ (r.panel.getSelectedSection(), 0);
        EXPECT_GT (r.panel.sectionAt (0)->getHeight(), 300);

        if (c.product == 128)
        {
            auto* presets = dynamic_cast<TarnowickPresets*> (
                dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionAt (0))->content.get());
            ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return presets->getNumRows() == 18; }));
        }
        // Let the trees scan.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            for (size_t i = 0; i < c.sections.size(); ++i)
                if (auto* wrapper = dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionAt ((int) i)))
                    if (auto* folder = dynamic_cast<PatchFolderPanel*> (wrapper->content.get()))
                        if (folder->getList().isStillLoading())
                            return false;
            return true;
        }));
        UiTestHelpers::deliverPending();
        EXPECT_TRUE (PixelProbe::keep (PixelProbe::snapshot (r.panel), "patches-panel-" + juce::String (c.product) + ".png"));
    }
}

// Unplugging rebuilds the sections of "nothing connected"; plugging back in
// those of the product.
TEST (PatchesPanel, UnplugAndReplugRebuildTheSections)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    auto device = r.plugAndStart (128);
    ASSERT_TRUE (r.identifiedAs (128, *device));
    ASSERT_TRUE (r.showsSections ({ S::presets, S::device, S::local }));

    device->unplug();
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
    EXPECT_FALSE (r.panel.titleLabel.isVisible());

    device->replug();
    ASSERT_TRUE (r.identifiedAs (128, *device));
    ASSERT_TRUE (r.showsSections ({ S::presets, S::device, S::local }));
    EXPECT_TRUE (r.panel.titleLabel.isVisible());
    EXPECT_EQ (r.headerTitles()[0], "Tarnowick Presets");
}

// A header click opens its section, also after a rebuild; a remembered
// section beyond those of the next product opens the last one present, and
// the product after that, with the section again, opens the user's choice.
TEST (PatchesPanel, HeaderClickOpensItsSectionAndTheChoiceSurvivesFewerSections)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    auto amp = r.plugAndStart (1);
    ASSERT_TRUE (r.identifiedAs (1, *amp));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));

    r.panel.headers[2]->sendSynchronousChangeMessage();
    EXPECT_EQ (r.panel.getSelectedSection(), 2);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.panel.sectionAt (2)->getHeight() > 300; }));

    // The pedal has two sections: the last one opens.
    amp->unplug();
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
    auto pedal = r.rig.plug (144, 0);
    ASSERT_TRUE (r.identifiedAs (144, *pedal));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local }));
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return r.panel.sectionAt (1)->getHeight() > 300; }));
    EXPECT_EQ (r.panel.sectionAt (0)->getHeight(), 0);   // collapsed to its header
    EXPECT_EQ (r.panel.headers[0]->getHeight(), 40);
    EXPECT_EQ (r.panel.getSelectedSection(), 2) << "laying out fewer sections must not overwrite the choice";

    // A window resize with the pedal lays out again; still the choice stays.
    r.panel.setSize (320, 640);
    EXPECT_EQ (r.panel.getSelectedSection(), 2);

    // The amplifier again: Backups opens, not Local Patches.
    pedal->unplug();
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
    amp->replug();
    ASSERT_TRUE (r.identifiedAs (1, *amp));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return r.panel.sectionAt (2)->getHeight() > 300; }));
    EXPECT_EQ (r.panel.sectionAt (1)->getHeight(), 0);
    EXPECT_EQ (r.panel.sectionAt (0)->getHeight(), 0);
}

// With Backups the open section, an unplug and a re-plug rebuild the
// sections twice: every section still has its 40-pixel header drawn at the
// top of its place, with its tree below it, and Backups stays open.
TEST (PatchesPanel, EveryHeaderKeepsItsPlaceThroughUnplugAndReplug)
{
    for (const int product : { 1, 16 })
    {
        SCOPED_TRACE (product);
        PanelRig r;
        r.panel.setSize (300, 600);
        auto device = r.rig.plug (product, product == 16 ? 40 : 15);
        r.rig.start();
        ASSERT_TRUE (r.identifiedAs (product, *device));
        ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
        r.panel.headers[2]->sendSynchronousChangeMessage();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.panel.sectionAt (2)->getHeight() > 300; }));

        device->unplug();
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.rig.connection.getModelRecord() == nullptr; }));
        ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
        device->replug();
        ASSERT_TRUE (r.identifiedAs (product, *device));
        ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.panel.sectionAt (2)->getHeight() > 300; }));

        const auto image = PixelProbe::snapshot (r.panel);
        for (int i = 0; i < r.panel.headers.size(); ++i)
        {
            auto* header = r.panel.headers[i];
            auto* section = r.panel.sectionAt (i);
            SCOPED_TRACE (header->title);
            EXPECT_TRUE (header->isVisible());
            EXPECT_EQ (header->getBounds(), juce::Rectangle<int> (0, 0, section->getParentComponent()->getWidth(), 40));
            EXPECT_EQ (section->getY(), 40) << "the section's tree starts below its header";
            const auto drawnAt = r.panel.getLocalArea (header->getParentComponent(), header->getBounds());
            EXPECT_GT (PixelProbe::lightestIn (image, drawnAt), 0xc0) << "the header's title is drawn";
        }
        EXPECT_TRUE (PixelProbe::keep (PixelProbe::snapshot (r.panel), "patches-panel-replugged-backups-" + juce::String (product) + ".png"));
    }
}

// Typing in a section's find box reaches that section only, after the
// pause: the device table narrows its rows, the local tree its files.
TEST (PatchesPanel, EachFindBoxFiltersItsOwnSection)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    auto amp = r.plugAndStart (1);
    ASSERT_TRUE (r.identifiedAs (1, *amp));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));

    auto* device = dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionOf (S::device));
    auto* local = dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionOf (S::local));
    ASSERT_TRUE (device != nullptr && local != nullptr && device->findBox != nullptr && local->findBox != nullptr);
    auto* table = dynamic_cast<AmplifierPatches*> (device->content.get());
    auto* tree = dynamic_cast<LocalPatches*> (local->content.get());
    ASSERT_TRUE (table != nullptr && tree != nullptr);
    // The table takes the last names read on the message thread, after the list has them.
    const int allRows = r.rig.connection.getPatchList().getSlotCount();
    ASSERT_GT (allRows, 2);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return table->getRows().getNumShown() == allRows; }));

    device->findBox->openEditor().setText ("patch 1", true);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return table->getRows().getFilter() == "patch 1"; }));
    for (const auto& row : table->getRows().shown())
        EXPECT_TRUE (row.name.containsIgnoreCase ("patch 1")) << row.name;
    EXPECT_LT (table->getRows().getNumShown(), allRows);
    EXPECT_EQ (tree->getNameFilter(), juce::String()) << "the device box must not filter the local tree";

    local->findBox->openEditor().setText ("lead", true);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return tree->getNameFilter() == "lead"; }));
    EXPECT_EQ (table->getRows().getFilter(), "patch 1") << "the local box must not filter the device table";

    device->findBox->getEditor()->setText ({}, true);
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return table->getRows().getFilter().isEmpty(); }));
    EXPECT_EQ (table->getRows().getNumShown(), allRows);
}

// "Create New Backup": the backup file after asking a name; with Ctrl+F the
// binary cabinet backup, on an amplifier too; without an
// identified device a message and nothing written, no name asked.
TEST (PatchesPanel, BackupButtonWritesTheBackupTheKeysAndProductChoose)
{
    const PatchesPanel::BackupKeys ctrlF { true, false, false, true };
    const PatchesPanel::BackupKeys ctrlShiftF { true, true, false, true };

    struct Case
    {
        int product;
        PatchesPanel::BackupKeys keys;
        const char* extension;
    };
    const Case cases[] = {
        { 1, {}, ".btarnw" },
        { 1, ctrlF, ".bin" },
        { 1, ctrlShiftF, ".btarnw" },
        { 128, ctrlF, ".bin" },
        { 128, ctrlShiftF, ".btarnw" },
        { 144, ctrlF, ".bin" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.product) + " " + c.extension);
        PanelRig r;
        r.panel.setSize (300, 600);
        auto device = r.plugAndStart (c.product);
        ASSERT_TRUE (r.identifiedAs (c.product, *device));
        r.panel.readBackupKeys = [keys = c.keys] { return keys; };

        if (auto* wrapper = dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionOf (S::backups)))
            wrapper->addButton->onClick();   // the button itself where the product shows it
        else
            r.panel.runBackupAction();

        EXPECT_EQ (r.asked, juce::StringArray ("name"));
        const auto written = r.writtenBackups();
        ASSERT_EQ (written.size(), 1);
        EXPECT_EQ (written[0].getFileExtension(), c.extension);
        EXPECT_EQ (written[0].getFileNameWithoutExtension(), "Mine");
    }
}

TEST (PatchesPanel, BackupWithoutAnIdentifiedDeviceWritesNothing)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    auto device = r.plugAndStart (1);
    ASSERT_TRUE (r.identifiedAs (1, *device));
    device->unplug();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return r.rig.connection.getModelRecord() == nullptr; }));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));

    for (const auto& keys : { PatchesPanel::BackupKeys {}, PatchesPanel::BackupKeys { true, false, false, true } })
    {
        r.panel.readBackupKeys = [keys] { return keys; };
        dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionOf (S::backups))->addButton->onClick();
    }

    EXPECT_TRUE (r.asked.isEmpty());
    EXPECT_EQ (r.warnings.size(), 2);
    EXPECT_TRUE (r.writtenBackups().isEmpty());
}

TEST (PatchesPanel, CancellingTheBackupNameWritesNothing)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    auto device = r.plugAndStart (1);
    ASSERT_TRUE (r.identifiedAs (1, *device));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
    r.backupName = {};
    r.panel.readBackupKeys = [] { return PatchesPanel::BackupKeys {}; };

    dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionOf (S::backups))->addButton->onClick();
    EXPECT_EQ (r.asked, juce::StringArray ("name"));
    EXPECT_TRUE (r.writtenBackups().isEmpty());
}
// Every section is made afresh at each change of the connection, so a menu
// opened in one acts through a section that is gone once the device has
// come or gone: "Delete" or "Rename" chosen from it would do nothing. The
// program's guard closes such a menu with the device, as it closes the
// menus of the controls that send to it.
TEST (PatchesPanel, ALibraryMenuClosesWithTheSectionItWasOpenedIn)
{
    PanelRig r;
    r.panel.setSize (300, 600);
    const auto patch = r.documents.root.getChildFile ("Saved Patches").getChildFile ("Clean.tarnw");
    ASSERT_TRUE (patch.create());
    DeviceInputGuard guard (r.rig.connection, false);
    auto device = r.plugAndStart (1);
    ASSERT_TRUE (r.identifiedAs (1, *device));
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));

    auto* section = dynamic_cast<ConcertinaTreeComponent*> (r.panel.sectionOf (S::local));
    ASSERT_NE (section, nullptr);
    juce::Component::SafePointer<LocalPatches> local (dynamic_cast<LocalPatches*> (section->content.get()));
    ASSERT_NE (local, nullptr);
    ASSERT_TRUE (UiTestHelpers::waitFor ("the patch listed", [&] { return local->getTree().getNumRowsInTree() == 1; }));
    local->getTree().setSelectedFile (patch);
    ASSERT_EQ (local->getTree().getSelectedFile(), patch);
    r.panel.setTopLeftPosition (200, 100);
    r.panel.addToDesktop (0);
    r.panel.setVisible (true);
    r.panel.toFront (true);
    // In front, as a user's program is: the framework closes the menus of a
    // program that is not.
    ASSERT_TRUE (UiTestHelpers::waitFor ("the program in front", [] { return juce::Process::isForegroundProcess(); }));

    const auto now = juce::Time::getCurrentTime();
    local->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 5.0f },
                                        juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                        juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                        local.getComponent(), local.getComponent(), now, { 10.0f, 5.0f }, now, 1, false));
    ASSERT_TRUE (UiTestHelpers::waitFor ("the file's menu", [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }));

    device->unplug();
    ASSERT_TRUE (r.showsSections ({ S::device, S::local, S::backups }));
    ASSERT_TRUE (UiTestHelpers::waitFor ("the section made afresh", [&] { return local == nullptr; }));
    EXPECT_TRUE (UiTestHelpers::waitFor ("the menu closing", [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    EXPECT_TRUE (patch.existsAsFile());
}
} // namespace patchesPanelTests
