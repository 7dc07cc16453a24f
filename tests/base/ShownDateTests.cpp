#include <gtest/gtest.h>

#include "base/Resources.h"
#include "base/ShownDate.h"

namespace
{
    struct Language
    {
        explicit Language (int index) { installLanguage (index); }
        ~Language() { installLanguage (1); }
    };
}

// A date shows its month in the language installed, whatever the date a
// file keeps; the day carries no leading 0 and the time is on a 24-hour
// clock.
TEST (ShownDate, ShowsTheMonthInTheLanguageInstalled)
{
    const juce::Time evening (2026, 11, 6, 18, 4);   // 6 December 2026, 18:04
    const juce::Time spring (2022, 4, 16, 9, 30);    // 16 May 2022, 9:30
    struct Case { int language; const char* december; const char* may; };
    const Case cases[] = {
        { 1, "6 Dec 2026 18:04",         "16 May 2022" },
        { 2, "6 dic 2026 18:04",         "16 may 2022" },
        { 3, "6 d\xc3\xa9" "c. 2026 18:04", "16 mai 2022" },
        { 4, "6 dez. 2026 18:04",        "16 mai. 2022" },
    };
    for (const auto& c : cases)
    {
        Language installed (c.language);
        EXPECT_EQ (ShownDate::dayMonthYearTime (evening), juce::String::fromUTF8 (c.december)) << c.language;
        EXPECT_EQ (ShownDate::dayMonthYear (spring), juce::String::fromUTF8 (c.may)) << c.language;

        // Every month has a word of its own in every language, and what a
        // file keeps stays English.
        juce::StringArray months;
        for (int m = 0; m < 12; ++m)
        {
            months.addIfNotAlreadyThere (ShownDate::month (m));
            EXPECT_EQ (ShownDate::monthOfEnglish (ShownDate::englishMonth (m)), m) << c.language;
        }
        EXPECT_EQ (months.size(), 12) << c.language << ": " << months.joinIntoString (",");
        EXPECT_FALSE (months.contains ({})) << c.language;
        EXPECT_EQ (ShownDate::month (-1), juce::String()) << c.language;
        EXPECT_EQ (ShownDate::month (12), juce::String()) << c.language;
        EXPECT_EQ (ShownDate::monthOfEnglish ("Dez"), -1) << c.language;
    }
}
