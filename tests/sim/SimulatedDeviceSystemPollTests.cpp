#include "device/link/DeviceMessages.h"
#include "DirectWriter.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

// The device answers the bias window's poll (the program's own builder) with
// the first six system values, the measured bias among them.
TEST (SimulatedDevice, AnswersTheSystemPollWithTheFirstSixValues)
{
    sim::SimulatedDevice device (128);
    sim::DirectWriter writer (device);
    device.setBias (22);

    sendSystemParam (writer, 5, 9);           // a setting is stored, not answered
    EXPECT_TRUE (writer.replies().empty());

    sendSystemBlockHeader (writer);
    auto replies = writer.replies();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (std::vector<std::uint8_t> (replies[0].begin(), replies[0].begin() + 4), (std::vector<std::uint8_t> { 0x08, 0, 0, 6 }));
    EXPECT_EQ (replies[0][4 + 3], 22);
    EXPECT_EQ (replies[0][4 + 5], 9);

    // A new measurement shows in the next answer.
    device.setBias (31);
    sendSystemBlockHeader (writer);
    replies = writer.replies();
    ASSERT_EQ (replies.size(), 1u);
    EXPECT_EQ (replies[0][4 + 3], 31);
    EXPECT_TRUE (device.unexpected().empty());
}
