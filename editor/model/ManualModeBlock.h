#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ModelTraits;

// The device's manual-mode settings as the 20-byte global block carries
// them: Resonance at byte k and Presence at byte 3 + k (k is the model's
// `ModelTraits::manualModeSlot`), the noise gate pedal's two values at bytes 9 and 10, Bass, Middle
// and Treble at 11 to 13, and the noise gate switch of voices 1 to 6 at 14
// to 19. The other bytes keep what the device reported. Plain functions;
// any thread.
class ManualModeBlock
{
public:
    using Block = std::array<std::uint8_t, 20>;
    static constexpr int voiceCount = 6;
    static constexpr int firstGateByte = 14;

    // k for a model: its own place, else the last of the five.
    static int rangeSlot (const ModelTraits& model) noexcept;

    // The block with the current sound (patch values indexed by parameter
    // id; a missing id reads 0) and the six noise gate switches written in.
    static Block fill (Block block, const std::vector<std::uint8_t>& patchValues, const ModelTraits& model,
                       const std::array<bool, voiceCount>& gates) noexcept;

    // The noise gate switches the block holds (non-zero is on).
    static std::array<bool, voiceCount> gatesOf (const Block& block) noexcept;

    // The block as five 32-bit words, byte 0 lowest, as the sender takes it.
    static std::array<std::uint32_t, 5> words (const Block& block) noexcept;
};
