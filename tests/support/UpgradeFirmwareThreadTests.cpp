#include "support/UpgradeFirmwareThread.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/SimulatedRig.h"
#include "rigs/SyntheticFirmware.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/DeviceReports.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
    constexpr int sector = 65536;
    constexpr std::uint8_t sectorHeader = 0x82, dataChunk = 0x85;

    // Records what goes out; at a chosen data chunk it plays the transport
    // losing the device and finding it again, already back in update mode,
    // before the chunk's send returns.
    struct ReplugSender : MessageSender
    {
        bool sendMessage (int, const DeviceMessage& message) override
        {
            bool replugNow = false;
            {
                std::lock_guard<std::mutex> l (lock);
                (replugged ? afterReplug : beforeReplug).push_back (message[0]);
                if (message[0] == dataChunk && ++chunks == replugAtChunk)
                    replugged = replugNow = true;
            }
            if (replugNow && connection != nullptr)
            {
                DeviceReports::linkLost (*connection);
                DeviceReports::linkOpened (*connection, 18);
                DeviceMessage report {};
                report[0] = 0x81;   // the new link's own update-mode report
                connection->getMessager().decode (report, (int) report.size());
            }
            return ! replugNow;
        }

        int count (bool afterTheReplug, std::uint8_t opcode)
        {
            std::lock_guard<std::mutex> l (lock);
            const auto& list = afterTheReplug ? afterReplug : beforeReplug;
            return (int) std::count (list.begin(), list.end(), opcode);
        }

        AmpConnection* connection = nullptr;
        int replugAtChunk = -1;
        std::mutex lock;
        std::vector<int> beforeReplug, afterReplug;
        int chunks = 0;
        bool replugged = false;
    };

    struct JobRig
    {
        JobRig()
        {
            sender.connection = &connection;
            connection.setMessageSender (&sender);
            AmpConnectionTestSeam::setPauses (connection, 0, 0);
            options.sleep = [] (int) {};
            options.tellFailure = [this] (const juce::String& title, const juce::String&) { std::lock_guard<std::mutex> l (lock); told.add (title); };
        }

        ~JobRig() { connection.setMessageSender (nullptr); }

        UpgradeFirmwareThread::Result runJob()
        {
            UpgradeFirmwareThread job (record, connection, options);
            // Until the job's thread is over: its failure message comes after its result.
            SimulatedRig::waitUntil ([&] { return job.getResult() != UpgradeFirmwareThread::Result::running && ! job.isThreadRunning(); });
            return job.getResult();
        }

        FirmwareImageRecord record = SyntheticFirmware::record (18, "1.1.4", FirmwareImageRecord::Format::raw,
                                                                SyntheticFirmware::block (SyntheticFirmware::rawImage (32 * sector, { 1, 1, 4 })));
        ReplugSender sender;
        DeviceTable table;
        AmpConnection connection { table };
        UpgradeFirmwareThread::Options options;
        std::mutex lock;
        juce::StringArray told;
    };
}

// The image goes only to a device that has said, on the link open now, that
// it is in update mode; a device found again on a new link is not sent the
// rest of an image begun on the old one, even when it says so again there.
TEST (UpgradeFirmwareThread, SendsOnlyOnTheLinkWhereTheDeviceConfirmedUpdateMode)
{
    struct Case { const char* name; bool confirmed; int replugAtChunk; int chunksBefore; };
    const Case cases[] = {
        { "never confirmed",        false, -1,  0 },
        { "found again mid-image",  true,  100, 100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        JobRig rig;
        rig.sender.replugAtChunk = c.replugAtChunk;
        DeviceReports::linkOpened (rig.connection, 18);
        rig.connection.setUpgradeRunning (true);
        if (c.confirmed)
            DeviceReports::updateMode (rig.connection);

        EXPECT_EQ (rig.runJob(), UpgradeFirmwareThread::Result::linkLost);
        EXPECT_EQ (rig.sender.count (false, dataChunk), c.chunksBefore);
        EXPECT_EQ (rig.sender.count (false, sectorHeader), c.confirmed ? 1 : 0);
        EXPECT_EQ (rig.sender.count (true, dataChunk), 0);
        EXPECT_EQ (rig.sender.count (true, sectorHeader), 0);
        EXPECT_EQ (rig.told.size(), 1);
        EXPECT_FALSE (rig.connection.isUpgradeRunning());
    }
}
