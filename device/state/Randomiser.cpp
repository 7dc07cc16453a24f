#include "device/state/Randomiser.h"
#include "device/state/ProductRules.h"

namespace
{
    // Patch-parameter ids the draws write.
    namespace Id
    {
        constexpr int voice = 1, gain = 2, volume = 3, bass = 4, middle = 5, treble = 6, ksh = 7, vxt = 8;
        constexpr int modulationOn = 15, delayOn = 16, reverbOn = 17;
        constexpr int modulationType = 18, modulationAdjust1 = 19, modulationAdjust2 = 20;
        constexpr int modulationLevel = 21, modulationRate = 22;
        constexpr int delayType = 23, delayAdjust1 = 24, delayAdjust2 = 25, delayLevel = 26;
        constexpr int delayTimeLow = 27, delayTimeHigh = 28;
        constexpr int reverbType = 29, reverbAdjust1 = 30, reverbAdjust2 = 31, reverbLevel = 32;
    }

    // The modulation type whose second adjust is a switch (0 or 1).
    constexpr int switchedModulationType = 3;

    void set (ParameterList& list, int id, int value)
    {
        list.setValue (id, (unsigned char) value, true);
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

void Randomiser::randomiseAmpParameters (ParameterList& list, const Device& device, Source& source)
{
    set (list, Id::voice, source.nextInt (ProductRules::traits (device.productId).voiceCount));
    set (list, Id::gain, 30 + source.nextInt (98));

    // Only these models take a volume stored in the patch.
    if (ProductRules::traits (device.modelProductId).patchHoldsVolume)
        set (list, Id::volume, 50 + source.nextInt (78));

    set (list, Id::bass, source.nextInt (128));
    set (list, Id::middle, source.nextInt (128));
    set (list, Id::treble, source.nextInt (128));
    set (list, Id::ksh, source.nextInt (128));
    set (list, Id::vxt, source.nextInt (6));
}

void Randomiser::randomiseEffectParameters (ParameterList& list, const Device& device, Source& source)
{
    // At least one effect stays switched on.
    for (;;)
    {
        const bool reverb = source.nextBool();
        const bool delay = source.nextBool();
        const bool modulation = source.nextBool();
        set (list, Id::reverbOn, reverb ? 1 : 0);
        set (list, Id::delayOn, delay ? 1 : 0);
        set (list, Id::modulationOn, modulation ? 1 : 0);
        if (reverb || delay || modulation)
            break;
    }

    set (list, Id::modulationType, source.nextInt (4));
    set (list, Id::delayType, source.nextInt (4));
    set (list, Id::reverbType, source.nextInt (4));

    // Two draws, the second below the first: short times come up more often.
    const int limit = delayLimitMs (device);
    const int bound = 100 + source.nextInt (limit - 100);
    const int time = 100 + source.nextInt (bound - 100);
    set (list, Id::delayTimeHigh, time >> 8);
    set (list, Id::delayTimeLow, time & 0xff);

    // The first adjusts are the pedals' short knobs (0 to 31): a draw past
    // that would send the device a value no knob can show or reach.
    set (list, Id::modulationAdjust1, source.nextInt (32));
    set (list, Id::reverbAdjust1, source.nextInt (32));
    set (list, Id::delayAdjust1, source.nextInt (32));
    set (list, Id::modulationAdjust2, source.nextInt (128));

    if (list.getValue (Id::modulationType) == switchedModulationType)
        set (list, Id::modulationAdjust2, source.nextBool() ? 1 : 0);

    set (list, Id::reverbAdjust2, source.nextInt (128));
    set (list, Id::delayAdjust2, source.nextInt (128));
    set (list, Id::modulationRate, source.nextInt (128));
    set (list, Id::modulationLevel, 10 + source.nextInt (118));
    set (list, Id::delayLevel, 10 + source.nextInt (118));
    set (list, Id::reverbLevel, 10 + source.nextInt (118));
}
