#include "editor/AmpSettings.h"
#include "editor/model/AmpLists.h"

#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

// The device settings page on the device link as the program wires it, built
// before any device is plugged in (as the side panel builds it at start),
// with the simulated amplifier at the other end of the HID thread. The
// system block that identifies the model and the connection's announcement
// reach the page in whichever order the link posts them.
namespace settingsPageOnSimulatedDeviceTests
{

namespace
{
    // Every control of the page that shows a system value, read as drawn.
    juce::StringArray shownValues (AmpSettings& page)
    {
        juce::StringArray shown;
        for (auto* box : { &page.noiseGateBox, &page.footControllerModeBox, &page.midiChannelBox, &page.patchOneBox,
                           &page.patchTwoBox })
            shown.add (box->getText());
        for (auto* toggle : { &page.speakerMuteToggle, &page.broadfieldStereoToggle })
            shown.add (toggle->getToggleState() ? "on" : "off");
        return shown;
    }
}

// PATCH1 and PATCH2 show the voices of the system block the device sent at
// connection, beside the noise gate and the switches of the same block; a
// report of the first patch's id then moves PATCH1 and nothing else, and
// nothing the page shows goes back to the device.
TEST (SettingsPageOnSimulatedDevice, PatchPickersShowTheConnectionsSystemBlockAndFollowOnlyTheirOwnIds)
{
    for (const int product : { 17, 32 })
    {
        SCOPED_TRACE ("product " + juce::String (product));
        SimulatedRig rig;
        AmpSettings page (rig.connection);
        page.setSize (270, 445);

        auto device = rig.plug (product);
        rig.start();
        // Once the slots have been read, nothing else goes to the device by itself.
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            return rig.connection.getModelRecord() != nullptr && page.isVisible() && rig.patchListMatches (*device)
                   && rig.connection.getCurrentSlot() != 0;
        }));
        ASSERT_TRUE (rig.waitForReportsHandled());

        // The simulated device keeps voices 1 and 2 in its two patches.
        ASSERT_EQ (device->systemValue (29), 1);
        ASSERT_EQ (device->systemValue (30), 2);
        EXPECT_TRUE (page.patchOneBox.isVisible());
        EXPECT_EQ (page.patchOneBox.getText(), ampVoices()[0]);
        EXPECT_EQ (page.patchTwoBox.getText(), ampVoices()[1]);
        EXPECT_FALSE (page.patchTwoBox.isItemEnabled (1)) << "the voice PATCH1 holds is not offered to PATCH2";
        EXPECT_EQ (page.noiseGateBox.getSelectedItemIndex(), device->systemValue (26));

        const auto sentBefore = device->receivedCount();
        auto before = shownValues (page);

        device->changeSetting (29, 4);
        ASSERT_TRUE (rig.waitForReportsHandled());

        auto after = shownValues (page);
        EXPECT_EQ (page.patchOneBox.getText(), ampVoices()[3]);
        before.remove (3);
        after.remove (3);
        EXPECT_EQ (after.joinIntoString (" | "), before.joinIntoString (" | ")) << "a report of the first patch moved another control";
        EXPECT_FALSE (page.patchTwoBox.isItemEnabled (4));
        EXPECT_EQ (device->receivedCount(), sentBefore) << "a device value went back to the device";
    }
}

} // namespace settingsPageOnSimulatedDeviceTests
