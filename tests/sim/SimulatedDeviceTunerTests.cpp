#include "device/link/DeviceMessages.h"
#include "DirectWriter.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

// The device's tuner as the program drives it: a plucked string reports only
// while the tuner runs, the voice falls silent while it runs, and switching
// it off reports the current sound with the voice lost.
TEST (SimulatedDevice, TunerReportsOnlyWhileOnAndLosesTheVoice)
{
    sim::SimulatedDevice device (18);
    sim::DirectWriter writer (device);
    sendPatchParam (writer, 1, 4);
    writer.replies();

    EXPECT_FALSE (device.pluckString (6, 50));
    EXPECT_TRUE (writer.replies().empty());

    sendTunerState (writer, true);
    EXPECT_TRUE (device.isTunerRunning());
    EXPECT_EQ (device.patchValue (1), 0);
    EXPECT_TRUE (writer.replies().empty());

    EXPECT_TRUE (device.pluckString (6, 54));
    auto replies = writer.replies();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (std::vector<std::uint8_t> (replies[0].begin(), replies[0].begin() + 3), (std::vector<std::uint8_t> { 0x09, 6, 54 }));

    sendTunerState (writer, true);   // already on: nothing happens
    EXPECT_TRUE (writer.replies().empty());

    sendTunerState (writer, false);
    replies = writer.replies();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (std::vector<std::uint8_t> (replies[0].begin(), replies[0].begin() + 5), (std::vector<std::uint8_t> { 0x03, 1, 0, 43, 0 }));
    EXPECT_FALSE (device.isTunerRunning());
    EXPECT_TRUE (device.unexpected().empty());
}
