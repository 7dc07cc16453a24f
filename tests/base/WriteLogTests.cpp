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
    juce::Logger::setCurrentLogger (nullptr);

    ASSERT_EQ (logger.lines.size(), 1);
    const auto line = logger.lines[0];
    EXPECT_TRUE (line.endsWith (" -- HID -- SENDING message --> 01 02")) << line;
    const std::string time = line.upToFirstOccurrenceOf (" -- ", false, false).toStdString();
    EXPECT_TRUE (std::regex_match (time, std::regex (R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d{2}:\d{2}[ap]m)"))) << time;
}

TEST (WriteLog, TimeTextUsesDayMonthYearAndTwelveHourClock)
{
    const juce::Time time (2022, 4, 16, 16, 19, 47);   // months count from 0
    EXPECT_EQ (logTimeText (time), "16 May 2022 4:19:47pm");
}
