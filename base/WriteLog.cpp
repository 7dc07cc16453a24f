#include "base/WriteLog.h"

#include "base/Capitals.h"
juce::String logTimeText (juce::Time time)
{
    // date, time with seconds, 12-hour clock
    return time.toString (true, true, true, false);
}

void writeLog (const juce::String& category, const juce::String& message)
{
    // Built before the logger takes its lock, so a slow caller never holds it.
    const auto line = logTimeText (juce::Time::getCurrentTime()) + " -- " + inCapitals (category) + " -- " + message;
    juce::Logger::writeToLog (line);
}
