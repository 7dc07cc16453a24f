/*
 * Names the delay types, and converts between delay time in milliseconds and tap rate in hertz.
 */
#include "editor/model/DelayPedalRules.h"

#include "base/TapTempo.h"
#include "base/UiStrings.h"

const juce::StringArray& DelayPedalRules::typeNames()
{
    static const juce::StringArray names { UiStrings::linearDelay, UiStrings::analogueDelay,
                                           UiStrings::tapeDelay, UiStrings::multiDelay };
    return names;
}

int DelayPedalRules::longestTimeMs (const ProductTraits& traits, bool identified) noexcept
{
    // Unidentified products use the default ProductTraits limit.
    return identified ? traits.maxDelayMs : ProductTraits {}.maxDelayMs;
}

float DelayPedalRules::tapRateFor (int timeMs) noexcept
{
    return TapTempo::rateForPeriod ((float) timeMs);
}

std::optional<float> DelayPedalRules::timeForTapRate (float hz) noexcept
{
    // The negated comparison also rejects NaN, not only zero and negatives.
    if (! (hz > 0.0f))
        return std::nullopt;
    return 1000.0f / hz;
}
