/*
 * Tests ReportParser::parse on 64-byte device reports built from a few leading bytes. The first
 * byte picks the message; ids, counts and slots follow in the next bytes, and any values start at
 * byte 4. Table tests check what each accepted opcode yields, and that version and cabinet-slot
 * replies are read in their own forms. Other tables check that short or out-of-range reports are
 * refused with a problem text. A seeded random run then checks that whatever is accepted stays
 * inside the bytes read and the lists its limits describe.
 */
#include "device/link/ReportParser.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <random>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace reportParserTests
{

namespace
{
    using Kind = ReportParser::Kind;

    // Every byte after head is zero, so a count or id that a case leaves out reads as 0.
    std::array<std::uint8_t, 64> report (std::initializer_list<int> head)
    {
        std::array<std::uint8_t, 64> r {};
        int i = 0;
        for (auto b : head)
            r[(size_t) i++] = (std::uint8_t) b;
        return r;
    }

    // Describes an amplifier product: 128 slots, each read into a 44-entry list (entry 0 and ids 1
    // to 43), which is why its slot data counts 43 values.
    ReportParser::Limits ampLimits()
    {
        ReportParser::Limits l;
        l.patchCount = 128;
        l.patchEntries = 44;
        return l;
    }

    // Describes a cabinet-simulation product with 3 slots of 86 entries; the flag also changes how
    // slot data and tuner reports are read, as the tests below show.
    ReportParser::Limits cabLimits()
    {
        ReportParser::Limits l;
        l.patchCount = 3;
        l.patchEntries = 86;
        l.cabSimFamily = true;
        return l;
    }
}

TEST (ReportParser, ReadsEveryOpcodeOfAWellFormedReport)
{
    auto limits = ampLimits();
    // There are three chunks in the upload, so the request for chunk 2 is the last one accepted.
    limits.uploadChunks = 3;

    // slot, start and count are the fields the parse must return; payload is 4 for every accepted
    // case, the byte after the four-byte head.
    struct Case { std::array<std::uint8_t, 64> bytes; Kind kind; int slot, start, count; };
    // Patch names take their length from byte 3 (5 for "Clean"). Amplifier slot data counts 43
    // values with byte 3 at 0. The current slot may be 0 or the last slot, while names and data
    // for slot 0 are refused further down.
    const Case cases[] = {
        { report ({ 0x02, 4, 7, 5, 'C', 'l', 'e', 'a', 'n' }), Kind::patchName,   7, 0, 5 },
        { report ({ 0x02, 5, 128, 0 }),                          Kind::patchData,   128, 0, 43 },
        { report ({ 0x02, 6, 0 }),                               Kind::currentSlot, 0, 0, 0 },
        { report ({ 0x02, 6, 128 }),                             Kind::currentSlot, 128, 0, 0 },
        { report ({ 0x03, 1, 0, 43 }),                           Kind::patchValues, 0, 1, 43 },
        { report ({ 0x08, 0, 0, 43 }),                           Kind::systemValues, 0, 0, 43 },
        { report ({ 0xA9, 60, 0, 24 }),                          Kind::cabValues,   0, 60, 24 },
        { report ({ 0x07, 0, 0, 3, 1, 4, 9 }),                   Kind::version,     0, 0, 0 },
        { report ({ 0x09, 40, 200 }),                            Kind::tuner,       0, 0, 0 },
        { report ({ 0x81 }),                                     Kind::updateMode,  0, 0, 0 },
        { report ({ 0xAB, 2 }),                                  Kind::chunkRequest, 0, 0, 0 },
        { report ({ 0xAD }),                                     Kind::blockRequest, 0, 0, 0 },
        { report ({ 0xAE }),                                     Kind::uploadFinished, 0, 0, 0 },
        { report ({ 0xB0 }),                                     Kind::liteWord,    0, 0, 4 },
        { report ({ 0xB1 }),                                     Kind::globalBlock, 0, 0, 20 },
        { report ({ 0xDD }),                                     Kind::statusBlock, 0, 0, 12 },
        { report ({ 0x02, 7, 1 }),                               Kind::ignored,     1, 0, 0 },
        { report ({ 0x55 }),                                     Kind::ignored,     0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        // Every case is parsed with the full 64 bytes, so only the opcode rules decide, not the
        // length.
        const auto r = ReportParser::parse (c.bytes.data(), 64, limits);
        SCOPED_TRACE (testing::Message() << "opcode " << (int) c.bytes[0] << " / " << (int) c.bytes[1]);
        EXPECT_EQ (r.kind, c.kind) << (r.problem ? r.problem : "");
        EXPECT_EQ (r.slot, c.slot);
        EXPECT_EQ (r.start, c.start);
        EXPECT_EQ (r.count, c.count);
        EXPECT_EQ (r.payload, 4);
    }
}

TEST (ReportParser, VersionReplyTakesTheThirdNumberOnlyWhenThereIsOne)
{
    // Byte 3 holds how many version numbers follow from byte 4; the 9s in bytes 1 and 2 do not
    // show in the numbers.
    const auto three = ReportParser::parse (report ({ 0x07, 9, 9, 3, 1, 4, 9 }).data(), 64, {});
    EXPECT_EQ (three.numbers[0], 1);
    EXPECT_EQ (three.numbers[1], 4);
    EXPECT_EQ (three.numbers[2], 9);

    // With a count of 2, the 9 in byte 6 is left out and the third number stays 0.
    const auto two = ReportParser::parse (report ({ 0x07, 9, 9, 2, 1, 4, 9 }).data(), 64, {});
    EXPECT_EQ (two.kind, Kind::version);
    EXPECT_EQ (two.numbers[2], 0);

    // A two-number reply needs only six bytes.
    EXPECT_EQ (ReportParser::parse (report ({ 0x07, 0, 0, 2, 1, 4 }).data(), 6, {}).kind, Kind::version);
    // Three numbers need bytes 4 to 6, seven bytes in all, so a six-byte reply is refused.
    EXPECT_EQ (ReportParser::parse (report ({ 0x07, 0, 0, 3, 1, 4 }).data(), 6, {}).kind, Kind::rejected);
}

TEST (ReportParser, CabinetSlotDataComesInTwoParts)
{
    // Both reports have the same slot and opcode; only byte 3 differs. A 60 gives the part at
    // start 0 and a 25 the part at start 60: 60 + 25 = 85 values, entries 1 to 85 after entry 0.
    const auto first = ReportParser::parse (report ({ 0x02, 5, 2, 60 }).data(), 64, cabLimits());
    EXPECT_EQ (first.kind, Kind::patchData);
    EXPECT_EQ (first.start, 0);
    EXPECT_EQ (first.count, 60);

    const auto second = ReportParser::parse (report ({ 0x02, 5, 2, 25 }).data(), 64, cabLimits());
    EXPECT_EQ (second.kind, Kind::patchData);
    EXPECT_EQ (second.start, 60);
    EXPECT_EQ (second.count, 25);

    // Ids 61 to 86 would run past the 86-entry slot list (ids 0 to 85).
    EXPECT_EQ (ReportParser::parse (report ({ 0x02, 5, 2, 26 }).data(), 64, cabLimits()).kind, Kind::rejected);
}

TEST (ReportParser, TunerReportsOfCabinetProductsAreIgnored)
{
    // With cabLimits the tuner report is dropped unread; with amplifier limits the same opcode
    // reads as Kind::tuner in the first test.
    EXPECT_EQ (ReportParser::parse (report ({ 0x09, 1, 2 }).data(), 64, cabLimits()).kind, Kind::ignored);
}

TEST (ReportParser, RejectsMalformedReportsWithoutReadingPastThem)
{
    auto limits = ampLimits();
    // There are six slots, so slots 7 and 255 lie above the count while slot 6 would not.
    limits.patchCount = 6;

    struct Case { const char* what; std::array<std::uint8_t, 64> bytes; std::size_t length; int uploadChunks; };
    // Worked edges: a 61-byte name needs 65 bytes, and 43 data values need 47 bytes against 46
    // read. Patch values 40 + 5 end at 45, past 44 entries; system 42 + 2 passes 43, and cabinet
    // 60 + 26 passes 85. A count of 60 fills bytes 4 to 63, so 61 cannot fit. The lite word,
    // global and status blocks need 8, 24 and 16 bytes.
    const Case cases[] = {
        { "name length past the bytes read",   report ({ 0x02, 4, 1, 61 }), 64, 0 },
        { "name length past a short read",     report ({ 0x02, 4, 1, 10, 'a' }), 8, 0 },
        { "name for slot 0",                   report ({ 0x02, 4, 0, 1, 'a' }), 64, 0 },
        { "name for slot above the count",     report ({ 0x02, 4, 7, 1, 'a' }), 64, 0 },
        { "data for slot 0",                   report ({ 0x02, 5, 0, 43 }), 64, 0 },
        { "data for slot above the count",     report ({ 0x02, 5, 255, 43 }), 64, 0 },
        { "data from a short read",            report ({ 0x02, 5, 1, 43 }), 46, 0 },
        { "current slot above the count",      report ({ 0x02, 6, 7 }), 64, 0 },
        { "patch values start+count past end", report ({ 0x03, 40, 0, 5 }), 64, 0 },
        { "patch values count past 60",        report ({ 0x03, 0, 0, 61 }), 64, 0 },
        { "system values past the end",        report ({ 0x08, 42, 0, 2 }), 64, 0 },
        { "system values huge start",          report ({ 0x08, 255, 0, 1 }), 64, 0 },
        { "cabinet values past the end",       report ({ 0xA9, 60, 0, 26 }), 64, 0 },
        { "values past a short read",          report ({ 0x03, 1, 0, 10 }), 10, 0 },
        { "chunk request without an upload",   report ({ 0xAB, 0 }), 64, 0 },
        { "chunk request past the last",       report ({ 0xAB, 3 }), 64, 3 },
        { "short version reply",               report ({ 0x07, 0, 0, 3, 1 }), 5, 0 },
        { "short lite word",                   report ({ 0xB0, 0, 0, 4, 1 }), 7, 0 },
        { "short global block",                report ({ 0xB1 }), 23, 0 },
        { "short status block",                report ({ 0xDD }), 15, 0 },
        { "short tuner report",                report ({ 0x09, 1 }), 2, 0 },
        { "empty report",                      report ({}), 0, 0 },
    };

    for (const auto& c : cases)
    {
        // Each case sets its own chunk count: 0 means no upload, so any chunk request is refused;
        // with 3, chunk 3 is one past the last.
        limits.uploadChunks = c.uploadChunks;
        // Copy exactly the bytes read so that AddressSanitizer sees any read past them.
        std::vector<std::uint8_t> exact (c.bytes.begin(), c.bytes.begin() + (long) c.length);
        // An empty vector need not give a usable pointer, so the zero-length case passes the
        // array's bytes instead, none of which may be read.
        const auto r = ReportParser::parse (c.length ? exact.data() : c.bytes.data(), c.length, limits);
        EXPECT_EQ (r.kind, Kind::rejected) << c.what;
        // Every refusal carries a problem text, which the other tests print when a kind does not
        // match.
        EXPECT_NE (r.problem, nullptr) << c.what;
    }
}

TEST (ReportParser, AnyAcceptedReportStaysInsideTheReportAndItsList)
{
    // The seed is fixed, so a failing report is the same on every run.
    std::mt19937 random (1234);
    const ReportParser::Limits limitSets[] = { ampLimits(), cabLimits(), {} };

    for (int i = 0; i < 200000; ++i)
    {
        std::array<std::uint8_t, 64> bytes;
        for (auto& b : bytes)
            b = (std::uint8_t) random();
        // Steer most reports to opcodes the program reads.
        const int opcodes[] = { 0x02, 0x03, 0x07, 0x08, 0x09, 0xA9, 0xAB, 0xB0, 0xB1, 0xDD };
        // One report in four keeps its random first byte, so opcodes the program does not read are
        // covered too.
        if (i % 4 != 0)
            bytes[0] = (std::uint8_t) opcodes[random() % 10];

        // The limits cycle through amplifier, cabinet and default sets; the upload chunk count (0
        // to 39) and the length (0 to 64) are drawn fresh each time.
        auto limits = limitSets[i % 3];
        limits.uploadChunks = (int) (random() % 40);
        const auto length = (std::size_t) (random() % 65);
        const auto r = ReportParser::parse (bytes.data(), length, limits);

        switch (r.kind)
        {
            case Kind::patchName:
            case Kind::patchData:
                ASSERT_GE (r.slot, 1);
                ASSERT_LE (r.slot, limits.patchCount);
                ASSERT_LE ((std::size_t) (r.payload + r.count), length);
                if (r.kind == Kind::patchData)
                {
                    // The slot list holds entry 0 before the values; for example, the cabinet
                    // second part, start 60 with 25 values, ends at 86, exactly patchEntries.
                    ASSERT_LE (r.start + 1 + r.count, limits.patchEntries);
                }
                break;
            case Kind::patchValues:  ASSERT_LE (r.start + r.count, limits.patchListEntries); break;
            case Kind::systemValues: ASSERT_LE (r.start + r.count, limits.systemListEntries); break;
            case Kind::cabValues:    ASSERT_LE (r.start + r.count, limits.cabinetListEntries); break;
            // A chunk request is accepted only for a chunk of the running upload.
            case Kind::chunkRequest: ASSERT_LT (r.chunk, limits.uploadChunks); break;
            default: break;
        }

        // Kinds whose values the program reads from the payload must keep those bytes within the
        // length read.
        if (r.kind == Kind::patchValues || r.kind == Kind::systemValues || r.kind == Kind::cabValues
            || r.kind == Kind::liteWord || r.kind == Kind::globalBlock || r.kind == Kind::statusBlock)
        {
            ASSERT_LE ((std::size_t) (r.payload + r.count), length);
        }
    }
}
} // namespace reportParserTests
