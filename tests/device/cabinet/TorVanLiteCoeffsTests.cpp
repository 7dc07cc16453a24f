/*
 * Tests TorVanLiteCoeffs, which chooses a cabinet set from a table by cabinet and slot and packs
 * that choice into one lite byte. It sends the lite word and then a 200-byte upload. The byte puts
 * the off-axis flag at 0x40, the slot in bits 4 and 5 and the cabinet in the low nibble. Choices
 * outside the table fall back to cabinet 0, slot 0, and log. Each send posts a change message, and
 * one more follows after the last. A connection with no model gets nothing.
 */
#include <gtest/gtest.h>

#include "device/link/DeviceMessages.h"
#include "device/cabinet/IrCoefficientSet.h"
#include "device/cabinet/TorVanLiteCoeffs.h"
#include "rigs/ChangeCounter.h"
#include "rigs/CoefficientUploads.h"
#include "rigs/OfflineConnection.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/SimulatedRig.h"
#include "rigs/AmpConnectionTestSeam.h"

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace torVanLiteCoeffsTests
{

using namespace CoefficientUploads;

TEST (TorVanLiteCoeffs, LiteByteNamesCabinetSlotAndAxis)
{
    struct Row { int cabinet, slot; bool offAxis; unsigned char byte; };
    const Row rows[] {
        { 0, 0, false, 0x00 }, { 0, 0, true, 0x40 }, { 6, 1, true, 0x56 }, { 8, 2, false, 0x28 },
        { 5, 2, true, 0x65 }, { 3, 1, false, 0x13 }, { 8, 2, true, 0x68 },
    };
    // For example, cabinet 6, slot 1, off axis gives 0x40 + 0x10 + 0x06 = 0x56.
    for (const auto& row : rows)
        EXPECT_EQ (TorVanLiteCoeffs::packLiteByte (row.cabinet, row.slot, row.offAxis), row.byte)
            << row.cabinet << " " << row.slot << " " << row.offAxis;
}

TEST (TorVanLiteCoeffs, SendChoosesTheSetAndWritesTheLiteWordBeforeTheBlock)
{
    struct Row { int cabinet, slot, axis; const char* set; unsigned char byte; bool logged; };
    const Row rows[] {
        { 6, 1, 1, "S1 Pro - ConOffAxFake (121+57).ircoefs", 0x56, false },
        { 8, 2, 0, "GB 25 Thick - Rib121 OnAx 2.ircoefs", 0x28, false },
        { 1, 1, 1, "GB 25 - Con67 OffAx - Encouraged.ircoefs", 0x51, false },
        // any axis but 0 is off axis, in the set and in the byte alike
        { 7, 1, 2, "CA VEE 30 - Con67 OffAx 3- Encouraged.ircoefs", 0x57, false },
        { 7, 1, 255, "CA VEE 30 - Con67 OffAx 3- Encouraged.ircoefs", 0x57, false },
        // out of range: cabinet 0, slot 0, and the byte says so
        { 9, 0, 0, "Black Cha - Dyn57 OnAx 4.ircoefs", 0x00, true },
        { 2, 3, 1, "Black Cha - Dyn57 OffAx 4.ircoefs", 0x40, true },
        { -1, 0, 1, "Black Cha - Dyn57 OffAx 4.ircoefs", 0x40, true },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.set);
        ScopedLogCapture log;
        OfflineConnection offline (18, 10);
        TorVanLiteCoeffs engine (offline.connection);

        engine.send (row.cabinet, row.slot, row.axis);

        EXPECT_EQ (offline.connection.getLiteWord()[0], row.byte);
        // The upload is 200 bytes: a 4-byte lead followed by 196 bytes, which is 49 words.
        EXPECT_EQ (lastUploadBytes (offline), 200);
        EXPECT_EQ (log.messagesOf ("Cabinet Coefficients").size() > 0, row.logged);

        // The lite word goes out before the upload.
        const auto sent = offline.sentSince();
        // The first lite-word message must come before the first upload message.
        const auto word = std::find (sent.begin(), sent.end(), "op 0xb0");
        const auto upload = std::find (sent.begin(), sent.end(), "op 0xaa");
        EXPECT_LT (word, upload);

        // After a fallback the expected set is the one for cabinet 0, slot 0, with the row's axis.
        const int cabinet = row.logged ? 0 : row.cabinet;
        const int slot = row.logged ? 0 : row.slot;
        EXPECT_EQ (TorVanLiteCoeffs::selectCabMicCoefficients (cabinet, slot, row.axis != 0), blockOf (row.set));
    }
}

TEST (TorVanLiteCoeffs, ChangeMessageAtEachSendAndOnceAfterTheLast)
{
    OfflineConnection offline (18, 10);
    TorVanLiteCoeffs engine (offline.connection);
    ChangeCounter changes (offline.connection.getCabinetParams());

    engine.send (1, 0, 0);
    ChangeCounter::pump();
    engine.send (2, 1, 1);
    ChangeCounter::pump();
    // Each send has posted one change message.
    EXPECT_EQ (changes.calls(), 2);

    // One more change message arrives after the last send, with no further call.
    EXPECT_TRUE (SimulatedRig::waitUntil ([&] { return changes.calls() == 3; }));
    ChangeCounter::pump();
    EXPECT_EQ (changes.calls(), 3);
}

TEST (TorVanLiteCoeffs, SendWithoutAModelDoesNothing)
{
    RecordingSender sender;
    DeviceTable table;
    AmpConnection connection { table };
    connection.setMessageSender (&sender);
    AmpConnectionTestSeam::connectTo (connection, 18);

    TorVanLiteCoeffs engine (connection);
    ChangeCounter changes (connection.getCabinetParams());
    engine.send (6, 1, 1);
    ChangeCounter::pump();

    EXPECT_EQ (changes.calls(), 0);
    // The lite word stays 0, and no upload begins.
    EXPECT_EQ (connection.getLiteWord()[0], 0);
    for (const auto& s : sender.all())
        EXPECT_NE (s.message[0], DeviceOpcodes::MSG_UPLOAD_BEGIN);
}

TEST (TorVanLiteCoeffs, UploadReachesTheSimulatedDeviceBehindTheLiteWord)
{
    SimulatedRig rig;
    auto device = rig.plug (18, 10);
    rig.start();
    auto& c = rig.connection;
    ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return c.getModelRecord() != nullptr && rig.patchListMatches (*device); }));

    TorVanLiteCoeffs engine (c);
    const auto uploadsBefore = device->uploads().size();
    engine.send (6, 1, 1);

    ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
        const auto u = device->uploads();
        return u.size() > uploadsBefore && u.back().complete && ! rig.connection.getMessager().isUploading();
    }));
    const auto upload = device->uploads().back();
    EXPECT_EQ (upload.error, "");
    ASSERT_EQ (upload.data.size(), 200u);

    // The device took the lite word on its own too, and the upload starts with it.
    EXPECT_EQ (device->liteWord()[0], 0x56);
    const auto word = c.getLiteWord();
    EXPECT_TRUE (std::equal (word.begin(), word.end(), upload.data.begin()));

    // floatsOf starts 4 bytes in, past the lite word at the head of the upload.
    EXPECT_EQ (floatsOf (upload.data, 4), blockOf ("S1 Pro - ConOffAxFake (121+57).ircoefs"));
}

TEST (TorVanLiteCoeffs, ChoosingASetOutsideTheTableFallsBackToTheFirstCabinet)
{
    struct Row { int cabinet, slot; bool offAxis; const char* set; };
    const Row rows[] {
        { 9, 0, false, "Black Cha - Dyn57 OnAx 4.ircoefs" },
        { 100000, 0, true, "Black Cha - Dyn57 OffAx 4.ircoefs" },
        { -1, 0, false, "Black Cha - Dyn57 OnAx 4.ircoefs" },
        { 0, 3, true, "Black Cha - Dyn57 OffAx 4.ircoefs" },
        { 4, -1, false, "Black Cha - Dyn57 OnAx 4.ircoefs" },
        { -7, 99, true, "Black Cha - Dyn57 OffAx 4.ircoefs" },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.cabinet << " " << row.slot << " " << row.offAxis);
        ScopedLogCapture log;
        EXPECT_EQ (TorVanLiteCoeffs::selectCabMicCoefficients (row.cabinet, row.slot, row.offAxis), blockOf (row.set));
        // Each fallback logs exactly once.
        EXPECT_EQ (log.messagesOf ("Cabinet Coefficients").size(), 1);
    }

    // The last cell of the table is still taken as it stands.
    ScopedLogCapture log;
    // Cabinet 8, slot 2 is accepted, while cabinet 9 and slot 3 fall back, so the table spans
    // cabinets 0 to 8 and slots 0 to 2.
    EXPECT_EQ (TorVanLiteCoeffs::selectCabMicCoefficients (8, 2, false), blockOf ("GB 25 Thick - Rib121 OnAx 2.ircoefs"));
    EXPECT_TRUE (log.messagesOf ("Cabinet Coefficients").isEmpty());
}
} // namespace torVanLiteCoeffsTests
