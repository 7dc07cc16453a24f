/*
 * Checks what simulated devices hold when plugged in against tables of the highest value each id
 * may take. For every family it checks each slot's list values, an amplifier's delay time, that no
 * two slots are equal, and that an amplifier's current sound is its first slot. It also checks the
 * system settings of six amplifier products. The tables are written out here, apart from
 * DefaultSounds, so that a default that leaves its list fails.
 */
#include "DefaultSounds.h"
#include "SimulatedDevice.h"

#include <gtest/gtest.h>

#include <set>

// What a simulated device holds when plugged in is what a device of that
// product could hold: every value that picks from a list lies inside it, so
// screens show what a user would see.
namespace
{
    // One row of a table: the id checked, the highest value it may hold, and a name for the
    // failure message.
    struct Limit { int id, highest; const char* what; };

    // Product 90 counts as neither an amplifier nor a cabinet product here, so it gets no limits
    // and skips the current-sound check, but it still takes the check that slots differ.
    bool isAmplifier (int productId) { return ! sim::isCabinetProduct (productId) && productId != 90; }
}

TEST (DefaultSounds, EveryListValueOfEverySlotLiesInsideItsList)
{
    for (const auto& family : sim::families())
    {
        // Tracing by family name makes each failure say which family it came from.
        SCOPED_TRACE (family.name);
        const auto product = family.productId;
        sim::SimulatedDevice device (product, family.defaultRange);

        std::vector<Limit> limits;
        if (isAmplifier (product))
        {
            const int longest = product == 1 ? 2000 : 1000;
            // Product 32 may use voices 0 to 11, for its second bank; every other amplifier may
            // use 0 to 5.
            limits = { { 1, product == 32 ? 11 : 5, "voice" }, { 8, 5, "VXT valve" }, { 14, 1, "VXT switch" },
                       { 15, 1, "modulation switch" }, { 16, 1, "delay switch" }, { 17, 1, "reverb switch" },
                       { 40, 1, "noise gate switch" }, { 18, 3, "modulation type" }, { 23, 3, "delay type" },
                       { 29, 3, "reverb type" }, { 19, 31, "modulation knob" }, { 24, 31, "delay feedback" },
                       { 30, 31, "reverb size" }, { 28, 15, "delay time, high bits" } };
            // Every id except 27 is also capped at 127. Id 27 is the delay time's low byte, which
            // can hold up to 255.
            for (int id = 1; id <= 43; ++id)
                if (id != 27)   // the delay time's low byte
                    limits.push_back ({ id, 127, "a knob" });

            for (int slot = 1; slot <= device.slotCount(); ++slot)
            {
                const auto values = device.slotData (slot);
                // Ids 27 and 28 sit at indices 26 and 27, and the time is the low byte plus 256
                // times the high bits; for example, 1000 ms is stored as 232 and 3.
                const auto time = values[26] + 256 * values[27];
                EXPECT_GE (time, 100) << "slot " << slot;
                EXPECT_LE (time, longest) << "slot " << slot;
            }
        }
        else if (sim::isCabinetProduct (product))
        {
            // A highest value of 0 for solo, mute and bypass means those must be off in every
            // slot.
            limits = { { 0, 23, "cabinet" }, { 1, 5, "microphone" }, { 2, 1, "axis" }, { 5, 0, "solo" }, { 6, 0, "mute" },
                       { 18, 0, "bypass" }, { 26, 1, "high cut" }, { 56, 5, "room" }, { 57, 127, "room level" },
                       { 58, 0, "room solo" }, { 59, 0, "room mute" }, { 60, 2, "width" }, { 65, 127, "master" },
                       { 66, 1, "master low cut" }, { 74, 0, "master bypass" }, { 80, 0, "master bypass" },
                       { 82, 1, "master high cut" } };
            // Product 144 is checked for a single channel's valve, resonance, presence and test
            // mode; every other cabinet product is checked for a second channel's cabinet,
            // microphone, axis, switches and filters.
            if (product == 144)
                limits.insert (limits.end(), { { 9, 2, "valve" }, { 10, 4, "resonance" }, { 11, 4, "presence" },
                                               { 28, 0, "test mode" } });
            else
                limits.insert (limits.end(), { { 10, 1, "low cut" }, { 28, 23, "cabinet two" }, { 29, 5, "microphone two" },
                                               { 30, 1, "axis two" }, { 33, 0, "solo two" }, { 34, 0, "mute two" },
                                               { 38, 1, "low cut two" }, { 46, 0, "bypass two" }, { 54, 1, "high cut two" } });
        }

        // The set holds whole slot vectors and drops duplicates, so its size equals the slot count
        // only when no two slots are equal.
        std::set<std::vector<std::uint8_t>> different;
        for (int slot = 1; slot <= device.slotCount(); ++slot)
        {
            const auto values = device.slotData (slot);
            different.insert (values);
            for (const auto& limit : limits)
            {
                // Amplifier slots hold ids 1 to 43 from index 0, cabinet slots ids 0 to 84.
                const auto index = (size_t) (isAmplifier (product) ? limit.id - 1 : limit.id);
                // at() throws instead of reading past the end when a slot is shorter than its ids
                // need, and gtest reports the exception as a failure.
                EXPECT_LE (values.at (index), limit.highest) << limit.what << " (id " << limit.id << ") of slot " << slot;
            }
        }
        EXPECT_EQ ((int) different.size(), device.slotCount()) << "every slot holds a sound of its own";

        // The current sound is the first slot's.
        for (int id = 1; id <= 43 && isAmplifier (product); ++id)
            EXPECT_EQ (device.patchValue (id), device.slotData (1)[(size_t) id - 1]) << "id " << id;
    }
}

TEST (DefaultSounds, AnAmplifiersSettingsLieInsideTheirLists)
{
    for (int product : { 1, 16, 17, 18, 32, 48 })
    {
        SCOPED_TRACE (product);
        sim::SimulatedDevice device (product);

        // Some of these highest values are looser than what DefaultSounds writes (USB to power amp
        // may be 1, though it is set to 0), so the test accepts any value such a device could
        // hold, not only the present defaults.
        const Limit limits[] = { { 13, 16, "MIDI channel" }, { 14, 1, "effects loop" }, { 15, 1, "line in" },
                                 { 16, 1, "USB in" }, { 17, 0, "tuner" }, { 25, 1, "USB to power amp" },
                                 { 26, 2, "noise gate" }, { 27, 1, "line in to power amp" }, { 28, 1, "footcontroller mode" },
                                 { 41, 1, "speaker mute" } };
        for (const auto& limit : limits)
            EXPECT_LE (device.systemValue (limit.id), limit.highest) << limit.what;

        // Product 48 packs two footswitch functions into each byte, so each half is checked on its
        // own; for example, 0x23 gives 2 and 3, both within 9.
        if (product == 48)
        {
            // Four footswitch functions, four bits each, of the nine and the looper.
            for (int id : { 29, 30 })
            {
                EXPECT_LE (device.systemValue (id) / 16, 9) << "id " << id;
                EXPECT_LE (device.systemValue (id) % 16, 9) << "id " << id;
            }
        }
        else
        {
            // The footcontroller's two patches: two different voices.
            EXPECT_GE (device.systemValue (29), 1);
            EXPECT_LE (device.systemValue (29), 6);
            EXPECT_GE (device.systemValue (30), 1);
            EXPECT_LE (device.systemValue (30), 6);
            // Two equal values would make both footcontroller patches pick the same voice.
            EXPECT_NE (device.systemValue (29), device.systemValue (30));
        }

        // Stereo widening is written as 100 (on) or 25 (off), three times.
        for (int id : { 32, 33, 34 })
            EXPECT_TRUE (device.systemValue (id) == 100 || device.systemValue (id) == 25) << "id " << id;
    }
}
