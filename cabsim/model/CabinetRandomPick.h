#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// The random cabinet, microphone and axis that the cabinet visual's dice
// button draws for every channel of the connected cabinet simulator. The
// cabinet is never 0 ("DI"): a random pick always has a cabinet to hear.
// Plain logic; any thread, each call with its own random source.
class CabinetRandomPick
{
public:
    int cabinet = 1;        // 1..23, a position in cabinetModels()
    int microphone = 0;     // 0..5, a position in cabinetMicrophones()
    bool offAxis = false;

    // The three draws of a pick, each one call on the source: a cabinet and
    // a microphone by their rows' draws (CabParam::cabinet, 1 + nextInt (23),
    // never "DI"; CabParam::microphone, nextInt (6)); an axis nextBool
    // (true: off axis).
    static int randomCabinet (juce::Random& random);
    static int randomMic (juce::Random& random);
    static bool randomBool (juce::Random& random);

    // One draw: randomCabinet, randomMic, then randomBool for the axis.
    static CabinetRandomPick draw (juce::Random& random);

    // One draw from a fresh, randomly seeded source.
    static CabinetRandomPick draw();

    // The cabinet parameters to write for one pick per channel, channel one
    // first, each as (id, value): cabinet, microphone, axis (0 or 1). There
    // are channels picks (1 or 2; other counts are taken as 1).
    static std::vector<std::pair<int, int>> writesFor (const std::vector<CabinetRandomPick>& picks);

    // Draws one pick for each of the product's channels (1 or 2) and returns
    // the writes for them.
    static std::vector<std::pair<int, int>> drawWrites (int channels, juce::Random& random);
};
