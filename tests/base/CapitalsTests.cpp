#include "base/Capitals.h"

#include <gtest/gtest.h>

#include <set>

// Headings of the four languages, as the translations give them, and their
// capitals.
TEST (Capitals, EveryLetterOfTheFourLanguagesHasItsCapital)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Ecualizaci\xc3\xb3n", "ECUALIZACI\xc3\x93N" },
        { "Tr\xc3\xa9molo", "TR\xc3\x89MOLO" },
        { "Tama\xc3\xb1o", "TAMA\xc3\x91O" },
        { "R\xc3\xa9verb\xc3\xa9ration", "R\xc3\x89VERB\xc3\x89RATION" },
        { "Pi\xc3\xa8" "ce", "PI\xc3\x88" "CE" },
        { "Equaliza\xc3\xa7\xc3\xa3o", "EQUALIZA\xc3\x87\xc3\x83O" },
        { "Defini\xc3\xa7\xc3\xb5" "es e coment\xc3\xa1rios", "DEFINI\xc3\x87\xc3\x95" "ES E COMENT\xc3\x81RIOS" },
        { "\xc5\x93uvre \xc3\xa0 c\xc3\xb4t\xc3\xa9 na\xc3\xafve \xc3\xbc \xc3\xaa \xc3\xa2 \xc3\xad \xc3\xba \xc3\xbf",
          "\xc5\x92UVRE \xc3\x80 C\xc3\x94T\xc3\x89 NA\xc3\x8fVE \xc3\x9c \xc3\x8a \xc3\x82 \xc3\x8d \xc3\x9a \xc5\xb8" },
        { "\xce\xb1\xce\xb2\xcf\x82 \xd0\xb0\xd0\xb1\xd1\x91", "\xce\x91\xce\x92\xce\xa3 \xd0\x90\xd0\x91\xd0\x81" },
        // Already capitals, digits, signs, the division sign and a letter
        // without a one-letter capital stay as they are.
        { "OK 4\xe2\x80\x93" "6 \xc3\xb7 stra\xc3\x9f" "e", "OK 4\xe2\x80\x93" "6 \xc3\xb7 STRA\xc3\x9f" "E" },
        { "", "" },
    };

    for (const auto& [text, capitals] : cases)
        EXPECT_EQ (inCapitals (juce::String::fromUTF8 (text)), juce::String::fromUTF8 (capitals)) << text;
}

TEST (Capitals, ACapitalIsItsOwnCapitalAndEachPairOfLatinExtendedAMapsOnce)
{
    // Latin-1 and Latin Extended-A: a capital of a capital is itself, and
    // there are as many distinct capitals as pairs and single letters.
    std::set<juce::juce_wchar> capitals;
    for (juce::juce_wchar c = 0xc0; c <= 0x17f; ++c)
    {
        const auto capital = capitalOf (c);
        EXPECT_EQ (capitalOf (capital), capital) << std::hex << (int) c;
        capitals.insert (capital);
    }
    // 0xc0..0xff: 30 pairs, ×, ÷ and ß (ÿ's capital Ÿ is in Extended-A);
    // 0x100..0x17f: 61 pairs, İ, ĸ, ŉ and Ÿ alone, ı to I and ſ to S.
    EXPECT_EQ (capitals.size(), (30u + 3u) + (61u + 4u + 2u));

    for (juce::juce_wchar c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ (capitalOf (c), c);
    EXPECT_EQ (capitalOf (0xe9), 0xc9u);     // é É
    EXPECT_EQ (capitalOf (0x153), 0x152u);   // œ Œ
    EXPECT_EQ (capitalOf (0x152), 0x152u);
    EXPECT_EQ (capitalOf (0x131), (juce::juce_wchar) 'I');
    EXPECT_EQ (capitalOf (0x17e), 0x17du);   // ž Ž
    EXPECT_EQ (capitalOf (0x13a), 0x139u);   // ĺ Ĺ
}
