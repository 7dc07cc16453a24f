/*
 * Installs itself as JUCE's current logger for as long as it lives and keeps every logged line.
 * One lock is shared by logMessage and the readers.
 */
#include "support/ScopedLogCapture.h"

ScopedLogCapture::ScopedLogCapture()
{
    juce::Logger::setCurrentLogger (this);
}

ScopedLogCapture::~ScopedLogCapture()
{
    // Clearing the logger on destruction leaves none pointing at this object.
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

void ScopedLogCapture::logMessage (const juce::String& message)
{
    const juce::ScopedLock sl (lock);
    lines.add (message);
}
