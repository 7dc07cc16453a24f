#include "patches/model/NaturalOrder.h"

namespace
{
    bool isDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

    // Compares the digit runs that start at a and b by their value and moves
    // both past their run.
    int compareNumbers (juce::CharPointer_UTF8& a, juce::CharPointer_UTF8& b)
    {
        while (*a == '0')
            ++a;
        while (*b == '0')
            ++b;

        // Without leading zeros, the longer run is the larger number; of two
        // runs of equal length the first differing digit decides.
        int firstDifference = 0;
        for (;;)
        {
            const bool moreA = isDigit (*a), moreB = isDigit (*b);
            if (! moreA || ! moreB)
            {
                if (moreA != moreB)
                    return moreA ? 1 : -1;
                return firstDifference;
            }

            if (firstDifference == 0 && *a != *b)
                firstDifference = *a < *b ? -1 : 1;
            ++a;
            ++b;
        }
    }
}

int NaturalOrder::compare (const juce::String& first, const juce::String& second)
{
    auto a = first.getCharPointer();
    auto b = second.getCharPointer();

    for (;;)
    {
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() == b.isEmpty() ? 0 : (a.isEmpty() ? -1 : 1);

        if (isDigit (*a) && isDigit (*b))
        {
            if (const int byValue = compareNumbers (a, b); byValue != 0)
                return byValue;
            continue;
        }

        const auto ca = juce::CharacterFunctions::toLowerCase (*a);
        const auto cb = juce::CharacterFunctions::toLowerCase (*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++a;
        ++b;
    }
}
