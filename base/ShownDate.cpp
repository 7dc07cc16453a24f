/*
 * Maps month numbers to the abbreviations the interface shows and to the English ones files keep,
 * maps English back to numbers, and builds shown dates from a juce::Time. fileMonths is the one
 * English table: month() looks each month up in translation under its own UiStrings key and falls
 * back to that table, englishMonth() and monthOfEnglish() use the table alone, and both date
 * builders go through month().
 */
#include "base/ShownDate.h"

#include "base/UiStrings.h"

namespace
{
    const char* const fileMonths[] { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
}

juce::String ShownDate::month (int monthIndex)
{
    using namespace UiStrings;
    // Made on the first call rather than during static initialisation, so the UiStrings constants
    // it points at already exist when they are read.
    static const juce::String* const shownMonths[] { &monthJan, &monthFeb, &monthMar, &monthApr, &monthMay, &monthJun,
                                                     &monthJul, &monthAug, &monthSep, &monthOct, &monthNov, &monthDec };
    if (! juce::isPositiveAndBelow (monthIndex, 12))
        return {};

    // When the key has no entry, translate returns its second argument, so with no language
    // installed the date shows "Mar" and never the key "Mar (month)".
    return juce::translate (*shownMonths[monthIndex], fileMonths[monthIndex]);
}

juce::String ShownDate::englishMonth (int monthIndex)
{
    return juce::isPositiveAndBelow (monthIndex, 12) ? juce::String (fileMonths[monthIndex]) : juce::String();
}

int ShownDate::monthOfEnglish (const juce::String& abbreviation)
{
    for (int m = 0; m < 12; ++m)
        if (abbreviation == fileMonths[m])
            return m;
    return -1;
}

juce::String ShownDate::dayMonthYear (juce::Time time)
{
    return juce::String (time.getDayOfMonth()) + " " + month (time.getMonth()) + " " + juce::String (time.getYear());
}

juce::String ShownDate::dayMonthYearTime (juce::Time time)
{
    return dayMonthYear (time) + " " + time.formatted ("%H:%M");
}
