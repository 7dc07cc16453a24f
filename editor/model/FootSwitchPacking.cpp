/*
 * Packs two 4-bit switch functions into each byte and applies the looper rule; afterChoice unpacks
 * the held byte, overwrites one half, runs the rule on the first pair only and packs the result
 * again.
 */
#include "editor/model/FootSwitchPacking.h"

#include <tuple>

int FootSwitchPacking::pack (int high, int low) noexcept
{
    return (high * 16 + (low & 15)) & 0xff;
}

std::pair<int, int> FootSwitchPacking::unpack (int value) noexcept
{
    return { (value & 0xff) / 16, value & 15 };
}

std::pair<int, int> FootSwitchPacking::afterFirstPairChange (bool firstChanged, int first, int second) noexcept
{
    auto& changed = firstChanged ? first : second;
    auto& other = firstChanged ? second : first;

    if (changed == looperIndex)
        other = looperIndex;
    else if (other == looperIndex)
        other = 0;

    return { first, second };
}

int FootSwitchPacking::afterChoice (int pairId, int held, bool highChosen, int chosen) noexcept
{
    auto [high, low] = unpack (held);
    (highChosen ? high : low) = chosen;

    // Example: held 153 (9 and 9) with the high half set to 3 gives (3, 9); the looper rule then
    // takes the low half to 0, so 48 goes out.
    if (pairId == firstPairId)
        std::tie (high, low) = afterFirstPairChange (highChosen, high, low);

    return pack (high, low);
}
