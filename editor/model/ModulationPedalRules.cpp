/*
 * Maps the modulation pedal's effect choice to knob labels and a rate table, and converts between
 * the speed knob and the tap button's period. typesFor gives the list, setupFor picks a Table,
 * rateTable turns it into 128 periods, and a tap goes back to a speed through
 * speedForTappedPeriod, or through curveSpeedForRate where the product follows the curve whose
 * forward direction curveBlinkPeriod gives.
 */
#include "editor/model/ModulationPedalRules.h"

#include "base/UiStrings.h"

#include <algorithm>
#include <cmath>

namespace
{
    using Type = ModulationPedalRules::Type;
    using Table = ModulationPedalRules::Table;

    // Entry s is the period in ms of a rate rising linearly from fmin to fmax, so periods fall as
    // s rises; for the phaser entry 0 is 10000 and entry 127 is 100, the same ends tapPeriodRange
    // gives.
    std::array<int, 128> makeTable (double fmin, double fmax)
    {
        std::array<int, 128> periods {};
        for (int s = 0; s < 128; ++s)
            periods[(size_t) s] = (int) std::lround (1000.0 / (fmin + (fmax - fmin) * s / 127.0));
        return periods;
    }

    bool linearCurve (Type type) noexcept
    {
        // These two map speed to rate in a straight line; every other type uses the curve in
        // curveBlinkPeriod.
        return type == Type::tremolo || type == Type::chorus;
    }

    // The rates at the two ends of a period range; nothing when either
    // period is not positive.
    std::optional<std::pair<double, double>> ratesOf (int shortestMs, int longestMs) noexcept
    {
        if (shortestMs <= 0 || longestMs <= 0)
            return std::nullopt;
        return std::make_pair (1000.0 / longestMs, 1000.0 / shortestMs);
    }
}

const juce::String& ModulationPedalRules::nameOf (Type type)
{
    switch (type)
    {
        case Type::phaser:        return UiStrings::phaser;
        case Type::flanger:       return UiStrings::flanger;
        case Type::chorus:        return UiStrings::chorus;
        case Type::chorusFlanger: return UiStrings::chorusFlanger;
        case Type::envelope:      return UiStrings::envelope;
        case Type::octaver:       return UiStrings::octaver;
        case Type::tremolo:       return UiStrings::tremolo;
    }
    // Reached only for a value outside the listed cases.
    return UiStrings::phaser;
}

std::array<Type, ModulationPedalRules::typeCount> ModulationPedalRules::defaultTypes() noexcept
{
    return { Type::phaser, Type::flanger, Type::chorus, Type::tremolo };
}

std::array<Type, ModulationPedalRules::typeCount> ModulationPedalRules::typesFor (const ProductTraits& traits,
                                                                                    int voiceValue) noexcept
{
    auto types = defaultTypes();

    // On a bass voice slot 1 becomes the envelope, else the chorus-flanger where the product
    // offers it; slot 2 is decided separately from its own traits.
    if (traits.firstBassVoice > 0 && voiceValue >= traits.firstBassVoice)
        types[1] = Type::envelope;
    else if (traits.modulationHasChorusFlanger)
        types[1] = Type::chorusFlanger;

    if (traits.modulationHasEnvelope)
        types[2] = Type::envelope;
    else if (traits.modulationHasOctaver)
        types[2] = Type::octaver;

    return types;
}

ModulationPedalRules::Setup ModulationPedalRules::setupFor (Type type, bool harmonicAvailable, bool harmonicOn)
{
    Setup s;
    // Knob 21 reads depth unless a case below renames it; knob20Name stays absent except for the
    // flanger and the chorus-flanger.
    s.knob21Name = UiStrings::depth;

    switch (type)
    {
        case Type::phaser:
            s.knob19Name = UiStrings::mix;
            s.table = Table::phaser;
            break;
        case Type::chorus:
            s.knob19Name = UiStrings::mix;
            s.table = Table::chorus;
            break;
        case Type::chorusFlanger:
            s.knob19Name = UiStrings::morph;
            s.knob20Shown = true;
            s.knob20Name = UiStrings::depth;
            s.knob21Name = UiStrings::mix;
            s.table = Table::chorus;
            break;
        case Type::flanger:
            s.knob19Name = UiStrings::feedback;
            s.knob20Shown = true;
            s.knob20Name = UiStrings::manual;
            s.table = Table::flanger;
            break;
        case Type::octaver:
            s.knob19Name = UiStrings::pitch;
            s.knob21Name = UiStrings::mix;
            s.speedShown = false;
            s.tapAllowed = false;
            break;
        case Type::envelope:
            s.knob19Name = UiStrings::sens;
            s.speedShown = false;
            s.tapAllowed = false;
            break;
        case Type::tremolo:
            s.knob19Name = harmonicAvailable && harmonicOn ? UiStrings::xOver : UiStrings::pitch;
            s.harmonicShown = harmonicAvailable;
            s.table = Table::tremolo;
            break;
    }
    return s;
}

const std::array<int, 128>& ModulationPedalRules::rateTable (Table table)
{
    // Each table is built once, on the first call, and lives until exit, so the returned reference
    // stays valid.
    static const std::array<int, 128> none {};
    static const auto phaser = makeTable (0.1, 10.0);
    static const auto chorus = makeTable (0.28, 3.8);
    static const auto flanger = makeTable (0.08, 8.6);
    static const auto tremolo = makeTable (0.7, 12.0);

    switch (table)
    {
        case Table::none:    return none;
        case Table::phaser:  return phaser;
        case Table::chorus:  return chorus;
        case Table::flanger: return flanger;
        case Table::tremolo: return tremolo;
    }
    return none;
}

std::optional<std::pair<int, int>> ModulationPedalRules::tapPeriodRange (Type type) noexcept
{
    switch (type)
    {
        case Type::phaser:        return std::make_pair (100, 10000);
        case Type::chorus:        return std::make_pair (263, 3571);
        case Type::flanger:
        case Type::chorusFlanger: return std::make_pair (116, 12500);
        // One less than the tremolo table's slowest entry.
        case Type::tremolo:       return std::make_pair (83, 1428);
        case Type::envelope:
        case Type::octaver:       return std::nullopt;
    }
    return std::nullopt;
}

float ModulationPedalRules::tablePosition (int tableEntry, int shortestMs, int longestMs) noexcept
{
    // Example: entry 5619 in the phaser range 100 to 10000 sits at 5519 / 9900, about 0.56.
    const auto width = longestMs - shortestMs;
    if (width == 0)
        return 0.0f;
    return (float) (tableEntry - shortestMs) / (float) width;
}

std::optional<int> ModulationPedalRules::speedForTappedPeriod (float periodMs, const std::array<int, 128>& table) noexcept
{
    std::optional<int> speed;
    // The loop stops at 126 so table[i + 1] stays in range, and later matches overwrite earlier
    // ones. Example: the phaser table holds 5619 at 1 and 3908 at 2, so a 5000 ms tap gives speed
    // 1.
    for (int i = 0; i + 1 < (int) table.size(); ++i)
    {
        const auto here = (float) table[(size_t) i];
        if ((here > periodMs && periodMs > (float) table[(size_t) i + 1]) || periodMs == here)
            speed = i;
    }
    return speed;
}

float ModulationPedalRules::curveBlinkPeriod (int speed, Type type, int shortestMs, int longestMs) noexcept
{
    const auto rates = ratesOf (shortestMs, longestMs);
    if (! rates)
        return 0.0f;

    const auto [fmin, fmax] = *rates;
    const auto s = (double) juce::jlimit (0, 127, speed);

    double share;
    if (linearCurve (type))
    {
        share = s / 127.0;
    }
    else
    {
        // u runs 0 to 10; the share is 0 at u = 0 and 1 at u = 10, and the denominator stays
        // between 5 and 11.25 in that range. At speed 63.5 (u = 5) the share is 2.5 / 11.25, about
        // 0.22 of the rate span rather than half.
        const auto u = s / 12.7;
        share = 0.5 * u / (2.5 * u + 5.0 - 0.25 * u * u);
    }

    // With the phaser range 100 to 10000 ms the rates are 0.1 to 10 Hz, so speed 127 gives 10 Hz
    // and a 100 ms period.
    const auto rate = fmin + (fmax - fmin) * share;
    return rate > 0.0 ? (float) (1000.0 / rate) : 0.0f;
}

int ModulationPedalRules::curveSpeedForRate (float hz, Type type, int shortestMs, int longestMs) noexcept
{
    const auto rates = ratesOf (shortestMs, longestMs);
    // An empty or reversed range has no span to divide by, so the speed is 0.
    if (! rates || rates->second <= rates->first)
        return 0;

    const auto [fmin, fmax] = *rates;
    const auto x = juce::jlimit (0.0, 1.0, ((double) hz - fmin) / (fmax - fmin));

    if (linearCurve (type))
        return juce::jlimit (0, 127, (int) (x * 127.0));

    // The curve's inverse; at x = 0 the speed is 0 (1 / x has no value).
    if (x <= 0.0)
        return 0;
    const auto y = 1.0 / x;
    // Solving x = 0.5u / (2.5u + 5 − 0.25u²) with y = 1 / x gives u² + 2(y − 5)u − 20 = 0; this is
    // its positive root, cut to a whole step. At x = 1, y = 1 and the root is 6 + 4 = 10, speed
    // 127.
    const auto u = (double) (int) (std::sqrt ((y - 5.0) * (y - 5.0) + 20.0) + 5.0 - y);
    return juce::jlimit (0, 127, (int) (u * 12.7));
}
