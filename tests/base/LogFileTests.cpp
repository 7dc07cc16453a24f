/*
 * Tests the log file: how it is named and where it goes, the memory line rule, and the layout it
 * writes from the framework's banner through the program's header and timed lines to the closing
 * lines. TemporaryHome points the home folder at a temporary place, so the default folder and
 * every file made here land under it.
 */
#include "base/LogFile.h"
#include "base/WriteLog.h"
#include "rigs/TemporaryHome.h"

#include <gtest/gtest.h>
#include <regex>

namespace
{
    // Matches a time such as "16 May 2022 4:19:47pm": day, abbreviated month, year, then a 12-hour
    // clock with no leading zero on the hour and an am or pm suffix.
    const std::string timeForm = R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d{2}:\d{2}[ap]m)";

    // Splits on LF alone and checks that every non-empty piece ends in CR before stripping it; the
    // file's final CR LF leaves one empty last piece, which is why empty lines pass.
    juce::StringArray linesOf (const juce::File& file)
    {
        // Lines end in CR LF.
        juce::StringArray lines;
        lines.addTokens (file.loadFileAsString(), "\n", {});
        for (auto& line : lines)
        {
            EXPECT_TRUE (line.endsWith ("\r") || line.isEmpty()) << line;
            line = line.trimCharactersAtEnd ("\r");
        }
        return lines;
    }
}

TEST (LogFile, NamedAfterTheStartTimeInTheLogsFolderWithAFreeNameOnAClash)
{
    TemporaryHome home;
    EXPECT_EQ (LogFile::defaultFolder(), home.home().getChildFile (".config/Pellmarch/Logs"));

    const juce::File folder = home.home().getChildFile ("Logs");
    const juce::Time start (2022, 4, 16, 16, 19, 47);   // months count from 0

    auto first = LogFile::create (folder, start);
    // The name holds the start time as year-month-day_hour-minute-second on a 24-hour clock, so
    // month index 4 shows as 05.
    EXPECT_EQ (first->getLogFile().getFullPathName(), folder.getChildFile ("Pellmarch_log_2022-05-16_16-19-47.txt").getFullPathName());
    EXPECT_TRUE (first->getLogFile().existsAsFile());

    // A quick restart within the same second keeps the older file.
    auto second = LogFile::create (folder, start);
    // The clash is settled by putting "(2)" before the extension, and the first file is left in
    // place.
    EXPECT_EQ (second->getLogFile().getFullPathName(), folder.getChildFile ("Pellmarch_log_2022-05-16_16-19-47(2).txt").getFullPathName());
    EXPECT_TRUE (first->getLogFile().existsAsFile());
}

// Example from the table: 16009 whole megabytes gives "Memory: 16010MB", and 0 gives 1MB, never
// 0MB.
TEST (LogFile, MemoryLineIsTheWholeMegabytesPlusOne)
{
    struct Row { int wholeMegabytes; const char* line; };
    const Row rows[] = {
        { 0, "Memory: 1MB" }, { 1, "Memory: 2MB" }, { 16009, "Memory: 16010MB" }, { 32768, "Memory: 32769MB" },
    };
    for (const auto& row : rows)
        EXPECT_EQ (LogFile::memoryLine (row.wholeMegabytes), row.line) << row.wholeMegabytes;
}

TEST (LogFile, OpensWithBannerAndHeaderThenTimedLinesAndEndsWithTheClosingLines)
{
    TemporaryHome home;
    auto logger = LogFile::create (home.home().getChildFile ("Logs"), juce::Time::getCurrentTime());
    // The header and closing lines go through the current logger, so it is set first; juce::Logger
    // keeps only a pointer, so it is reset to null before the logger is destroyed at the end of
    // the test.
    juce::Logger::setCurrentLogger (logger.get());
    LogFile::writeHeader();
    writeLog ("Amp Connection", "Model: X");
    LogFile::writeClosingLines();
    juce::Logger::setCurrentLogger (nullptr);

    const auto lines = linesOf (logger->getLogFile());
    const auto stars = juce::String::repeatedString ("*", 58);
    ASSERT_GE (lines.size(), 14);

    // The framework's banner.
    EXPECT_EQ (lines[0], "");
    EXPECT_EQ (lines[1], stars);
    // The build date's day may be padded with a space to two characters, which the "[ \d]\d" part
    // allows.
    EXPECT_TRUE (std::regex_match (lines[2].toStdString(),
                                   std::regex (R"(Pellmarch 1\.1\.4  ---  Build date: [A-Z][a-z]{2} [ \d]\d \d{4})"))) << lines[2];
    EXPECT_TRUE (std::regex_match (lines[3].toStdString(), std::regex ("Log started: " + timeForm))) << lines[3];
    EXPECT_EQ (lines[4], "");

    // The program's header.
    EXPECT_EQ (lines[5], stars);
    EXPECT_EQ (lines[6], "OS: " + juce::SystemStats::getOperatingSystemName());
    EXPECT_EQ (lines[7], "CPU: " + juce::SystemStats::getCpuModel().trim());
    EXPECT_EQ (lines[8], "Memory: " + juce::String (juce::SystemStats::getMemorySizeInMegabytes() + 1) + "MB");
    EXPECT_EQ (lines[9], stars);

    // time -- CATEGORY -- message
    EXPECT_TRUE (std::regex_match (lines[10].toStdString(), std::regex (timeForm + " -- AMP CONNECTION -- Model: X"))) << lines[10];

    EXPECT_EQ (lines[11], stars);
    EXPECT_TRUE (std::regex_match (lines[12].toStdString(), std::regex ("Log finished " + timeForm))) << lines[12];
    EXPECT_EQ (lines[13], stars);
}
