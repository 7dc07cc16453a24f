/*
 * Checks the lines writeLog hands to juce::Logger by installing a logger that keeps each message
 * instead of writing it. A line is a time, then the category in upper case, then the message,
 * joined by " -- ". Each test makes its logger current, logs, and clears it before asserting.
 */
#include "base/WriteLog.h"

#include <gtest/gtest.h>
#include <regex>

namespace
{
    struct CapturingLogger : public juce::Logger
    {
        void logMessage (const juce::String& message) override { lines.add (message); }
        juce::StringArray lines;
    };
}

TEST (WriteLog, LineIsTimeCategoryInUpperCaseAndMessage)
{
    CapturingLogger logger;
    juce::Logger::setCurrentLogger (&logger);
    writeLog ("hid", "SENDING message --> 01 02");
    // The logger is a local, so it is cleared before any ASSERT can return early and leave a
    // destroyed object current.
    juce::Logger::setCurrentLogger (nullptr);

    ASSERT_EQ (logger.lines.size(), 1);
    const auto line = logger.lines[0];
    EXPECT_TRUE (line.endsWith (" -- HID -- SENDING message --> 01 02")) << line;
    const std::string time = line.upToFirstOccurrenceOf (" -- ", false, false).toStdString();
    // For example "16 May 2022 4:19:47pm": a day of one or two digits, a three-letter month, the
    // year, an hour without a leading zero, and a lowercase am or pm.
    EXPECT_TRUE (std::regex_match (time, std::regex (R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d{2}:\d{2}[ap]m)"))) << time;
}

TEST (WriteLog, TimeTextUsesDayMonthYearAndTwelveHourClock)
{
    // Month 4 is May, and hour 16 prints as 4 with "pm".
    const juce::Time time (2022, 4, 16, 16, 19, 47);   // months count from 0
    EXPECT_EQ (logTimeText (time), "16 May 2022 4:19:47pm");
}

// A name or path may hold any character but "/" and NUL: one holding a line
// break must not be able to write a line that looks like an event of its own.
TEST (WriteLog, ControlCharactersInTheMessageAreEscapedSoOneLineIsOneEvent)
{
    struct Case { juce::String message; juce::String written; };
    const Case cases[] {
        { "Opening /tmp/a\n16 May 2022 4:19:47pm -- HANDED FILE -- Loaded fake.tarnw",
          "Opening /tmp/a\\n16 May 2022 4:19:47pm -- HANDED FILE -- Loaded fake.tarnw" },
        { "cr\rtab\tnul-free\x01" "esc\x1b[31m del\x7f", "cr\\rtab\\tnul-free\\x01esc\\x1b[31m del\\x7f" },
        { juce::String (juce::CharPointer_UTF8 ("c1\xc2\x85 ls\xe2\x80\xa8 ps\xe2\x80\xa9")), "c1\\x85 ls\\u2028 ps\\u2029" },
        // Text without controls is written as it stands, non-ASCII included.
        { juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe6\x9a\x96 C:\\Patches\\n.tarnw")),
          juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe6\x9a\x96 C:\\Patches\\n.tarnw")) },
    };

    CapturingLogger logger;
    juce::Logger::setCurrentLogger (&logger);
    for (const auto& c : cases)
        writeLog ("Handed\nFile", c.message);
    juce::Logger::setCurrentLogger (nullptr);

    ASSERT_EQ (logger.lines.size(), (int) std::size (cases));
    for (int i = 0; i < logger.lines.size(); ++i)
    {
        const auto& line = logger.lines[i];
        EXPECT_TRUE (line.endsWith (" -- HANDED\\nFILE -- " + cases[i].written)) << line;
        EXPECT_FALSE (line.containsAnyOf ("\r\n\t")) << line;
        // Walks each character and refuses C0 controls, DEL and the C1 range, and the Unicode line
        // and paragraph separators.
        for (auto p = line.getCharPointer(); ! p.isEmpty(); ++p)
            EXPECT_FALSE (*p < 0x20 || (*p >= 0x7f && *p <= 0x9f) || *p == 0x2028 || *p == 0x2029) << line;
    }
}
