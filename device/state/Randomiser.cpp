#include "device/state/Randomiser.h"
#include "device/state/AmpValues.h"
#include "device/state/ProductRules.h"

namespace
{
    // The modulation type whose second adjust is a switch (0 or 1).
    constexpr int switchedModulationType = 3;

    void set (ParameterList& list, const DeviceValue& row, int value)
    {
        list.setValue (row.id, (unsigned char) value, true);
    }

    // The row's own draw: from + a draw below count.
    void drawRow (ParameterList& list, const DeviceValue& row, Randomiser::Source& source)
    {
        set (list, row, row.draw.from + source.nextInt (row.draw.count));
    }

    template <size_t count>
    void drawRows (ParameterList& list, const DeviceValue (&rows)[count], Randomiser::Source& source)
    {
        for (const auto& row : rows)
            drawRow (list, row, source);
    }

    // The draws by the rows' own rules, in the order a seeded source has
    // always been read; the switches, the voice and the delay time have
    // rules of their own between them.
    constexpr DeviceValue ampDraws[] { AmpValue::bass, AmpValue::middle, AmpValue::treble, AmpValue::ksh, AmpValue::vxt };
    constexpr DeviceValue effectTypeDraws[] { AmpValue::modulationType, AmpValue::delayType, AmpValue::reverbType };
    constexpr DeviceValue effectAdjustDraws[] { AmpValue::modulationAdjust1, AmpValue::reverbAdjust1, AmpValue::delayAdjust1,
                                                AmpValue::modulationAdjust2 };
    constexpr DeviceValue effectLastDraws[] { AmpValue::reverbAdjust2, AmpValue::delayAdjust2, AmpValue::modulationRate,
                                              AmpValue::modulationLevel, AmpValue::delayLevel, AmpValue::reverbLevel };

    template <size_t count>
    constexpr bool holdsRow (const DeviceValue (&rows)[count], const DeviceValue& row) noexcept
    {
        for (const auto& r : rows)
            if (r.id == row.id)
                return true;
        return false;
    }

    constexpr bool drawnInOrder (const DeviceValue& row) noexcept
    {
        return row.id == AmpValue::gain.id || row.id == AmpValue::volume.id || holdsRow (ampDraws, row)
            || holdsRow (effectTypeDraws, row) || holdsRow (effectAdjustDraws, row) || holdsRow (effectLastDraws, row);
    }

    // A row of the list with a draw of its own that the order does not name
    // (a value added since) is drawn after the others, so that the draws
    // before it stay as they were.
    template <size_t count>
    void drawNewRows (ParameterList& list, const DeviceValue (&rows)[count], Randomiser::Source& source)
    {
        for (const auto& row : rows)
            if (row.draw.count > 0 && ! drawnInOrder (row))
                drawRow (list, row, source);
    }
}

Randomiser::JuceSource::JuceSource()
{
    random.setSeedRandomly();
}

Randomiser::JuceSource::JuceSource (juce::int64 seed)
    : random (seed)
{
}

int Randomiser::JuceSource::nextInt (int n)
{
    // The framework's generator asserts on an empty range.
    return n > 0 ? random.nextInt (n) : 0;
}

bool Randomiser::JuceSource::nextBool()
{
    return random.nextBool();
}

std::unique_ptr<Randomiser::Source> Randomiser::makeClockSeededSource()
{
    return std::make_unique<JuceSource>();
}

int Randomiser::delayLimitMs (const Device& device) noexcept
{
    return ProductRules::traits (device.modelProductId).maxDelayMs;
}

// The draws follow a fixed order, each value's rule in its row: a seeded
// source gives the same sound again. A value added to an effect's or the
// amplifier's list with a draw is drawn after the others.
void Randomiser::randomiseAmpParameters (ParameterList& list, const Device& device, Source& source)
{
    using namespace AmpValue;

    // Over the voices the product has.
    set (list, voice, source.nextInt (ProductRules::traits (device.productId).voiceCount));
    drawRow (list, gain, source);

    // Only these models take a volume stored in the patch.
    if (ProductRules::traits (device.modelProductId).patchHoldsVolume)
        drawRow (list, volume, source);

    drawRows (list, ampDraws, source);
    drawNewRows (list, amplifierFields, source);
}

void Randomiser::randomiseEffectParameters (ParameterList& list, const Device& device, Source& source)
{
    using namespace AmpValue;

    // At least one effect stays switched on.
    for (;;)
    {
        const bool reverb = source.nextBool();
        const bool delay = source.nextBool();
        const bool modulation = source.nextBool();
        set (list, reverbOn, reverb ? 1 : 0);
        set (list, delayOn, delay ? 1 : 0);
        set (list, modulationOn, modulation ? 1 : 0);
        if (reverb || delay || modulation)
            break;
    }

    drawRows (list, effectTypeDraws, source);

    // Two draws, the second below the first: short times come up more often.
    const int limit = delayLimitMs (device);
    const int bound = 100 + source.nextInt (limit - 100);
    const int time = 100 + source.nextInt (bound - 100);
    const auto [low, high] = delayTime.split (time);
    set (list, delayTime.high, high);
    set (list, delayTime.low, low);

    drawRows (list, effectAdjustDraws, source);

    if (list.getValue (modulationType.id) == switchedModulationType)
        set (list, modulationAdjust2, source.nextBool() ? 1 : 0);

    drawRows (list, effectLastDraws, source);

    drawNewRows (list, modulationFields, source);
    drawNewRows (list, delayFields, source);
    drawNewRows (list, reverbFields, source);
}
