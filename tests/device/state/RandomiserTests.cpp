/*
 * Checks the randomiser's amp and effect draws against scripted, edge-pinned and seeded sources of
 * numbers. The scripted source records the range of each draw, so the order and size of every draw
 * can be compared with a table and its answers traced to the values written. Each run starts from
 * a 44-id parameter list filled with one marker value, so any id still holding it afterwards was
 * never written. Edge sources pin every draw to its top or bottom to test the delay-time limits.
 * 400 seeded runs per device check that every written id stays in its range and that the draws
 * cover those ranges.
 */
#include "device/state/Randomiser.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

namespace
{
    // Answers from a script and notes which range each draw asked for.
    struct ScriptedSource : Randomiser::Source
    {
        // Consumed front first; once empty, every further draw answers 0, so nextBool then returns
        // false.
        std::deque<int> answers;
        std::vector<int> asked;   // n of nextInt, -1 for nextBool

        int nextInt (int n) override
        {
            asked.push_back (n);
            return next();
        }

        bool nextBool() override
        {
            asked.push_back (-1);
            // Any non-zero answer counts as true, so a scripted 1 switches something on.
            return next() != 0;
        }

        int next()
        {
            if (answers.empty())
                return 0;
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
    };

    // Ids 0 to 43 all get the same marker value, so after a draw any id still holding it was left
    // untouched.
    ParameterList filledList (unsigned char value)
    {
        ParameterList list (44);
        for (int id = 0; id < 44; ++id)
            list.setValue (id, value, false);
        return list;
    }

    // The inclusive range of every id a draw writes.
    struct Range { int low, high; };

    std::map<int, Range> ampRanges (const Randomiser::Device& device)
    {
        // Ranges are inclusive, so a draw of nextInt(n) covers n = high - low + 1 values: id 2's
        // range of 30 to 127 is the 98 in the asked tables.
        std::map<int, Range> r {
            { 1, { 0, device.productId == 32 ? 11 : 5 } }, { 2, { 30, 127 } },
            { 4, { 0, 127 } }, { 5, { 0, 127 } }, { 6, { 0, 127 } }, { 7, { 0, 127 } }, { 8, { 0, 5 } },
        };
        // Only the model's product id, not the connection's, adds the volume id 3; a device with
        // model 0 leaves id 3 at the marker.
        if (device.modelProductId == 1 || device.modelProductId == 48)
            r[3] = { 50, 127 };
        return r;
    }

    std::map<int, Range> effectRanges()
    {
        return {
            { 15, { 0, 1 } }, { 16, { 0, 1 } }, { 17, { 0, 1 } },
            { 18, { 0, 3 } }, { 23, { 0, 3 } }, { 29, { 0, 3 } },
            { 19, { 0, 31 } }, { 24, { 0, 31 } }, { 30, { 0, 31 } },
            { 20, { 0, 127 } }, { 25, { 0, 127 } }, { 31, { 0, 127 } }, { 22, { 0, 127 } },
            { 21, { 10, 127 } }, { 26, { 10, 127 } }, { 32, { 10, 127 } },
            { 27, { 0, 255 } }, { 28, { 0, 7 } },
        };
    }

    int delayTime (const ParameterList& list)
    {
        // Id 28 holds the high byte and id 27 the low one: 1998 ms is stored as 7 and 206 (7 × 256
        // + 206).
        return list.getValue (28) * 256 + list.getValue (27);
    }
}

//==============================================================================
TEST (Randomiser, AmpDrawsInOrderWithTheirRanges)
{
    struct Row
    {
        Randomiser::Device device;
        std::vector<int> asked;
        bool volumeDrawn;
    };

    // Tracing the first row: answer 4 of nextInt(6) is voice 4, and answer 10 of nextInt(98) is
    // gain 30 + 10 = 40. Where the volume is drawn, answer 20 of nextInt(78) gives 50 + 20 = 70.
    // Otherwise id 3 keeps the marker 200, and the 20 is taken by the next draw instead.
    const Row rows[] = {
        { { 16, 16 },  { 6, 98, 128, 128, 128, 128, 6 },      false },
        { { 32, 32 },  { 12, 98, 128, 128, 128, 128, 6 },     false },
        { { 1, 1 },    { 6, 98, 78, 128, 128, 128, 128, 6 },  true },
        { { 48, 48 },  { 6, 98, 78, 128, 128, 128, 128, 6 },  true },
        // The voice follows the connection's product, the volume the model's.
        { { 32, 0 },   { 12, 98, 128, 128, 128, 128, 6 },     false },
        { { 1, 0 },    { 6, 98, 128, 128, 128, 128, 6 },      false },
    };

    for (const auto& row : rows)
    {
        // The trace label packs both ids, e.g. 32000 for product 32 with model 0.
        SCOPED_TRACE (row.device.productId * 1000 + row.device.modelProductId);
        ScriptedSource source;
        source.answers = { 4, 10, 20, 1, 2, 3, 4, 5 };
        auto list = filledList (200);

        Randomiser::randomiseAmpParameters (list, row.device, source);

        EXPECT_EQ (source.asked, row.asked);
        EXPECT_EQ (list.getValue (1), 4);
        EXPECT_EQ (list.getValue (2), 40);
        EXPECT_EQ (list.getValue (3), row.volumeDrawn ? 70 : 200);

        // Nothing outside ids 1 to 8 changes.
        for (int id = 9; id < 44; ++id)
            EXPECT_EQ (list.getValue (id), 200) << id;
        EXPECT_EQ (list.getValue (0), 200);
    }
}

TEST (Randomiser, EffectsSwitchOneOnAndDrawInOrder)
{
    ScriptedSource source;
    // First pass all off, second pass only modulation on; then the types
    // (modulation 3), the two delay draws, adjusts, the redraw of the
    // modulation's second adjust as a switch, and the rest.
    source.answers = { 0, 0, 0,   0, 0, 1,   3, 2, 1,   500, 150,
                       7, 8, 9, 100,   1,   11, 12, 13, 14, 15, 16 };
    auto list = filledList (200);

    // Six nextBool draws in two passes of three: the first pass is all off, and the third draw of
    // the second pass sets id 15. Then three nextInt(4) draws give the types 3, 2 and 1 for ids
    // 18, 23 and 29.
    Randomiser::randomiseEffectParameters (list, { 1, 1 }, source);

    const std::vector<int> asked { -1, -1, -1, -1, -1, -1, 4, 4, 4, 1900, 500,
                                   32, 32, 32, 128, -1, 128, 128, 128, 118, 118, 118 };
    EXPECT_EQ (source.asked, asked);

    EXPECT_EQ (list.getValue (17), 0);   // reverb
    EXPECT_EQ (list.getValue (16), 0);   // delay
    EXPECT_EQ (list.getValue (15), 1);   // modulation
    EXPECT_EQ (list.getValue (18), 3);
    EXPECT_EQ (list.getValue (23), 2);
    EXPECT_EQ (list.getValue (29), 1);
    // The first delay draw's answer becomes the range of the second, as the nextInt(500) in the
    // asked list shows; its answer 150 gives 100 + 150 = 250 ms.
    EXPECT_EQ (delayTime (list), 250);
    EXPECT_EQ (list.getValue (19), 7);
    EXPECT_EQ (list.getValue (30), 8);
    EXPECT_EQ (list.getValue (24), 9);
    // Modulation type 3 turns the second adjust into a switch: the nextInt(128) answer 100 is
    // replaced by the nextBool answer 1.
    EXPECT_EQ (list.getValue (20), 1);   // redrawn as a switch
    EXPECT_EQ (list.getValue (31), 11);
    EXPECT_EQ (list.getValue (25), 12);
    EXPECT_EQ (list.getValue (22), 13);
    // Ids 21, 26 and 32 draw nextInt(118) over 10 to 127, so the answers 14, 15 and 16 land as 24,
    // 25 and 26.
    EXPECT_EQ (list.getValue (21), 24);
    EXPECT_EQ (list.getValue (26), 25);
    EXPECT_EQ (list.getValue (32), 26);

    // Untouched: the noise gate, the tuner and the remaining patch values.
    for (int id : { 0, 1, 2, 3, 8, 9, 14, 33, 39, 40, 43 })
        EXPECT_EQ (list.getValue (id), 200) << id;
}

TEST (Randomiser, DelayTimeLimits)
{
    // Highest draws: the time reaches the limit less 2 ms; lowest: 100 ms.
    for (const auto& [device, highest] : { std::pair<Randomiser::Device, int> { { 1, 1 }, 1998 },
                                           { { 1, 0 }, 998 }, { { 16, 16 }, 998 }, { { 48, 48 }, 998 } })
    {
        struct Edge : Randomiser::Source
        {
            bool high;
            explicit Edge (bool h) : high (h) {}
            // Top answers n - 1, the highest value of each range, and bottom answers 0; both
            // switch every effect on. For device {1, 1}, top draws 1899 from nextInt(1900), then
            // 1898 from nextInt(1899), giving 100 + 1898 = 1998. Bottom's answers of 0 leave the
            // time at 100.
            int nextInt (int n) override { return n > 0 && high ? n - 1 : 0; }
            bool nextBool() override { return true; }
        };

        Edge top (true), bottom (false);
        // The same list serves both runs, and the bottom run overwrites ids 27 and 28 written by
        // the top one.
        auto list = filledList (0);
        Randomiser::randomiseEffectParameters (list, device, top);
        EXPECT_EQ (delayTime (list), highest);

        Randomiser::randomiseEffectParameters (list, device, bottom);
        EXPECT_EQ (delayTime (list), 100);
    }
}

TEST (Randomiser, ManySeededDrawsStayInRange)
{
    // Product 18 with model 0 has no volume range, so its id 3 must keep the marker 250 through
    // every seed.
    const Randomiser::Device devices[] = { { 1, 1 }, { 16, 16 }, { 32, 32 }, { 48, 48 }, { 18, 0 } };

    for (const auto& device : devices)
    {
        std::set<int> voices, modulationTypes;
        int shortest = 100000, longest = 0;

        for (juce::int64 seed = 1; seed <= 400; ++seed)
        {
            // Seeds 7919, 15838 and so on each give one reproducible run, with amp and effects
            // drawn from the same source in turn.
            Randomiser::JuceSource source (seed * 7919);
            auto list = filledList (250);
            Randomiser::randomiseAmpParameters (list, device, source);
            Randomiser::randomiseEffectParameters (list, device, source);

            auto ranges = ampRanges (device);
            for (const auto& [id, range] : effectRanges())
                ranges[id] = range;

            for (int id = 0; id < 44; ++id)
            {
                const auto it = ranges.find (id);
                if (it == ranges.end())
                {
                    EXPECT_EQ (list.getValue (id), 250) << "untouched id " << id;
                    continue;
                }
                EXPECT_GE (list.getValue (id), it->second.low) << id;
                EXPECT_LE (list.getValue (id), it->second.high) << id;
            }

            // At least one of the three effect switches is on in every run, as the redraw of an
            // all-off pass in the scripted test shows.
            EXPECT_TRUE (list.getValue (15) + list.getValue (16) + list.getValue (17) >= 1);
            if (list.getValue (18) == 3)
            {
                // Modulation type 3 makes id 20 a switch, so it is held to 0 or 1 rather than its
                // 0 to 127 range.
                EXPECT_LE (list.getValue (20), 1);
            }

            const int time = delayTime (list);
            EXPECT_GE (time, 100);
            EXPECT_LE (time, Randomiser::delayLimitMs (device) - 2);
            shortest = std::min (shortest, time);
            longest = std::max (longest, time);
            voices.insert (list.getValue (1));
            modulationTypes.insert (list.getValue (18));
        }

        // The draws cover their ranges, not one corner of them.
        EXPECT_EQ ((int) voices.size(), device.productId == 32 ? 12 : 6);
        // Over the 400 runs: every voice of the product, all four modulation types, a delay under
        // 200 ms and one above half the limit.
        EXPECT_EQ ((int) modulationTypes.size(), 4);
        EXPECT_LT (shortest, 200);
        EXPECT_GT (longest, Randomiser::delayLimitMs (device) / 2);
    }
}

TEST (Randomiser, JuceSourceHandlesAnEmptyRange)
{
    // A range of zero or less answers 0 rather than failing; two sources with the same seed give
    // the same 20 draws.
    Randomiser::JuceSource source (42);
    EXPECT_EQ (source.nextInt (0), 0);
    EXPECT_EQ (source.nextInt (-5), 0);

    Randomiser::JuceSource again (42), other (42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (again.nextInt (1000), other.nextInt (1000));
}
