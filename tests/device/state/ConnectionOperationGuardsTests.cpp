#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "rigs/RecordingSender.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/DeviceReports.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    // A connection whose messages are recorded; nothing answers.
    struct RecordingConnection
    {
        ScopedLogCapture log;
        RecordingSender sender;
        DeviceTable table;
        AmpConnection connection { table };

        RecordingConnection() { connection.setMessageSender (&sender); }

        std::vector<int> opcodes() const
        {
            std::vector<int> result;
            for (const auto& s : sender.all())
                result.push_back (s.message[0]);
            return result;
        }
    };

    // One conversation a view holds with the device, and the opcodes it
    // sends to an identified model (a product with a bias readout and
    // cabinet slots, its tuner off).
    struct Operation
    {
        const char* name;
        std::function<void (AmpConnection&)> run;
        std::vector<int> sentWithModel;
    };

    const std::vector<Operation>& operations()
    {
        static const std::vector<Operation> all {
            { "tuner on",            [] (AmpConnection& c) { c.switchTuner (true); },                 { 0x08 } },
            { "bias poll",           [] (AmpConnection& c) { c.requestBiasReading(); },               { 0x08 } },
            { "factory test on",     [] (AmpConnection& c) { c.sendFactoryTestCommand (true); },      { 0x0E } },
            { "aux mode",            [] (AmpConnection& c) { c.sendAudioMode (1); },                { 0x0F } },
            { "system block save",   [] (AmpConnection& c) { c.saveSystemBlock(); },                  { 0x08 } },
            { "manual-mode save",    [] (AmpConnection& c) { c.saveManualModeBlock ({}); },           { 0xB2 } },
            { "cabinet slot rename", [] (AmpConnection& c) { c.renameCabinetSlot (2, "Room"); },      { 0x02 } },
            { "cabinet slot store",  [] (AmpConnection& c) { c.storeCabinetSlot (2); },               { 0xAF } },
        };
        return all;
    }
}

TEST (ConnectionOperations, SendNothingWithoutAnIdentifiedModel)
{
    // A product attached whose model is not known yet, and none at all.
    for (const bool productAttached : { true, false })
    {
        for (const auto& op : operations())
        {
            SCOPED_TRACE (std::string (op.name) + (productAttached ? ", product without model" : ", nothing attached"));
            RecordingConnection rec;
            if (productAttached)
                AmpConnectionTestSeam::connectTo (rec.connection, 128);           // sends the handshake, no more
            ASSERT_EQ (rec.connection.getModelRecord(), nullptr);
            const auto before = rec.sender.all().size();

            op.run (rec.connection);
            EXPECT_EQ (rec.sender.all().size(), before);
            EXPECT_FALSE (rec.connection.isTunerActive());
        }
    }
}

TEST (ConnectionOperations, EachSendsItsMessageToAnIdentifiedModel)
{
    for (const auto& op : operations())
    {
        SCOPED_TRACE (op.name);
        RecordingConnection rec;
        rec.connection.chooseModel (128, 10);
        ASSERT_NE (rec.connection.getModelRecord(), nullptr);
        const auto before = rec.sender.all().size();

        op.run (rec.connection);
        const auto all = rec.opcodes();
        EXPECT_EQ (std::vector<int> (all.begin() + (std::ptrdiff_t) before, all.end()), op.sentWithModel);
    }
}

TEST (ConnectionOperations, ResultsTellWhetherAnythingWent)
{
    RecordingConnection none;
    EXPECT_FALSE (none.connection.switchTuner (true));
    EXPECT_FALSE (none.connection.saveSystemBlock());
    EXPECT_FALSE (none.connection.saveManualModeBlock ({}));
    EXPECT_EQ (none.connection.renameCabinetSlot (2, "Room"), AmpConnection::SlotRename::refused);
    EXPECT_FALSE (none.connection.storeCabinetSlot (2));

    RecordingConnection rec;
    rec.connection.chooseModel (128, 10);
    EXPECT_TRUE (rec.connection.switchTuner (true));
    EXPECT_FALSE (rec.connection.switchTuner (true));       // already on: only a change goes out
    EXPECT_TRUE (rec.connection.switchTuner (false));
    EXPECT_TRUE (rec.connection.saveSystemBlock());
    EXPECT_EQ (rec.connection.renameCabinetSlot (2, "Room"), AmpConnection::SlotRename::renamed);
    EXPECT_EQ (rec.connection.getPatchName (1), "Room");    // index from 0
    EXPECT_EQ (rec.connection.renameCabinetSlot (0, "Room"), AmpConnection::SlotRename::refused);
    EXPECT_TRUE (rec.connection.storeCabinetSlot (2));
    EXPECT_EQ (rec.connection.getCurrentSlot(), 2);
    EXPECT_FALSE (rec.connection.storeCabinetSlot (0));

    // Without a transport the system block is not claimed as saved.
    rec.connection.setMessageSender (nullptr);
    EXPECT_FALSE (rec.connection.saveSystemBlock());
}

TEST (ConnectionOperations, FirmwareLinkOpensOnlyOnAConfirmedUpdateMode)
{
    RecordingConnection rec;
    rec.connection.chooseModel (128, 10);
    EXPECT_TRUE (rec.connection.openFirmwareLink() == nullptr);   // the device has not said it is in update mode

    rec.connection.enterUpdateMode();                          // asked, not yet confirmed
    EXPECT_TRUE (rec.connection.openFirmwareLink() == nullptr);

    // The device says so on an open link: the link carries that link's number
    // and writes through the connection's transport.
    DeviceReports::linkOpened (rec.connection, 144);
    DeviceReports::updateMode (rec.connection);
    auto link = rec.connection.openFirmwareLink();
    ASSERT_TRUE (link != nullptr);
    EXPECT_EQ (link->linkNumber(), rec.connection.getUpdateModeLink());
    const auto before = rec.sender.all().size();
    link->end();
    ASSERT_EQ (rec.sender.all().size(), before + 1);
    EXPECT_EQ (rec.sender.all().back().message[0], 0x86);

    // Gone with the link; a new link must be confirmed again.
    DeviceReports::linkLost (rec.connection);
    EXPECT_TRUE (rec.connection.openFirmwareLink() == nullptr);
    DeviceReports::linkOpened (rec.connection, 144);
    EXPECT_TRUE (rec.connection.openFirmwareLink() == nullptr);
}

TEST (ConnectionOperations, TunerOffSendsTheVoiceAgainAfterTheNextPatchReport)
{
    RecordingConnection rec;
    rec.connection.chooseModel (128, 10);
    const unsigned char voiceBefore[1] { 4 };
    DeviceReports::patchValues (rec.connection, 1, 1, voiceBefore);

    // While the tuner runs nothing is due.
    ASSERT_TRUE (rec.connection.switchTuner (true));
    EXPECT_FALSE (rec.connection.restoreVoicePending());
    ASSERT_TRUE (rec.connection.isTunerActive());

    ASSERT_TRUE (rec.connection.switchTuner (false));
    EXPECT_TRUE (rec.connection.restoreVoicePending());
    EXPECT_EQ (rec.connection.voiceToRestore(), 4);
    const auto before = rec.sender.all().size();

    // The device reports the voice it fell back to; the voice heard before goes out once.
    const unsigned char voiceAfterTuning[1] { 0 };
    DeviceReports::patchValues (rec.connection, 1, 1, voiceAfterTuning);
    const auto all = rec.sender.all();
    ASSERT_EQ (all.size(), before + 1);
    EXPECT_EQ (all.back().message[0], 0x03);
    EXPECT_EQ (rec.connection.getPatchValue (1), 4);
    EXPECT_FALSE (rec.connection.restoreVoicePending());

    DeviceReports::patchValues (rec.connection, 1, 1, voiceAfterTuning);
    EXPECT_EQ (rec.sender.all().size(), before + 1);

    // A voice due when the device goes away is never sent to the next one.
    ASSERT_TRUE (rec.connection.switchTuner (true));
    ASSERT_TRUE (rec.connection.switchTuner (false));
    rec.connection.disconnected();
    EXPECT_FALSE (rec.connection.restoreVoicePending());
}
