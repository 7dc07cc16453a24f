/*
 * Writes the current patch values and the six noise gate switches into a copy of the device's
 * 20-byte manual-mode block, reads the switches back, and packs the block into 32-bit words for
 * sending. fill takes the block by value, so every byte it does not write keeps what the caller
 * passed in.
 */
#include "editor/model/ManualModeBlock.h"
#include "device/state/AmpValues.h"
#include "device/state/DeviceModelRecord.h"

namespace
{
    constexpr int bassId = AmpValue::bass.id, middleId = AmpValue::middle.id, trebleId = AmpValue::treble.id;
    constexpr int resonanceId = AmpValue::resonance.id, presenceId = AmpValue::presence.id;
    constexpr int gateAmountId = AmpValue::gateAmount.id, gateSensitivityId = AmpValue::gateSensibility.id;
}

int ManualModeBlock::rangeSlot (const ModelTraits& model) noexcept
{
    // Five places: a value the block has no room for takes the last.
    return model.manualModeSlot >= 0 && model.manualModeSlot <= 4 ? model.manualModeSlot : 4;
}

ManualModeBlock::Block ManualModeBlock::fill (Block block, const std::vector<std::uint8_t>& patch, const ModelTraits& model,
                                              const std::array<bool, voiceCount>& gates) noexcept
{
    // Ids outside the patch read 0, so a short or empty patch vector still fills every slot.
    const auto value = [&patch] (int id) { return id >= 0 && (std::size_t) id < patch.size() ? patch[(std::size_t) id] : std::uint8_t (0); };

    for (int i = 0; i < voiceCount; ++i)
        block[(std::size_t) (firstGateByte + i)] = gates[(std::size_t) i] ? 1 : 0;

    block[11] = value (bassId);
    block[12] = value (middleId);
    block[13] = value (trebleId);

    // k lies in 0 to 4, so Resonance lands in bytes 0 to 4 and Presence in 3 to 7; the two never
    // share a byte, and neither reaches the gate and tone bytes from 9 on.
    const int k = rangeSlot (model);
    block[(std::size_t) (3 + k)] = value (presenceId);
    block[(std::size_t) k] = value (resonanceId);

    block[9] = value (gateAmountId);
    block[10] = value (gateSensitivityId);
    return block;
}

std::array<bool, ManualModeBlock::voiceCount> ManualModeBlock::gatesOf (const Block& block) noexcept
{
    std::array<bool, voiceCount> gates {};
    for (int i = 0; i < voiceCount; ++i)
        gates[(std::size_t) i] = block[(std::size_t) (firstGateByte + i)] != 0;
    return gates;
}

std::array<std::uint32_t, 5> ManualModeBlock::words (const Block& block) noexcept
{
    std::array<std::uint32_t, 5> out {};
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t b = 0; b < 4; ++b)
            out[i] |= (std::uint32_t) block[i * 4 + b] << (8 * b);
    return out;
}
