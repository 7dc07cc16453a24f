/*
 * Tests that UnexpectedMessageCheck turns the messages a sim::SimulatedHidBus flags into test
 * failures. Each undeclared message is listed in one non-fatal failure with its device path and
 * bytes, and messages covered by expect() pass and are then cleared. A declaration that no message
 * met fails on its own. failuresOf catches these failures with gtest's fake reporter so each test
 * can read their text. The last test shows an OfflineConnection running the same check when it is
 * destroyed.
 */
#include "rigs/UnexpectedMessageCheck.h"

#include "device/link/DeviceMessage.h"
#include "device/link/DeviceMessages.h"
#include "rigs/OfflineConnection.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The tear-down check is what turns the simulator's list into failing tests:
// it must fail on what nobody declared, stay quiet on what was declared, and
// fail a declaration that nothing met.
namespace
{
    // Writes one message with the given first bytes to the device behind `path`.
    void writeTo (sim::SimulatedHidBus& bus, const std::string& path, std::vector<std::uint8_t> head)
    {
        // Byte 0 stays zero and the message starts at index 1; unset bytes also stay zero, which
        // is why the expected dumps end in 00s.
        std::array<std::uint8_t, 65> report {};
        std::copy (head.begin(), head.end(), report.begin() + 1);
        auto* handle = bus.open (path);
        // A fatal assertion here returns only from this helper, so the calling test goes on.
        ASSERT_NE (handle, nullptr);
        bus.write (handle, report.data(), report.size());
        bus.close (handle);
    }

    // The failures `action` adds, caught instead of failing this test.
    std::vector<std::string> failuresOf (const std::function<void()>& action)
    {
        ::testing::TestPartResultArray results;
        {
            // Failures raised on this thread while action runs go into results rather than to the
            // running test; the reporter's scope closes before results are read, so the checks
            // below report normally.
            const ::testing::ScopedFakeTestPartResultReporter reporter (
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            action();
        }

        std::vector<std::string> messages;
        for (int i = 0; i < results.size(); ++i)
        {
            // Each caught failure must be non-fatal; a fatal one fails this test here.
            EXPECT_EQ (results.GetTestPartResult (i).type(), ::testing::TestPartResult::kNonFatalFailure);
            messages.push_back (results.GetTestPartResult (i).message());
        }
        return messages;
    }

    std::vector<std::string> failuresOf (UnexpectedMessageCheck& check) { return failuresOf ([&] { check.verify(); }); }

    bool holds (const std::string& text, const std::string& part) { return text.find (part) != std::string::npos; }
}

TEST (UnexpectedMessageCheck, FailsTheTestListingEveryUndeclaredMessageWithItsDevice)
{
    sim::SimulatedHidBus bus;
    bus.plug (17, tarnowickVendorId, "/dev/hidraw0");
    bus.plug (144, tarnowickVendorId, "/dev/hidraw1");
    // The simulator accepts this message, and the EXPECT_FALSE below checks it is left out of the
    // report.
    writeTo (bus, "/dev/hidraw0", { 0x02, 1, 2 });    // a good one
    writeTo (bus, "/dev/hidraw1", { 0x02, 1, 9 });    // no slot 9
    writeTo (bus, "/dev/hidraw0", { 0x5E });          // no such opcode

    UnexpectedMessageCheck check (bus);
    const auto failures = failuresOf (check);
    // Both bad messages from two devices arrive in one failure, counted together.
    ASSERT_EQ (failures.size(), 1u);
    EXPECT_TRUE (holds (failures[0], "got 2 message(s) it did not expect")) << failures[0];
    // The opcode prints as 0x plus lowercase hex, then all the bytes in brackets.
    EXPECT_TRUE (holds (failures[0], "/dev/hidraw1: 0x02 [02 01 09 00 ")) << failures[0];
    EXPECT_TRUE (holds (failures[0], "/dev/hidraw0: 0x5e [5e 00 ")) << failures[0];
    EXPECT_FALSE (holds (failures[0], "02 01 02 00")) << failures[0];
}

TEST (UnexpectedMessageCheck, DeclaredMessagesPassAndAreForgotten)
{
    sim::SimulatedHidBus bus;
    bus.plug (17, tarnowickVendorId, "/dev/hidraw0");
    writeTo (bus, "/dev/hidraw0", { 0x02, 1, 9 });
    writeTo (bus, "/dev/hidraw0", { 0x02, 5, 8 });

    UnexpectedMessageCheck check (bus);
    // One declaration accepts both messages written above.
    check.expect ("outside 1..6", "the test selects slots the device lacks");
    EXPECT_TRUE (failuresOf (check).empty());
    // verify also empties the bus's list, so the same messages are not judged twice.
    EXPECT_TRUE (bus.unexpected().empty());

    // The declaration does not carry over into the next round.
    writeTo (bus, "/dev/hidraw0", { 0x02, 1, 9 });
    // Only the message written after verify is counted, so the earlier ones and the declaration
    // are both used up.
    const auto failures = failuresOf (check);
    ASSERT_EQ (failures.size(), 1u);
    EXPECT_TRUE (holds (failures[0], "got 1 message(s)")) << failures[0];
}

TEST (UnexpectedMessageCheck, ADeclarationThatNothingMetFails)
{
    sim::SimulatedHidBus bus;
    bus.plug (17, tarnowickVendorId, "/dev/hidraw0");
    writeTo (bus, "/dev/hidraw0", { 0x02, 1, 2 });

    UnexpectedMessageCheck check (bus);
    check.expect ("outside 1..6", "a slot the device lacks");
    const auto failures = failuresOf (check);
    ASSERT_EQ (failures.size(), 1u);
    // The failure quotes the declared text, then the reason after a colon.
    EXPECT_TRUE (holds (failures[0], "(\"outside 1..6\": a slot the device lacks) never reached the simulated device")) << failures[0];
}

TEST (UnexpectedMessageCheck, AnOfflineConnectionPlaysWhatItSentToTheDeviceAtTearDown)
{
    // What the program sends to no device is still judged as the device would.
    auto offline = std::make_unique<OfflineConnection> (16, 41);
    // Only two messages are expected in the report below, so whatever this call sends passes the
    // device's judgement.
    offline->connection.setPatchParameter (4, 7);
    sendCabParam (offline->sender, 3, 1);
    sendSelectPatch (offline->sender, 9);

    // The check runs when the OfflineConnection is destroyed, so the failures are caught around
    // reset.
    const auto failures = failuresOf ([&] { offline.reset(); });
    ASSERT_EQ (failures.size(), 1u);
    EXPECT_TRUE (holds (failures[0], "got 2 message(s)")) << failures[0];
    // sendCabParam (3, 1) reaches the device under the path /dev/offline with these bytes.
    EXPECT_TRUE (holds (failures[0], "/dev/offline: 0xa9 [a9 03 00 01 01 ")) << failures[0];
    EXPECT_TRUE (holds (failures[0], "slot 9 outside 1..6")) << failures[0];

    auto declared = std::make_unique<OfflineConnection> (16, 41);
    sendCabParam (declared->sender, 3, 1);
    // Declared like check.expect, so destroying this connection raises nothing.
    declared->expectUnexpected ("which has no cabinet", "a cabinet value sent to an amplifier");
    EXPECT_TRUE (failuresOf ([&] { declared.reset(); }).empty());
}
