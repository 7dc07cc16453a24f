#pragma once

#include <juce_core/juce_core.h>

// The diagnostic log file: one new file per run in the "Logs" folder of the
// program's folder, opened by the framework's banner and the program's
// header, closed by the closing lines. The lines themselves come from
// writeLog, which works with or without a log file.
namespace LogFile
{
    // ~/.config/Pellmarch/Logs
    juce::File defaultFolder();

    // "Pellmarch_log_2022-05-16_16-19-47.txt"; if a file has that name, the
    // next free one with a number in brackets before the extension.
    juce::File fileFor (const juce::File& folder, juce::Time startTime);

    // Creates the folder and the file and writes the banner.
    std::unique_ptr<juce::FileLogger> create (const juce::File& folder, juce::Time startTime);

    // The banner's welcome text: name, version and build date.
    juce::String welcomeText();

    // The five header lines (system, processor, memory between lines of
    // asterisks), written through the current logger.
    void writeHeader();

    // The header's memory line from the physical memory in whole megabytes
    // (rounded down): "Memory: " + (that + 1) + "MB".
    juce::String memoryLine (int wholeMegabytes);

    // The three closing lines, written through the current logger.
    void writeClosingLines();

    // The line of 58 asterisks that frames the header and the closing lines.
    juce::String rule();
} // namespace LogFile
