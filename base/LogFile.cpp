#include "base/LogFile.h"

#include "base/AppDataFolder.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"

namespace LogFile
{
juce::File defaultFolder()
{
    return appDataFolder().getChildFile ("Logs");
}

juce::File fileFor (const juce::File& folder, juce::Time startTime)
{
    const auto name = juce::String (JUCE_APPLICATION_NAME_STRING) + "_log_" + startTime.formatted ("%Y-%m-%d_%H-%M-%S") + ".txt";
    return folder.getChildFile (name).getNonexistentSibling (true);
}

std::unique_ptr<juce::FileLogger> create (const juce::File& folder, juce::Time startTime)
{
    // A size limit of 0: the file is new, nothing of an older run is kept.
    return std::make_unique<juce::FileLogger> (fileFor (folder, startTime), welcomeText(), 0);
}

juce::String welcomeText()
{
    return juce::String (JUCE_APPLICATION_NAME_STRING) + " " + JUCE_APPLICATION_VERSION_STRING
         + "  ---  Build date: " + __DATE__;
}

juce::String rule()
{
    return juce::String::repeatedString ("*", 58);
}

juce::String memoryLine (int wholeMegabytes)
{
    // The count rounded down plus one, so that a machine never reads as having
    // less than it has (and never 0MB).
    return "Memory: " + juce::String (wholeMegabytes + 1) + "MB";
}

void writeHeader()
{
    juce::Logger::writeToLog (rule());
    juce::Logger::writeToLog ("OS: " + juce::SystemStats::getOperatingSystemName());
    juce::Logger::writeToLog ("CPU: " + juce::SystemStats::getCpuModel().trim());
    juce::Logger::writeToLog (memoryLine (juce::SystemStats::getMemorySizeInMegabytes()));
    juce::Logger::writeToLog (rule());
}

void writeClosingLines()
{
    juce::Logger::writeToLog (rule());
    juce::Logger::writeToLog (TRANS (UiStrings::logFinished) + logTimeText (juce::Time::getCurrentTime()));
    juce::Logger::writeToLog (rule());
}
} // namespace LogFile
