#include "patches/model/NaturalOrder.h"

#include <gtest/gtest.h>

TEST (NaturalOrder, ComparesDigitRunsByValueAndLettersWithoutCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };

    const Case cases[] = {
        { "9", "10", -1 },
        { "Patch 2", "Patch 10", -1 },
        { "Patch 10", "Patch 2", 1 },
        { "clean", "CLEAN", 0 },
        { "Alpha", "beta", -1 },           // case does not put capitals first
        { "a1", "A01", 0 },                // leading zeros do not count
        { "x100", "x99", 1 },
        { "x12b", "x12a", 1 },             // after an equal number, the rest decides
        { "Lead", "Lead 2", -1 },          // a prefix comes first
        { "", "a", -1 },
        { "", "", 0 },
        { "2 Crunch", "Crunch", -1 },      // digits before letters
        { "18446744073709551617", "18446744073709551616", 1 },   // runs longer than any integer
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.a) + " vs " + c.b);
        const int result = NaturalOrder::compare (juce::String::fromUTF8 (c.a), juce::String::fromUTF8 (c.b));
        EXPECT_EQ ((result > 0) - (result < 0), c.sign);
        const int reverse = NaturalOrder::compare (juce::String::fromUTF8 (c.b), juce::String::fromUTF8 (c.a));
        EXPECT_EQ ((reverse > 0) - (reverse < 0), -c.sign);
    }
}
