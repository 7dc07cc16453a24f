#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/RecordingSender.h"
#include "rigs/DeviceReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace
{
    constexpr std::uint8_t versionReply = 0x07, updateModeReport = 0x81;

    // A connection with no transport: the test plays the transport's part
    // (links opened and lost, reports read), and what goes out is recorded.
    struct Link
    {
        Link()
        {
            connection.setMessageSender (&sender);
            AmpConnectionTestSeam::setPauses (connection, 0, 0);
            AmpConnection::Hooks hooks;
            hooks.startFirmwareUpgrade = [this] (const DeviceFamilyRecord&) { ++upgradesStarted; };
            connection.setHooks (hooks);
        }

        ~Link() { connection.firmwareUpgradeAbandoned(); }

        void report (std::initializer_list<std::uint8_t> bytes)
        {
            DeviceMessage m {};
            std::copy (bytes.begin(), bytes.end(), m.begin());
            connection.getMessager().decode (m, (int) m.size());
        }

        void open (int product) { DeviceReports::linkOpened (connection, product); }
        void reopen (int product) { DeviceReports::linkLost (connection); DeviceReports::linkOpened (connection, product); }

        RecordingSender sender;
        DeviceTable table;
        AmpConnection connection { table };
        int upgradesStarted = 0;
    };
}

// Firmware may only go to a device that has itself said it is in update mode
// on the link open now. For the product whose boot loader answers the version
// query, a version reply stands for that only after the device has restarted
// for an upgrade the user started; the firmware's own answers before the
// restart, or a device that merely inherits a flag, must not start the upgrade.
TEST (AmpConnectionUpdateMode, OnlyTheDevicesOwnAnswerOnANewLinkStartsTheUpgrade)
{
    struct Case { const char* name; bool userStarted; bool restarted; std::uint8_t reply; bool starts; };
    const Case cases[] = {
        { "version reply before the restart",      true,  false, versionReply,     false },
        { "version reply after the restart",       true,  true,  versionReply,     true },
        { "update-mode report before the restart", true,  false, updateModeReport, true },
        { "update-mode report after the restart",  true,  true,  updateModeReport, true },
        { "version reply, no upgrade of ours",     false, true,  versionReply,     false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Link link;
        link.open (144);
        link.report ({ versionReply, 0, 0, 3, 1, 0, 0 });
        ASSERT_NE (link.connection.getModelRecord(), nullptr);

        if (c.userStarted)
            link.connection.enterUpdateMode();
        if (c.restarted)
            link.reopen (144);
        EXPECT_FALSE (link.connection.isUpdateModeConfirmed());

        link.report ({ c.reply, 0, 0, 3, 1, 0, 0 });
        EXPECT_EQ (link.upgradesStarted > 0, c.starts);
        EXPECT_EQ (link.connection.isUpdateModeConfirmed(), c.starts);

        // The device's word holds for its link only.
        DeviceReports::linkLost (link.connection);
        EXPECT_FALSE (link.connection.isUpdateModeConfirmed());
        EXPECT_EQ (link.connection.getUpdateModeLink(), AmpConnection::noLink);
    }
}

// A device that was found in its boot loader and then unplugged, with no
// upgrade of ours under way, leaves nothing behind: the next device is
// identified as usual and its version reply is not taken for a boot loader's.
TEST (AmpConnectionUpdateMode, AFoundUpdateModeGoesWithTheDevice)
{
    Link link;
    link.open (144);
    link.report ({ updateModeReport });
    EXPECT_TRUE (link.connection.isInUpdateMode());
    EXPECT_EQ (link.upgradesStarted, 1);

    link.reopen (144);
    EXPECT_FALSE (link.connection.isInUpdateMode());
    link.report ({ versionReply, 0, 0, 3, 1, 1, 0 });
    EXPECT_NE (link.connection.getModelRecord(), nullptr);
    EXPECT_EQ (link.upgradesStarted, 1);
}

// The range that identifies a product arrives with its system values; a
// device that reports update mode is waiting for an image and is not
// identified by them.
TEST (AmpConnectionUpdateMode, SystemValuesDoNotIdentifyADeviceInUpdateMode)
{
    const unsigned char values[] { 20 };
    Link link;
    link.open (128);
    link.report ({ updateModeReport });
    DeviceReports::systemValues (link.connection, 0, 1, values);
    EXPECT_EQ (link.connection.getModelRecord(), nullptr);

    link.reopen (128);
    DeviceReports::systemValues (link.connection, 0, 1, values);
    EXPECT_NE (link.connection.getModelRecord(), nullptr);
}

// A device that has answered from its own firmware on the open link (its
// settings, or its model identified) and was not asked into update mode is
// not in it: a stray update-mode report after that is logged and changes
// nothing, and the device is identified as before. The same report as the
// first answer on the next link is the device's word again.
TEST (AmpConnectionUpdateMode, AStrayReportAfterTheFirmwaresOwnAnswerLeavesTheDeviceAsItWas)
{
    const unsigned char listedRange[] { 15 }, unlistedRange[] { 99 };

    struct Case { const char* name; int product; std::function<void (Link&)> answer; bool identifiedBefore; };
    const Case cases[] {
        { "identified by its settings", 1,
          [&] (Link& l) { DeviceReports::systemValues (l.connection, 10, 1, listedRange); }, true },
        { "identified by its version reply", 144,
          [] (Link& l) { l.report ({ versionReply, 0, 0, 3, 1, 1, 0 }); }, true },
        { "its settings name no model yet", 1,
          [&] (Link& l) { DeviceReports::systemValues (l.connection, 10, 1, unlistedRange); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Link link;
        link.open (c.product);
        c.answer (link);
        EXPECT_EQ (link.connection.getModelRecord() != nullptr, c.identifiedBefore);

        link.report ({ updateModeReport });
        EXPECT_FALSE (link.connection.isInUpdateMode());
        EXPECT_FALSE (link.connection.isUpdateModeConfirmed());
        EXPECT_EQ (link.upgradesStarted, 0);

        // Its settings still identify it.
        if (c.product == 1)
            DeviceReports::systemValues (link.connection, 10, 1, listedRange);
        EXPECT_NE (link.connection.getModelRecord(), nullptr);

        link.reopen (c.product);
        link.report ({ updateModeReport });
        EXPECT_TRUE (link.connection.isInUpdateMode());
        EXPECT_EQ (link.upgradesStarted, 1);
    }
}
