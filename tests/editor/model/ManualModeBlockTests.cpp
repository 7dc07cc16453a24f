#include "editor/model/ManualModeBlock.h"

#include "device/state/DeviceTable.h"

#include <gtest/gtest.h>

namespace
{
    // Patch values whose value is 100 + id, so each byte shows where it came from.
    std::vector<std::uint8_t> numberedPatch()
    {
        std::vector<std::uint8_t> values (44);
        for (size_t id = 0; id < values.size(); ++id)
            values[id] = (std::uint8_t) (100 + id);
        return values;
    }
}

TEST (ManualModeBlock, WritesTheSoundAtItsPlacesAndKeepsTheRest)
{
    struct Case { int range, k; };
    const Case cases[] = { { 10, 0 }, { 20, 1 }, { 40, 2 }, { 41, 3 }, { 30, 4 }, { 0, 4 } };

    ManualModeBlock::Block reported {};
    for (size_t i = 0; i < reported.size(); ++i)
        reported[i] = (std::uint8_t) (200 + i);

    const std::array<bool, 6> gates { true, false, true, false, false, true };

    for (const auto& c : cases)
    {
        // The manual-mode block belongs to the Cell amplifiers: the first
        // Cell's rows hold every range the block gives a place of its own.
        const auto model = DeviceTable::modelTraits (16, c.range);
        EXPECT_EQ (ManualModeBlock::rangeSlot (model), c.k) << c.range;
        const auto block = ManualModeBlock::fill (reported, numberedPatch(), model, gates);

        ManualModeBlock::Block expected = reported;
        expected[(size_t) c.k] = 111;           // Resonance
        expected[(size_t) (3 + c.k)] = 112;     // Presence
        expected[9] = 138;
        expected[10] = 139;
        expected[11] = 104;
        expected[12] = 105;
        expected[13] = 106;
        for (size_t v = 0; v < 6; ++v)
            expected[14 + v] = gates[v] ? 1 : 0;
        EXPECT_EQ (block, expected) << "range " << c.range;
    }

    // A short list of patch values writes zeros where it has none.
    const auto fromShort = ManualModeBlock::fill (reported, std::vector<std::uint8_t> (5, 7), DeviceTable::modelTraits (16, 10), gates);
    EXPECT_EQ (fromShort[11], 7);
    EXPECT_EQ (fromShort[12], 0);
    EXPECT_EQ (fromShort[9], 0);
}

TEST (ManualModeBlock, GatesAndWordsReadTheBlockBack)
{
    ManualModeBlock::Block block {};
    block[14] = 1;
    block[16] = 7;
    block[19] = 1;
    EXPECT_EQ (ManualModeBlock::gatesOf (block), (std::array<bool, 6> { true, false, true, false, false, true }));

    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (std::uint8_t) (i + 1);
    const auto words = ManualModeBlock::words (block);
    EXPECT_EQ (words[0], 0x04030201u);
    EXPECT_EQ (words[4], 0x14131211u);
}
