/*
 * Implements the byte parameter list: every id is checked before the array of atomic parameters is
 * touched, a notifying write posts at most one change message per call, and silent changes are
 * counted. toString and valuesFromString form a round trip through blank-separated decimals, with
 * lowByteOfDecimal reading each token leniently.
 */
#include "device/state/ParameterList.h"

#include "base/WriteLog.h"

#include <limits>

namespace
{
    const juce::String logCategory { "Parameters" };

    // Reads a decimal integer as C's atoi would (leading white space, one
    // sign, digits up to the first other character, none giving 0) and keeps
    // its low 8 bits. Unsigned arithmetic wraps, so long tokens cannot
    // overflow, and the low 8 bits are those of the number written.
    unsigned char lowByteOfDecimal (const juce::String& token)
    {
        auto p = token.getCharPointer().findEndOfWhitespace();
        bool negative = false;

        if (*p == '-' || *p == '+')
        {
            negative = (*p == '-');
            ++p;
        }

        unsigned int number = 0;

        for (;;)
        {
            const auto c = *p;
            if (c < '0' || c > '9')
                break;
            // Wraps modulo 2^32, which leaves the low 8 bits those of the full number: "300" keeps
            // 44.
            number = number * 10u + (unsigned int) (c - '0');
            ++p;
        }

        if (negative)
            number = 0u - number;

        return (unsigned char) (number & 0xffu);
    }
}

ParameterList::ParameterList (int numParameters)
    : count (juce::jmax (0, numParameters)),
      parameters (std::make_unique<Parameter<unsigned char>[]> ((size_t) count))
{
    if (numParameters < 0)
        writeLog (logCategory, "List made with a negative size " + juce::String (numParameters) + ", made empty");
}

ParameterList::ParameterList (const ParameterList& other)
    : juce::ChangeBroadcaster(),
      count (other.count),
      parameters (std::make_unique<Parameter<unsigned char>[]> ((size_t) count))
{
    // Each value is copied on its own through get and set; a source written meanwhile may give a
    // copy that mixes old and new values.
    for (int i = 0; i < count; ++i)
        parameters[(size_t) i].set (other.parameters[(size_t) i].get());
}

ParameterList::~ParameterList()
{
    parameters.reset();
}

unsigned char ParameterList::getValue (int id) const
{
    if (! isId (id))
    {
        writeLog (logCategory, "Read of id " + juce::String (id) + " outside a list of " + juce::String (count) + ", gives 0");
        return 0;
    }

    return parameters[(size_t) id].get();
}

void ParameterList::setValue (int id, unsigned char value, bool notify)
{
    if (! isId (id))
    {
        writeLog (logCategory, "Write to id " + juce::String (id) + " outside a list of " + juce::String (count) + " dropped");
        return;
    }

    // set reports whether the byte changed; an unchanged byte neither notifies nor counts as a
    // silent write.
    if (! parameters[(size_t) id].set (value))
        return;

    if (notify)
        sendChangeMessage();
    else
        ++silentWrites;
}

void ParameterList::setValues (int startId, const unsigned char* values, int numValues, bool notify)
{
    // A zero or negative count writes and logs nothing, even with a bad start or null values.
    if (numValues <= 0)
        return;

    // In 64 bits so that no start and count can wrap past the check.
    const auto end = (juce::int64) startId + (juce::int64) numValues;

    // With count 45, startId 40 and numValues 6, end is 46 and the whole write is dropped: none of
    // the six bytes is stored.
    if (values == nullptr || startId < 0 || end > (juce::int64) count)
    {
        writeLog (logCategory, "Write of " + juce::String (numValues) + " values from id " + juce::String (startId)
                                   + " outside a list of " + juce::String (count) + " dropped");
        return;
    }

    bool changed = false;
    for (int i = 0; i < numValues; ++i)
    {
        if (parameters[(size_t) (startId + i)].set (values[i]))
        {
            changed = true;
            if (! notify)
                ++silentWrites;
        }
    }

    // However many bytes changed, a notifying block write sends one change message.
    if (changed && notify)
        sendChangeMessage();
}

std::vector<unsigned char> ParameterList::getValues (int startId) const
{
    std::vector<unsigned char> result;

    if (! isId (startId))
        return result;

    // isId guarantees count - startId is at least 1.
    result.reserve ((size_t) (count - startId));
    for (int id = startId; id < count; ++id)
        result.push_back (parameters[(size_t) id].get());

    return result;
}

juce::String ParameterList::toString() const
{
    juce::String text;
    // Room for up to three digits and a blank per byte, plus one.
    text.preallocateBytes ((size_t) count * 4 + 1);

    for (int id = 0; id < count; ++id)
        text << (int) parameters[(size_t) id].get() << ' ';

    return text;
}

std::array<unsigned char, ParameterList::stringEntries> ParameterList::valuesFromString (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, " ", ",");

    std::array<unsigned char, stringEntries> values {};
    // tokens[id] past the last token is an empty string, which reads as 0.
    for (int id = 0; id < stringEntries; ++id)
        values[(size_t) id] = lowByteOfDecimal (tokens[id]);

    return values;
}

ParameterList ParameterList::fromString (const juce::String& text)
{
    const auto values = valuesFromString (text);
    ParameterList list (stringEntries);

    for (int id = 0; id < stringEntries; ++id)
        list.setValue (id, values[(size_t) id], true);

    return list;
}
