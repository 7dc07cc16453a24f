#pragma once

#include <juce_core/juce_core.h>

// Dates as the program shows them, in the language installed: the month is
// the one word of a date, looked up under its own key (UiStrings::monthJan
// and on), with the English abbreviation where no language is installed.
// What a file keeps stays English (a backup's time stamp): read back the
// same whatever the language.
namespace ShownDate
{
    // A month's abbreviation as shown; month 0 is January. Out of range: empty.
    juce::String month (int monthIndex);

    // A month's English abbreviation ("Jan" ... "Dec"), as files keep it
    // whatever the language; month 0 is January. Out of range: empty.
    juce::String englishMonth (int monthIndex);

    // The month (0 to 11) of an English abbreviation, -1 for any other text.
    int monthOfEnglish (const juce::String& abbreviation);

    // Day, month and year, as "16 déc. 2026" (the day without a leading 0).
    juce::String dayMonthYear (juce::Time time);

    // Day, month, year and the time on a 24-hour clock, as "16 déc. 2026 18:24".
    juce::String dayMonthYearTime (juce::Time time);
}
