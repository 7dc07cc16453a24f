#pragma once

#include "device/state/SystemValues.h"

#include <utility>

// How the five-button footcontroller's four switch functions travel in two
// system parameters: the first and third switch in the high four bits, the
// second and fourth in the low four bits. "Looper Mode" (function 9) takes
// the first two switches together. Plain functions; any thread.
class FootSwitchPacking
{
public:
    static constexpr int looperIndex = 9;
    static constexpr int functionCount = 9;     // without the looper
    static constexpr int firstPairId = SystemValue::footSwitchesOne.id, secondPairId = SystemValue::footSwitchesTwo.id;

    // One byte: high * 16 + (low & 15), kept to 8 bits.
    static int pack (int high, int low) noexcept;

    // The two item indices a byte shows: value / 16 and value & 15.
    static std::pair<int, int> unpack (int value) noexcept;

    // The first pair after the user changed one of its switches: choosing the
    // looper on either sets both to it; leaving it on either takes the other
    // back to function 0.
    static std::pair<int, int> afterFirstPairChange (bool firstChanged, int first, int second) noexcept;

    // The byte that goes out when the user chose a function for one switch
    // of a pair whose byte the device holds: the other switch keeps the
    // function the device holds for it (not what a box last showed, which a
    // report may have overtaken), and on the first pair the looper rule
    // then applies.
    static int afterChoice (int pairId, int held, bool highChosen, int chosen) noexcept;
};
