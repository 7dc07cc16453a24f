/*
 * Checks CabinetRandomPick: draw returns a cabinet, microphone and axis choice inside the lists,
 * and drawWrites turns such picks into (parameter id, value) pairs for each channel of the
 * product. Seeded juce::Random sources make the draws repeatable, which the coverage counts and
 * the equality test rely on.
 */
#include "cabsim/model/CabinetLists.h"
#include "cabsim/model/CabinetRandomPick.h"

#include <gtest/gtest.h>

#include <set>

TEST (CabinetRandomPick, DrawsStayInsideTheListsAndNeverPickNoCabinet)
{
    // A fixed seed keeps the 2000 draws the same on every run, so the coverage counts below cannot
    // flake.
    juce::Random random (1234);
    std::set<int> cabinets, microphones, axes;

    for (int i = 0; i < 2000; ++i)
    {
        const auto pick = CabinetRandomPick::draw (random);
        // Cabinet 0 is "DI" and must never be drawn; ASSERT stops at the first bad draw instead of
        // reporting up to 2000 failures.
        ASSERT_GE (pick.cabinet, 1);
        ASSERT_LT (pick.cabinet, cabinetModels().size());
        ASSERT_GE (pick.microphone, 0);
        ASSERT_LT (pick.microphone, cabinetMicrophones().size());
        cabinets.insert (pick.cabinet);
        microphones.insert (pick.microphone);
        axes.insert (pick.offAxis ? 1 : 0);
    }

    // Every choice but "DI" comes up.
    EXPECT_EQ (cabinets.size(), 23u);
    EXPECT_EQ (microphones.size(), 6u);
    EXPECT_EQ (axes.size(), 2u);
}

TEST (CabinetRandomPick, WritesCoverEachChannelOfTheProduct)
{
    struct Row { int channels; std::vector<int> ids; };
    // One channel writes ids 0, 1 and 2; two channels add the same three ids 28 higher; zero
    // channels still writes channel one.
    const Row rows[] {
        { 1, { 0, 1, 2 } },
        { 2, { 0, 1, 2, 28, 29, 30 } },
        { 0, { 0, 1, 2 } },   // no cabinet product: channel one only
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.channels);
        juce::Random random (99);
        const auto writes = CabinetRandomPick::drawWrites (row.channels, random);
        std::vector<int> ids;
        for (const auto& [id, value] : writes)
        {
            ids.push_back (id);
            // id % 28 gives the row within a channel: 0 is the cabinet (1 to 23), 1 the microphone
            // (0 to 5), and 2 the axis flag (0 or 1).
            if (id % 28 == 0)
                EXPECT_TRUE (value >= 1 && value <= 23) << value;
            else if (id % 28 == 1)
                EXPECT_TRUE (value >= 0 && value <= 5) << value;
            else
                EXPECT_TRUE (value == 0 || value == 1) << value;
        }
        // The ids must come in this exact order, channel by channel.
        EXPECT_EQ (ids, row.ids);
    }
}

TEST (CabinetRandomPick, ASeededSourceRepeatsItsDraws)
{
    juce::Random a (7), b (7);
    EXPECT_EQ (CabinetRandomPick::drawWrites (2, a), CabinetRandomPick::drawWrites (2, b));

    // The fresh, randomly seeded draw stays inside the lists too.
    for (int i = 0; i < 50; ++i)
    {
        // draw() without a source seeds itself, so only its range is checked here.
        const auto pick = CabinetRandomPick::draw();
        EXPECT_TRUE (pick.cabinet >= 1 && pick.cabinet <= 23 && pick.microphone >= 0 && pick.microphone <= 5);
    }
}
