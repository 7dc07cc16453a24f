#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

// A plain decimal whole number as this program writes numbers into its files:
// ASCII digits only (leading zeros allowed; no sign, blank, point, exponent or
// other character) with a value from lowest to highest (lowest >= 0).
// Nothing otherwise, however long the text: a number never wraps into range.
inline std::optional<int> plainDecimal (const juce::String& text, int lowest, int highest)
{
    if (text.isEmpty())
        return std::nullopt;

    std::int64_t value = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c < '0' || c > '9')
            return std::nullopt;

        // Past the highest value allowed nothing more can come back into
        // range; leading zeros keep the value at 0 and go on.
        value = value * 10 + (c - '0');
        if (value > highest)
            return std::nullopt;
    }

    if (value < lowest)
        return std::nullopt;

    return (int) value;
}
