/*
 * Collects log lines by installing itself as JUCE's current logger from construction to
 * destruction. logMessage appends each line under the lock, and the readers copy or scan the list
 * under that same lock, so lines logged from other threads arrive whole. The category helpers
 * match the " -- CATEGORY -- " marker.
 */
#include "rigs/ScopedLogCapture.h"

ScopedLogCapture::ScopedLogCapture()
{
    juce::Logger::setCurrentLogger (this);
}

ScopedLogCapture::~ScopedLogCapture()
{
    juce::Logger::setCurrentLogger (nullptr);
}

juce::StringArray ScopedLogCapture::getLines() const
{
    const juce::ScopedLock sl (lock);
    return lines;
}

int ScopedLogCapture::countContaining (const juce::String& text) const
{
    const juce::ScopedLock sl (lock);
    int found = 0;
    for (const auto& line : lines)
        if (line.contains (text))
            ++found;
    return found;
}

int ScopedLogCapture::size() const
{
    const juce::ScopedLock sl (lock);
    return lines.size();
}

juce::StringArray ScopedLogCapture::linesOf (const juce::String& category) const
{
    // The category is upper-cased first, so "patch" and "PATCH" find the same lines. The match
    // itself stays case-sensitive.
    const auto marker = " -- " + category.toUpperCase() + " -- ";
    juce::StringArray result;
    // getLines hands back a copy taken under the lock, so this loop runs without holding it.
    for (const auto& line : getLines())
        if (line.contains (marker))
            result.add (line);
    return result;
}

juce::StringArray ScopedLogCapture::messagesOf (const juce::String& category) const
{
    const auto marker = " -- " + category.toUpperCase() + " -- ";
    juce::StringArray result;
    for (const auto& line : linesOf (category))
        result.add (line.fromFirstOccurrenceOf (marker, false, false));
    return result;
}

void ScopedLogCapture::logMessage (const juce::String& message)
{
    const juce::ScopedLock sl (lock);
    lines.add (message);
}
