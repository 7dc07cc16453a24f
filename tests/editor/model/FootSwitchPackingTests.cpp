#include "editor/model/FootSwitchPacking.h"

#include <gtest/gtest.h>

using Packing = FootSwitchPacking;

TEST (FootSwitchPacking, TwoSwitchesToAByteAndBack)
{
    struct Case { int high, low, byte; };
    const Case cases[] = {
        { 9, 9, 0x99 },     // the looper on both switches
        { 0, 1, 0x01 },
        { 2, 5, 0x25 },     // Reverb ON/OFF and Delay Tap Tempo
        { 6, 8, 0x68 },     // BFS ON/OFF and Effects Loop IN/OUT
        { 0, 0, 0x00 },
        { 8, 8, 0x88 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (Packing::pack (c.high, c.low), c.byte) << c.high << "/" << c.low;
        EXPECT_EQ (Packing::unpack (c.byte), std::make_pair (c.high, c.low)) << c.byte;
    }

    // A device value whose low half names no function shows no choice there.
    EXPECT_EQ (Packing::unpack (0x9F), std::make_pair (9, 15));
    // The low half never spills into the high one, and the result is one byte.
    EXPECT_EQ (Packing::pack (1, 17), 0x11);
    EXPECT_EQ (Packing::pack (17, 0), 0x10);
}

TEST (FootSwitchPacking, TheLooperTakesBothFirstSwitches)
{
    struct Case { bool firstChanged; int first, second; std::pair<int, int> after; };
    const Case cases[] = {
        { true,  9, 3, { 9, 9 } },    // looper chosen on the first: the second follows
        { false, 2, 9, { 9, 9 } },    // and on the second: the first follows
        { false, 9, 1, { 0, 1 } },    // leaving it on the second takes the first back to 0
        { true,  4, 9, { 4, 0 } },    // and the other way round
        { true,  2, 5, { 2, 5 } },    // no looper: nothing else moves
    };
    for (const auto& c : cases)
        EXPECT_EQ (Packing::afterFirstPairChange (c.firstChanged, c.first, c.second), c.after)
            << c.firstChanged << " " << c.first << "/" << c.second;
}
