#include "DefaultSounds.h"

#include "SimulatedDevice.h"

namespace sim::DefaultSounds
{
    namespace
    {
        // A switch of slot i: mostly on, some off, differing between slots.
        std::uint8_t switchOf (int slotIndex, int k) { return (slotIndex + k) % 7 != 0 ? 1 : 0; }

        std::vector<std::uint8_t> ampSlot (int productId, int i)
        {
            std::vector<std::uint8_t> values (43);
            for (int id = 1; id <= 43; ++id)
                values[(size_t) id - 1] = pattern (i, id - 1);

            const auto set = [&values] (int id, int value) { values[(size_t) id - 1] = (std::uint8_t) value; };
            const auto base = [i] (int id) { return (int) pattern (i, id - 1); };

            // One product has a second bank of six voices.
            set (1, base (1) % (productId == 32 ? 12 : 6));
            set (8, base (8) % 6);                                      // VXT valve
            for (int id : { 14, 15, 16, 17, 40 })                       // VXT, modulation, delay, reverb, noise gate
                set (id, switchOf (i, id));
            for (int id : { 18, 23, 29 })                               // the three effect types
                set (id, base (id) % 4);
            for (int id : { 19, 24, 30 })                               // the knobs of 0 to 31
                set (id, base (id) % 32);

            // The delay time in milliseconds, inside what the product takes.
            const int longest = productId == 1 ? 2000 : 1000;
            const int time = 100 + (base (27) * 7) % (longest - 100 + 1);
            set (27, time & 0xff);
            set (28, (time >> 8) & 0x0f);
            return values;
        }

        std::vector<std::uint8_t> cabinetSlot (int productId, int i)
        {
            std::vector<std::uint8_t> values (85);
            for (int id = 0; id < 85; ++id)
                values[(size_t) id] = pattern (i, id);

            const auto set = [&values] (int id, int value) { values[(size_t) id] = (std::uint8_t) value; };
            const auto base = [i] (int id) { return (int) pattern (i, id); };
            const bool oneChannel = productId == 144;

            set (0, base (0) % 24);                                     // cabinet
            set (1, base (1) % 6);                                      // microphone
            set (2, base (2) % 2);                                      // axis
            for (int id : { 5, 6, 33, 34, 58, 59 })                     // solo and mute
                set (id, 0);
            for (int id : { 18, 46, 74, 80 })                           // equaliser bypass
                set (id, 0);
            for (int id : { 26, 38, 54, 66, 82 })                       // cut filter switches
                set (id, base (id) % 2);
            set (56, base (56) % 6);                                    // room
            set (60, base (60) % 3);                                    // stereo width

            if (oneChannel)
            {
                set (9, base (9) % 3);                                  // power-amp valve
                set (10, base (10) % 5);                                // resonance
                set (11, base (11) % 5);                                // presence
                set (28, 0);                                            // the factory test mode
            }
            else
            {
                set (10, base (10) % 2);                                // channel one low-cut switch
                set (28, base (28) % 24);                               // channel two cabinet
                set (29, base (29) % 6);
                set (30, base (30) % 2);
            }
            return values;
        }
    }

    std::vector<std::uint8_t> slot (int productId, int slotIndex)
    {
        return isCabinetProduct (productId) ? cabinetSlot (productId, slotIndex) : ampSlot (productId, slotIndex);
    }

    std::vector<std::uint8_t> system (int productId)
    {
        std::vector<std::uint8_t> values (43);
        for (int id = 0; id < 43; ++id)
            values[(size_t) id] = (std::uint8_t) (id * 2);

        const auto set = [&values] (int id, int value) { values[(size_t) id] = (std::uint8_t) value; };
        set (5, 170);                   // line-out level: 0 dB
        if (isCabinetProduct (productId))
            return values;

        set (13, 0);                    // MIDI channel 1
        set (14, 0);                    // effects loop off
        set (15, 1);                    // line in to the emulated output
        set (16, 1);                    // USB in to the emulated output
        set (17, 0);                    // tuner off
        set (25, 0);                    // USB in to the power amp off
        set (26, 1);                    // noise gate low
        set (27, 0);                    // line in to the power amp off
        set (28, 0);                    // footcontroller default mode (noise reduction off)
        if (productId == 48)
        {
            // The five-button footcontroller's four functions, two a byte.
            set (29, 0x01);
            set (30, 0x23);
        }
        else
        {
            set (29, 1);                // footcontroller patches: the first two voices
            set (30, 2);
        }
        for (int id : { 32, 33, 34 })   // stereo widening on
            set (id, 100);
        set (41, 0);                    // speaker mute off
        return values;
    }
}
