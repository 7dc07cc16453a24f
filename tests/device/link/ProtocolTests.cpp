/*
 * Checks that the message builders, ReportParser's checks and AmpConnection's list sizes agree.
 * Each case runs a builder against a RecordingSender and parses every recorded message with the
 * connection's list limits. It then compares the reported kind, first id and count with the
 * expected parts. The last part checks that the bytes of the cabinet block's second message sit
 * where the parse says they do.
 */
#include "device/state/AmpConnection.h"
#include "device/link/DeviceMessages.h"
#include "device/link/MessageFill.h"
#include "device/state/ProductRules.h"
#include "device/link/ReportParser.h"
#include "rigs/RecordingSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The builders, the report checks and the connection's lists take their sizes
// from one place. These tests feed what the builders write back through the
// report checks (the device echoes parameter messages in the same form) with
// the limits of the real lists, so a size that drifts on one side shows here.
namespace
{
    using Kind = ReportParser::Kind;

    // Limits are set here from the connection's constants, so the round trip does not rely on the
    // defaults that the first test checks.
    ReportParser::Limits listLimits()
    {
        ReportParser::Limits limits;
        limits.patchListEntries = AmpConnection::devicePatchListSize;
        limits.systemListEntries = AmpConnection::systemListSize;
        limits.cabinetListEntries = AmpConnection::cabinetListSize;
        return limits;
    }

    // Runs one builder against a fresh RecordingSender and returns every message it recorded, in
    // order; a builder that splits its data yields more than one.
    std::vector<RecordingSender::Sent> build (const std::function<void (MessageSender&)>& builder)
    {
        RecordingSender sender;
        builder (sender);
        return sender.all();
    }

    // Values run from 1 to count, so each byte names its own position (the value at index i is i +
    // 1) and a misplaced byte shows in the final comparison.
    std::vector<std::uint8_t> counting (int count)
    {
        std::vector<std::uint8_t> values ((size_t) count);
        for (int i = 0; i < count; ++i)
            values[(size_t) i] = (std::uint8_t) (i + 1);
        return values;
    }
}

TEST (Protocol, TheChecksTakeTheListSizesOfTheConnection)
{
    const ReportParser::Limits defaults;
    EXPECT_EQ (defaults.patchListEntries, AmpConnection::devicePatchListSize);
    EXPECT_EQ (defaults.systemListEntries, AmpConnection::systemListSize);
    EXPECT_EQ (defaults.cabinetListEntries, AmpConnection::cabinetListSize);

    // A slot's list holds entry 0 and the values one reply of its product carries.
    EXPECT_EQ (ProductRules::patchBlockSize (144) + 1, DeviceProtocol::cabSlotEntries);
    EXPECT_EQ (ProductRules::patchBlockSize (1) + 1, DeviceProtocol::ampSlotEntries);
    // The cabinet block goes out as two messages; with the parts checked below, 60 values then 24,
    // the block holds 84 values.
    EXPECT_EQ (DeviceMessageConstants::cabBlockSize, ReportParser::cabFirstPartValues + 24);
    // The block must fit the cabinet list it is read into.
    EXPECT_LE (DeviceMessageConstants::cabBlockSize, AmpConnection::cabinetListSize);
}

TEST (Protocol, WhatTheBuildersWriteIsReadBackToTheEndsOfTheLists)
{
    MessageFill::setLoggingOn (false);
    const auto sound = counting (DeviceProtocol::patchValueCount);
    const auto block = counting (DeviceProtocol::cabBlockSize);
    const auto word = counting (DeviceProtocol::liteWordSize);

    struct Part { Kind kind; int start, count; };
    struct Case
    {
        const char* name;
        std::function<void (MessageSender&)> builder;
        std::vector<Part> parts;
    };

    // The expected starts and counts follow from the list sizes. The patch list has 44 entries
    // (last id 43), the system list 43 (last id 42) and the cabinet list 85 (last id 84). A whole
    // sound is ids 1 to 43, so starting it at 2 ends at 44, one past the list.
    const Case cases[] = {
        { "whole sound", [&] (MessageSender& s) { sendPatchParams (s, 1, sound.data(), (int) sound.size()); },
          { { Kind::patchValues, 1, 43 } } },
        { "last patch value", [] (MessageSender& s) { sendPatchParam (s, AmpConnection::devicePatchListSize - 1, 9); },
          { { Kind::patchValues, 43, 1 } } },
        { "last system value", [] (MessageSender& s) { sendSystemParam (s, AmpConnection::systemListSize - 1, 9); },
          { { Kind::systemValues, 42, 1 } } },
        { "last cabinet value", [] (MessageSender& s) { sendCabParam (s, AmpConnection::cabinetListSize - 1, 9); },
          { { Kind::cabValues, 84, 1 } } },
        { "cabinet block", [&] (MessageSender& s) { sendCabBlock (s, block.data()); },
          { { Kind::cabValues, 0, 60 }, { Kind::cabValues, 60, 24 } } },
        { "lite word", [&] (MessageSender& s) { sendLiteWord (s, word.data()); },
          { { Kind::liteWord, 0, 4 } } },
        // One past a list's end is refused, not cut.
        { "sound one id too far", [&] (MessageSender& s) { sendPatchParams (s, 2, sound.data(), (int) sound.size()); },
          { { Kind::rejected, 2, 43 } } },
        { "system id past the list", [] (MessageSender& s) { sendSystemParam (s, AmpConnection::systemListSize, 9); },
          { { Kind::rejected, 43, 1 } } },
        { "cabinet id past the list", [] (MessageSender& s) { sendCabParam (s, AmpConnection::cabinetListSize, 9); },
          { { Kind::rejected, 85, 1 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto sent = build (c.builder);
        // There is one expected part per message; the cabinet block is the only builder here that
        // sends two.
        ASSERT_EQ (sent.size(), c.parts.size());

        for (size_t i = 0; i < sent.size(); ++i)
        {
            // Each message is parsed with the length the sender recorded, so a builder that writes
            // fewer bytes than the parser needs is refused.
            const auto r = ReportParser::parse (sent[i].message.data(), (std::size_t) sent[i].length, listLimits());
            EXPECT_EQ (r.kind, c.parts[i].kind) << (r.problem != nullptr ? r.problem : "");
            EXPECT_EQ (r.count, c.parts[i].count);
            // The lite word's start is not compared; only its kind and its count of four values
            // are.
            if (c.parts[i].kind != Kind::liteWord)
            {
                EXPECT_EQ (r.start, c.parts[i].start);
            }
        }
    }

    // The values land where the builder put them.
    const auto sent = build ([&] (MessageSender& s) { sendCabBlock (s, block.data()); });
    ASSERT_EQ (sent.size(), 2u);
    // Worked: the second message should carry the 24 values from start 60. Since the block holds 1
    // to 84, its payload bytes must read 61 to 84.
    const auto second = ReportParser::parse (sent[1].message.data(), 64, listLimits());
    ASSERT_EQ (second.kind, Kind::cabValues);
    for (int i = 0; i < second.count; ++i)
        EXPECT_EQ (sent[1].message[(size_t) (second.payload + i)], block[(size_t) (second.start + i)]);
}
