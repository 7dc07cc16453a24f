/*
 * Converts between byte strings from outside and juce::String. fromBytes keeps runs of valid UTF-8
 * and turns each other byte b into the mark U+DC00+b. bytesOf reverses this by writing marks back
 * as single bytes and all else as UTF-8. shown and fromMisreadBytes work on the same marks. The
 * command-line arguments sit in function-local statics, filled by storeArguments and read back
 * later.
 */
#include "platform/OsText.h"

namespace
{
    // The length of the valid UTF-8 sequence at bytes (strict: no overlong
    // form, no surrogate, nothing above U+10FFFF), or 0 when there is none.
    size_t validSequence (const unsigned char* b, size_t left, juce::juce_wchar& c) noexcept
    {
        const auto lead = b[0];
        if (lead < 0x80)
        {
            c = lead;
            return 1;
        }

        size_t length = 0;
        juce::uint32 value = 0, least = 0;
        // The lead byte's prefix gives the length (110 two bytes, 1110 three, 11110 four); a
        // continuation byte or any other lead has no sequence. least is the smallest value that
        // length may hold.
        if ((lead & 0xe0) == 0xc0)      { length = 2; value = lead & 0x1f; least = 0x80; }
        else if ((lead & 0xf0) == 0xe0) { length = 3; value = lead & 0x0f; least = 0x800; }
        else if ((lead & 0xf8) == 0xf0) { length = 4; value = lead & 0x07; least = 0x10000; }
        else return 0;

        // A sequence cut off by the end of the input is not valid.
        if (left < length)
            return 0;

        for (size_t i = 1; i < length; ++i)
        {
            if ((b[i] & 0xc0) != 0x80)
                return 0;
            value = (value << 6) | (b[i] & 0x3f);
        }

        // For example, C0 80 decodes to 0, below least 0x80, so the overlong form is refused; ED
        // A0 80 gives 0xD800, a surrogate, also refused.
        if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return 0;

        c = (juce::juce_wchar) value;
        return length;
    }

    juce::StringArray& storedArguments()
    {
        // Function-local statics, created on first use.
        static juce::StringArray arguments;
        return arguments;
    }

    bool& argumentsStored()
    {
        static bool stored = false;
        return stored;
    }
}

juce::String OsText::fromBytes (const char* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return {};

    const auto* b = reinterpret_cast<const unsigned char*> (bytes);
    juce::String text;
    text.preallocateBytes (size + 16);

    // Runs of valid UTF-8 go in whole; each stray byte becomes its mark.
    size_t i = 0, runStart = 0;
    const auto endRun = [&] (size_t at)
    {
        if (at > runStart)
            text += juce::String::fromUTF8 (bytes + runStart, (int) (at - runStart));
    };

    while (i < size)
    {
        juce::juce_wchar c = 0;
        // A zero byte is never passed to the decoder, so it never joins a run.
        const auto length = b[i] == 0 ? 0 : validSequence (b + i, size - i, c);
        if (length > 0)
        {
            i += length;
            continue;
        }

        // The valid run before the stray byte is added first, keeping the original order.
        endRun (i);
        // For example, a lone Latin-1 byte E9 followed by ASCII fails as a three-byte lead and
        // becomes U+DCE9.
        text += juce::String::charToString ((juce::juce_wchar) (0xdc00 + b[i]));
        // The next run starts just after the stray byte.
        runStart = ++i;
    }

    endRun (i);
    return text;
}

juce::String OsText::fromBytes (const char* nulTerminated)
{
    // strlen leaves the terminating zero out of the size.
    return nulTerminated == nullptr ? juce::String() : fromBytes (nulTerminated, std::strlen (nulTerminated));
}

std::string OsText::bytesOf (const juce::String& text)
{
    std::string bytes;
    bytes.reserve (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isRawByte (c))
        {
            // For example, U+DCE9 goes back out as the single byte E9.
            bytes.push_back ((char) rawByteOf (c));
            continue;
        }

        // The zeroed buffer holds the UTF-8 form of one character; the writer's end address minus
        // the start gives its length.
        char utf8[8] {};
        juce::CharPointer_UTF8 out (utf8);
        out.write (c);
        bytes.append (utf8, (size_t) (out.getAddress() - utf8));
    }
    return bytes;
}

juce::String OsText::shown (const juce::String& text)
{
    bool marked = false;
    // A first pass only looks for marks, so text without any is returned as it is.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        marked = marked || isRawByte (*p);

    if (! marked)
        return text;

    juce::String result;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        result += juce::String::charToString (isRawByte (*p) ? (juce::juce_wchar) 0xfffd : *p);
    return result;
}

juce::String OsText::fromMisreadBytes (const juce::String& text)
{
    std::string bytes;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        // A character above 0xff cannot be a misread byte, so the text is returned unchanged.
        // Otherwise, for example, U+00C3 U+00A9 gives the bytes C3 A9, which read as é.
        if (*p > 0xff)
            return text;
        bytes.push_back ((char) *p);
    }
    return fromBytes (bytes.data(), bytes.size());
}

void OsText::storeArguments (int argc, const char* const* argv)
{
    auto& arguments = storedArguments();
    arguments.clear();
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments.add (fromBytes (argv[i]));
    // The flag tells "stored with no arguments" apart from "never stored".
    argumentsStored() = true;
}

bool OsText::hasArguments()
{
    return argumentsStored();
}

juce::StringArray OsText::arguments()
{
    return storedArguments();
}
