#include "base/UiStrings.h"
#include "device/files/Backups.h"
#include "rigs/OfflineConnection.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace deviceHeldTests
{

// What the user opens while an operation holds the device (the application
// says so through the connection's deviceHeld hook) is neither read, nor
// asked about, nor sent: the busy box names it. Once the operation has
// ended, the same opens go ahead.
TEST (DeviceHeld, WhatTheUserOpensWhileAnOperationHoldsTheDeviceIsRefusedWithTheBusyBox)
{
    TemporaryFolder temp;
    OfflineConnection offline (1, 15);
    auto& connection = offline.connection;

    bool held = true;
    juce::StringArray boxes;
    AmpConnection::Hooks hooks;
    hooks.deviceHeld = [&held] { return held; };
    hooks.tellIncomplete = [&boxes] (const juce::String& title, const juce::String& text) { boxes.add (title + "|" + text); };
    connection.setHooks (hooks);

    // Each step the opens would take on: a file read, the slot dialog, the
    // restore question.
    juce::StringArray steps;
    AmpConnection::OperationHooks operations;
    operations.readAmpPatch = [&steps] (const juce::File& file, ParameterList&, bool)
    {
        steps.add ("read " + file.getFileName());
        return true;
    };
    operations.showPatchToAmp = [&steps] (const juce::String& name, int, bool) { steps.add ("dialog " + name); };
    connection.setOperationHooks (operations);

    Backups::Dialogs dialogs;
    dialogs.confirm = [&steps] (const juce::String&, const juce::String&) { steps.add ("restore question"); return false; };
    dialogs.showWarning = [&steps] (const juce::String& title, const juce::String&) { steps.add ("warning " + title); };
    Backups backups (connection, temp.root, dialogs);

    const auto patch = temp.root.getChildFile ("Crunch.tarnw");
    const auto backup = temp.root.getChildFile ("Set list.btarnw");
    backup.replaceWithText ("<Backup TIMESTAMP=\"1 Mar 2026 9:05:07\" GENERATION=\"1\" AMPRANGE=\""
                            + connection.getFamilyName() + "\"><PATCH patchNumber=\"1\" patchName=\"A\" patchData=\"0\"/></Backup>");

    const struct Case
    {
        const char* what;
        std::function<void()> open;
        juce::String named;
        juce::StringArray stepsOnceFree;
    } cases[] = {
        { "a patch file loaded", [&] { connection.loadPatchFile (patch); }, "Crunch.tarnw", { "read Crunch.tarnw" } },
        { "a patch file saved to a slot", [&] { connection.savePatchFileToDevice (patch); }, "Crunch.tarnw",
          { "read Crunch.tarnw", "dialog Crunch" } },
        { "a cabinet patch or preset", [&]
          {
              connection.loadCabinetPatch ("Big Room", [&steps] (ParameterList&) { steps.add ("read Big Room"); return false; });
          }, "Big Room", { "read Big Room" } },
        { "a backup restored", [&] { backups.restoreBackup (backup); }, "Set list.btarnw", { "restore question" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        held = true;
        steps.clear();
        boxes.clear();
        const auto sentBefore = offline.sentCount();

        c.open();
        EXPECT_TRUE (steps.isEmpty()) << steps.joinIntoString (", ");
        EXPECT_EQ (offline.sentCount(), sentBefore);
        ASSERT_EQ (boxes.size(), 1);
        EXPECT_EQ (boxes[0], TRANS (UiStrings::deviceBusy) + "|" + TRANS (UiStrings::deviceBusyText).replace ("%1", c.named));

        held = false;
        c.open();
        EXPECT_EQ (steps, c.stepsOnceFree);
        EXPECT_EQ (boxes.size(), 1);
    }
}

} // namespace deviceHeldTests
