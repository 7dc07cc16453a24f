#pragma once

#include <cstdint>
#include <vector>

// What a simulated device holds when it is plugged in: the sound of each
// patch slot and its system values, such as a device of that product could
// hold. Every value that picks from a list (voice, valve, effect types,
// switches, cabinet, microphone, room, power-amp steps) lies inside its list,
// so a screen shows what a user of that device would see. Values without a
// list follow a simple pattern that differs from slot to slot and from id to
// id, so a test can tell slots and ids apart. Tests that want odd values set
// them themselves (turnKnob, changeSetting, sendRaw).
namespace sim::DefaultSounds
{
    // Slot (0-based) of a product: 43 values (ids 1 to 43) for an amplifier,
    // 85 (cabinet ids 0 to 84) for a cabinet simulator.
    std::vector<std::uint8_t> slot (int productId, int slotIndex);

    // The 43 system values (id 0 to 42); the range id is the device's own and
    // is set by the caller.
    std::vector<std::uint8_t> system (int productId);

    // The pattern of the values without a list: id k of slot i.
    inline std::uint8_t pattern (int slotIndex, int k) { return (std::uint8_t) ((slotIndex * 7 + k * 3) & 0x7f); }
}
