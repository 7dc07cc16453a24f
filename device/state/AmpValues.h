#pragma once

#include "device/state/DeviceValue.h"

// The amplifier's patch list: the values of the current sound, one row each.
// The editors send and show them by these ids, the patch files hold them
// under these names (below the element of their group: Amplifier, or the
// effect's element in EffectsChain; "Status" is an attribute of that
// element), and the randomiser draws them by these rules.
//
// Every value is one byte on the device, and a patch file may hold any byte
// for it: the knobs keep their own narrower ranges, and a file is refused
// only for a number no byte holds. A draw of count 0 is not drawn, or drawn
// by a rule of the randomiser's own (see there).
//
// To add a value: a row here, and the row in `all` at the end (the table
// tests walk it); if the patch files hold it, its place in its group's list
// below (the documents write and read the lists). A row with a draw of its
// own in a group list is drawn by the randomiser after the values it always
// drew, so seeded draws stay the same; only a draw whose rule depends on
// the product needs a line in Randomiser.cpp.
namespace AmpValue
{
    namespace detail
    {
        constexpr DeviceValue byte (int id, const char* fileName, DeviceValue::Draw draw = {}) noexcept
        {
            return { DeviceValue::List::patch, id, fileName, 0, 255, draw };
        }
    }

    // The amplifier (the Amplifier element).
    constexpr DeviceValue voice = detail::byte (1, "Voice");               // drawn over the product's voices
    constexpr DeviceValue gain = detail::byte (2, "Gain", { 30, 98 });
    constexpr DeviceValue volume = detail::byte (3, "Volume", { 50, 78 }); // kept in the patch on a few models only
    constexpr DeviceValue bass = detail::byte (4, "Bass", { 0, 128 });
    constexpr DeviceValue middle = detail::byte (5, "Middle", { 0, 128 });
    constexpr DeviceValue treble = detail::byte (6, "Treble", { 0, 128 });
    constexpr DeviceValue ksh = detail::byte (7, "KSH", { 0, 128 });
    constexpr DeviceValue vxt = detail::byte (8, "VXT", { 0, 6 });         // the VXT valve
    constexpr DeviceValue resonance = detail::byte (11, "Resonance");
    constexpr DeviceValue presence = detail::byte (12, "Presence");
    constexpr DeviceValue vxtOn = detail::byte (14, "Status");             // an attribute of VXT

    // The effects' foot switches (the Status attribute of the effect's element):
    // the randomiser switches at least one of the three on.
    constexpr DeviceValue modulationOn = detail::byte (15, "Status");
    constexpr DeviceValue delayOn = detail::byte (16, "Status");
    constexpr DeviceValue reverbOn = detail::byte (17, "Status");          // the reverb, or the distortion

    // The first adjusts are the pedals' short knobs (0 to 31): a draw past
    // that would send the device a value no knob can show or reach.
    constexpr DeviceValue modulationType = detail::byte (18, "Types", { 0, 4 });
    constexpr DeviceValue modulationAdjust1 = detail::byte (19, "Adjust1", { 0, 32 });
    constexpr DeviceValue modulationAdjust2 = detail::byte (20, "Adjust2", { 0, 128 });   // a switch on one type
    constexpr DeviceValue modulationLevel = detail::byte (21, "Level", { 10, 118 });
    constexpr DeviceValue modulationRate = detail::byte (22, "Rate", { 0, 128 });

    constexpr DeviceValue delayType = detail::byte (23, "Types", { 0, 4 });
    constexpr DeviceValue delayAdjust1 = detail::byte (24, "Adjust1", { 0, 32 });   // the feedback
    constexpr DeviceValue delayAdjust2 = detail::byte (25, "Adjust2", { 0, 128 });
    constexpr DeviceValue delayLevel = detail::byte (26, "Level", { 10, 118 });
    constexpr DeviceValue delayTimeLow = detail::byte (27, nullptr);
    constexpr DeviceValue delayTimeHigh = detail::byte (28, nullptr);
    // The delay time in milliseconds, 12 bits over two ids; drawn by the
    // randomiser's own rule (the product's longest time).
    constexpr SplitValue delayTime { delayTimeLow, delayTimeHigh, "Tempo", 0x0fff };

    constexpr DeviceValue reverbType = detail::byte (29, "Types", { 0, 4 });
    constexpr DeviceValue reverbAdjust1 = detail::byte (30, "Adjust1", { 0, 32 });
    constexpr DeviceValue reverbAdjust2 = detail::byte (31, "Adjust2", { 0, 128 });
    constexpr DeviceValue reverbLevel = detail::byte (32, "Level", { 10, 118 });

    // The noise gate (the NoiseGate element).
    constexpr DeviceValue gateAmount = detail::byte (38, "Amount");
    constexpr DeviceValue gateSensibility = detail::byte (39, "Sensibility");
    constexpr DeviceValue gateOn = detail::byte (40, "Status");

    // The Amplifier element's values in the order of the patch files (VXT's
    // Status, Presence and Resonance, kept by some models only, aside).
    constexpr DeviceValue amplifierFields[] { voice, gain, volume, bass, middle, treble, ksh, vxt };

    // Each effect's values in the order its element holds them in the patch
    // files, after its Status (the delay's Tempo follows its list).
    constexpr DeviceValue modulationFields[] { modulationType, modulationAdjust1, modulationAdjust2, modulationLevel, modulationRate };
    constexpr DeviceValue delayFields[] { delayType, delayAdjust1, delayAdjust2, delayLevel };
    constexpr DeviceValue reverbFields[] { reverbType, reverbAdjust1, reverbAdjust2, reverbLevel };
    constexpr DeviceValue gateFields[] { gateSensibility, gateAmount };

    // Every row of the list, by id: a new row joins it too (the patch-file
    // reader's range check and the table tests walk it).
    constexpr DeviceValue all[] {
        voice, gain, volume, bass, middle, treble, ksh, vxt, resonance, presence, vxtOn,
        modulationOn, delayOn, reverbOn,
        modulationType, modulationAdjust1, modulationAdjust2, modulationLevel, modulationRate,
        delayType, delayAdjust1, delayAdjust2, delayLevel, delayTimeLow, delayTimeHigh,
        reverbType, reverbAdjust1, reverbAdjust2, reverbLevel,
        gateAmount, gateSensibility, gateOn,
    };
}
