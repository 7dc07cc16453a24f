#include "base/UiStrings.h"
#include "app/ui/PatchToAmp.h"
#include "patches/SaveWindow.h"
#include "rigs/ModalScript.h"
#include "rigs/SimulatedRig.h"
#include "rigs/UiTestHelpers.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace saveWindowToSlotTests
{

using namespace UiTestHelpers;

// The whole road of an amplifier save as the application wires it: the save
// chooser hands over to the save-to-slot dialog through the connection.
TEST (SaveWindowToSlot, AnAmplifierPatchSavedToSlotFiveEndsOnTheDevice)
{
    ScopedAppLookAndFeel lookAndFeel;
    SimulatedRig rig;
    auto device = rig.plug (1);
    rig.start();
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device)
               && rig.connection.getCurrentSlot() != 0;
    }));

    AmpConnection::OperationHooks hooks;
    hooks.showPatchToAmp = [&rig] (const juce::String& name, int slot, bool fromFile)
    {
        showPatchToAmp (rig.connection, name, slot, fromFile);
    };
    rig.connection.setOperationHooks (hooks);

    // The device reports the sound it plays, then two edits change it.
    device->sendCurrentSound();
    ASSERT_TRUE (rig.waitForReportsHandled());
    ASSERT_TRUE (rig.connection.holdsCurrentSound());
    const auto played = device->patchValue (6);
    rig.connection.setPatchParameter (2, 101);   // an edit: gain
    rig.connection.setPatchParameter (4, 17);    // bass
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return device->patchValue (4) == 17; }));

    const auto title = TRANS (UiStrings::savePatchToDevice).toUpperCase();
    ModalScript script ({ { title, ModalScript::click (TRANS (UiStrings::savePatchToDevice)) },
                          { title, [] (juce::AlertWindow& alert)
                            {
                                for (int i = 0; i < alert.getNumCustomComponents(); ++i)
                                    if (auto* slot = dynamic_cast<juce::Slider*> (alert.getCustomComponent (i)))
                                        slot->setValue (5);
                                if (auto* name = alert.getTextEditor (TRANS ("Patch Name")))
                                    name->setText ("Crunch Five");
                                ModalScript::click (TRANS (UiStrings::save).toUpperCase()) (alert);
                            } } });

    runSaveWindow (rig.connection, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return script.finished() && currentModalAlert() == nullptr; }));
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return device->currentSlot() == 5; }));

    EXPECT_EQ (device->slotName (5), "Crunch Five");
    const auto stored = device->slotData (5);
    EXPECT_EQ (stored[1], 101);   // slot data holds ids 1 to 43
    EXPECT_EQ (stored[3], 17);
    EXPECT_EQ (stored[5], played) << "a value the device reported and nobody edited";
    EXPECT_EQ (rig.connection.getCurrentSlot(), 5);
    EXPECT_EQ (rig.connection.getPatchName (4), "Crunch Five");
}
} // namespace saveWindowToSlotTests
