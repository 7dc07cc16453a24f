#include "cabsim/model/CabinetRandomPick.h"

#include "device/state/CabinetValues.h"

namespace
{
    int drawnFor (const DeviceValue& row, juce::Random& random)
    {
        return row.draw.from + random.nextInt (row.draw.count);
    }
}

int CabinetRandomPick::randomCabinet (juce::Random& random)
{
    return drawnFor (CabParam::cabinet, random);
}

int CabinetRandomPick::randomMic (juce::Random& random)
{
    return drawnFor (CabParam::microphone, random);
}

// The axis row's own rule: a coin (nextBool, not a draw below 2), so that a
// seeded source gives the same picks as before.
bool CabinetRandomPick::randomBool (juce::Random& random)
{
    return random.nextBool();
}

CabinetRandomPick CabinetRandomPick::draw (juce::Random& random)
{
    // In this order, so that a seeded source gives the same picks as before.
    CabinetRandomPick pick;
    pick.cabinet = randomCabinet (random);
    pick.microphone = randomMic (random);
    pick.offAxis = randomBool (random);
    return pick;
}

CabinetRandomPick CabinetRandomPick::draw()
{
    juce::Random random;
    random.setSeedRandomly();
    return draw (random);
}

std::vector<std::pair<int, int>> CabinetRandomPick::writesFor (const std::vector<CabinetRandomPick>& picks)
{
    std::vector<std::pair<int, int>> writes;
    const auto count = juce::jlimit<size_t> (0, 2, picks.size());

    for (size_t i = 0; i < count; ++i)
    {
        const auto channel = (int) i + 1;
        writes.emplace_back (CabParam::ofChannel (channel, CabParam::cabinet).id, picks[i].cabinet);
        writes.emplace_back (CabParam::ofChannel (channel, CabParam::microphone).id, picks[i].microphone);
        writes.emplace_back (CabParam::ofChannel (channel, CabParam::axis).id, picks[i].offAxis ? 1 : 0);
    }

    return writes;
}

std::vector<std::pair<int, int>> CabinetRandomPick::drawWrites (int channels, juce::Random& random)
{
    std::vector<CabinetRandomPick> picks;
    for (int i = 0; i < (channels == 2 ? 2 : 1); ++i)
        picks.push_back (draw (random));
    return writesFor (picks);
}
