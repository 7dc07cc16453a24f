#include "base/WriteLog.h"

#include "base/Capitals.h"
#include "platform/OsText.h"
juce::String logTimeText (juce::Time time)
{
    // date, time with seconds, 12-hour clock
    return time.toString (true, true, true, false);
}

namespace
{
    // Characters that a text viewer may take for the end of a line or that
    // steer a terminal: the C0 and C1 controls, DEL, and the Unicode line and
    // paragraph separators; and the marks of bytes of a name that were not
    // UTF-8 (OsText), which are written as those bytes' \x escapes.
    bool isLogControl (juce::juce_wchar c) noexcept
    {
        return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029 || OsText::isRawByte (c);
    }

    juce::String escapedControl (juce::juce_wchar c)
    {
        switch (c)
        {
            case '\n': return "\\n";
            case '\r': return "\\r";
            case '\t': return "\\t";
            default:   break;
        }

        if (OsText::isRawByte (c))
            return "\\x" + juce::String::toHexString (OsText::rawByteOf (c)).paddedLeft ('0', 2);

        return (c <= 0xff ? "\\x" + juce::String::toHexString ((int) c).paddedLeft ('0', 2)
                          : "\\u" + juce::String::toHexString ((int) c).paddedLeft ('0', 4));
    }
}

juce::String logSafeText (const juce::String& text)
{
    // Most messages hold no control character: they are passed on as they are.
    bool clean = true;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (isLogControl (*p))
        {
            clean = false;
            break;
        }

    if (clean)
        return text;

    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 16);

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (isLogControl (c))
            result << escapedControl (c);
        else
            result << juce::String::charToString (c);
    }

    return result;
}

void writeLog (const juce::String& category, const juce::String& message)
{
    // Built before the logger takes its lock, so a slow caller never holds it.
    // A name or path in the message may hold a line break: escaped, it cannot
    // pass for a line of its own.
    const auto line = logTimeText (juce::Time::getCurrentTime()) + " -- " + logSafeText (inCapitals (category))
                      + " -- " + logSafeText (message);
    juce::Logger::writeToLog (line);
}
