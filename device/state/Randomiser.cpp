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
// source gives the same sound again. A new value is drawn after the others.
void Randomiser::randomiseAmpParameters (ParameterList& list, const Device& device, Source& source)
{
    using namespace AmpValue;

    // Over the voices the product has.
    set (list, voice, source.nextInt (ProductRules::traits (device.productId).voiceCount));
    drawRow (list, gain, source);

    // Only these models take a volume stored in the patch.
    if (ProductRules::traits (device.modelProductId).patchHoldsVolume)
        drawRow (list, volume, source);

    for (const auto& row : { bass, middle, treble, ksh, vxt })
        drawRow (list, row, source);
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

    for (const auto& row : { modulationType, delayType, reverbType })
        drawRow (list, row, source);

    // Two draws, the second below the first: short times come up more often.
    const int limit = delayLimitMs (device);
    const int bound = 100 + source.nextInt (limit - 100);
    const int time = 100 + source.nextInt (bound - 100);
    const auto [low, high] = delayTime.split (time);
    set (list, delayTime.high, high);
    set (list, delayTime.low, low);

    for (const auto& row : { modulationAdjust1, reverbAdjust1, delayAdjust1, modulationAdjust2 })
        drawRow (list, row, source);

    if (list.getValue (modulationType.id) == switchedModulationType)
        set (list, modulationAdjust2, source.nextBool() ? 1 : 0);

    for (const auto& row : { reverbAdjust2, delayAdjust2, modulationRate, modulationLevel, delayLevel, reverbLevel })
        drawRow (list, row, source);
}
