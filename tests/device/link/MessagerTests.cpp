#include "device/link/Messager.h"
#include "rigs/RecordingSender.h"
#include "rigs/ScopedLogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace messagerTests
{

namespace
{
    // Stands where the connection stands: says what it can take and records
    // what it is handed through its one entry.
    struct RecordingReceiver : Messager::Receiver
    {
        std::optional<ReportParser::Limits> limits = ReportParser::Limits {};
        std::vector<ReportParser::Result> applied;
        std::vector<const std::uint8_t*> appliedBytes;

        std::optional<ReportParser::Limits> reportLimits() const override { return limits; }

        void apply (const ReportParser::Result& report, const std::uint8_t* bytes) override
        {
            applied.push_back (report);
            appliedBytes.push_back (bytes);
        }

        Messager::CabinetBlock cabinetBlock() const override { return {}; }
    };

    DeviceMessage report (std::initializer_list<int> head)
    {
        DeviceMessage m {};
        size_t at = 0;
        for (const auto byte : head)
            m[at++] = (std::uint8_t) byte;
        return m;
    }
}

// What reaches the connection from a report: only a checked result, once,
// through its one entry; a report the connection takes none of, a malformed
// one and a chunk request (the Messager's own upload) never reach it.
TEST (Messager, HandsTheReceiverOnlyCheckedReportsThroughItsOneEntry)
{
    struct Case
    {
        const char* name;
        bool receiverTakesReports;
        DeviceMessage bytes;
        int length;
        bool applied;
        ReportParser::Kind kind;
        int sent;
        int droppedLines;
    };

    using Kind = ReportParser::Kind;
    const Case cases[] {
        { "patch values",                 true,  report ({ 0x03, 2, 0, 1, 77 }), 64, true,  Kind::patchValues, 0, 0 },
        { "no model and no family",       false, report ({ 0x03, 2, 0, 1, 77 }), 64, false, Kind::ignored,     0, 0 },
        { "count beyond the bytes read",  true,  report ({ 0x03, 2, 0, 9, 77 }), 6,  false, Kind::ignored,     0, 1 },
        { "chunk request, no upload",     true,  report ({ 0xAB, 0 }),            64, false, Kind::ignored,     0, 1 },
        { "chunk request of the upload",  true,  report ({ 0xAB, 1 }),            64, false, Kind::ignored,     1, 0 },
        { "upload finished",              true,  report ({ 0xAE }),               64, true,  Kind::uploadFinished, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScopedLogCapture log;
        RecordingSender sender;
        RecordingReceiver receiver;
        if (! c.receiverTakesReports)
            receiver.limits.reset();

        Messager messager (receiver, sender);
        const std::vector<std::uint8_t> upload (100, 0x5A);   // two chunks
        const bool withUpload = c.sent > 0;
        if (withUpload)
            messager.beginUpload (upload.data(), (std::uint16_t) upload.size());
        const auto sentBefore = sender.all().size();

        messager.decode (c.bytes, c.length);

        ASSERT_EQ (receiver.applied.size(), c.applied ? 1u : 0u);
        if (c.applied)
        {
            EXPECT_EQ (receiver.applied[0].kind, c.kind);
            EXPECT_EQ (receiver.appliedBytes[0], c.bytes.data());
        }

        const auto sent = sender.all();
        ASSERT_EQ ((int) (sent.size() - sentBefore), c.sent);
        if (c.sent > 0)
        {
            // The last chunk: 40 bytes of the upload from byte 60.
            EXPECT_EQ (sent.back().message[0], 0xAC);
            EXPECT_EQ (sent.back().message[3], 40);
            EXPECT_EQ (sent.back().message[4], 0x5A);
        }
        EXPECT_EQ (log.countContaining ("DROPPED"), c.droppedLines);
    }
}

// The upload the device paces: a completion counts only once the device has
// asked for every chunk of the upload under way, and a later upload replaces
// an earlier one.
TEST (Messager, AnUploadIsCompleteOnlyOnceEveryChunkWasAskedFor)
{
    ScopedLogCapture log;
    RecordingSender sender;
    RecordingReceiver receiver;
    Messager messager (receiver, sender);

    const std::vector<std::uint8_t> data (121, 1);   // three chunks, the last of one byte
    const auto first = messager.beginUpload (data.data(), (std::uint16_t) data.size());
    EXPECT_EQ (messager.getChunkCount(), 3);
    EXPECT_EQ (sender.all().back().message[0], 0xAA);

    messager.decode (report ({ 0xAB, 0 }), 64);
    messager.decode (report ({ 0xAB, 2 }), 64);
    EXPECT_EQ (messager.completedBy(), 0u);
    messager.decode (report ({ 0xAB, 2 }), 64);     // asked twice, still one chunk
    EXPECT_EQ (messager.completedBy(), 0u);
    messager.decode (report ({ 0xAB, 1 }), 64);
    EXPECT_EQ (messager.completedBy(), first);
    EXPECT_EQ (sender.all().back().message[3], 60);

    const auto second = messager.beginUpload (data.data(), 60);
    EXPECT_EQ (messager.completedBy(), 0u);
    messager.forget (first);                         // not the one under way: kept
    EXPECT_TRUE (messager.isUploading());
    messager.decode (report ({ 0xAB, 0 }), 64);
    EXPECT_EQ (messager.completedBy(), second);
    messager.forget (second);
    EXPECT_FALSE (messager.isUploading());
    EXPECT_EQ (messager.lastBegun(), second);
}
} // namespace messagerTests
