/*
 * Installs itself as the current JUCE logger when built and restores the previous logger when
 * destroyed. Each message is stored under a mutex, and `linesOf` and `messagesOf` filter a copy of
 * the stored lines by a " -- CATEGORY -- " marker.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture()
{
    previous = juce::Logger::getCurrentLogger();
    juce::Logger::setCurrentLogger (this);
}

LogCapture::~LogCapture()
{
    juce::Logger::setCurrentLogger (previous);
}

void LogCapture::logMessage (const juce::String& message)
{
    const std::lock_guard<std::mutex> guard (lock);
    collected.add (message);
}

juce::StringArray LogCapture::lines() const
{
    const std::lock_guard<std::mutex> guard (lock);
    // Returns a copy, so callers can iterate without holding the lock while other threads keep
    // logging.
    return collected;
}

juce::StringArray LogCapture::linesOf (const juce::String& category) const
{
    juce::StringArray result;
    // The category is upper-cased, and a line matches wherever the marker appears in it.
    const auto marker = " -- " + category.toUpperCase() + " -- ";
    for (const auto& line : lines())
        if (line.contains (marker))
            result.add (line);
    return result;
}

juce::StringArray LogCapture::messagesOf (const juce::String& category) const
{
    juce::StringArray result;
    const auto marker = " -- " + category.toUpperCase() + " -- ";
    for (const auto& line : linesOf (category))
        result.add (line.fromFirstOccurrenceOf (marker, false, false));
    return result;
}
