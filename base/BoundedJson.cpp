#include "base/BoundedJson.h"

#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace
{
    // A subset of what the framework's parser skips as white space.
    bool isSpace (unsigned char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    bool isDigit (unsigned char c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    bool isHexDigit (unsigned char c) noexcept
    {
        return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // Well-formed UTF-8 only (no overlong forms, no surrogates, nothing past
    // U+10FFFF). The framework's reader steps over a malformed sequence in
    // two different ways, one of which swallows the plain character after
    // it; in well-formed text every quote, backslash and bracket is a byte
    // of its own, read alike by both ways and by this scanner.
    bool isWellFormedUtf8 (const unsigned char* p, const unsigned char* end) noexcept
    {
        while (p < end)
        {
            const auto c = *p++;
            if (c < 0x80)
                continue;

            int extra = 0;
            unsigned char low = 0x80, high = 0xbf;

            if (c >= 0xc2 && c <= 0xdf)      extra = 1;
            else if (c == 0xe0)              { extra = 2; low = 0xa0; }
            else if (c == 0xed)              { extra = 2; high = 0x9f; }
            else if (c >= 0xe1 && c <= 0xef) extra = 2;
            else if (c == 0xf0)              { extra = 3; low = 0x90; }
            else if (c == 0xf4)              { extra = 3; high = 0x8f; }
            else if (c >= 0xf1 && c <= 0xf3) extra = 3;
            else                             return false;

            if (end - p < extra || *p < low || *p > high)
                return false;
            ++p;
            for (int i = 1; i < extra; ++i, ++p)
                if ((*p & 0xc0) != 0x80)
                    return false;
        }
        return true;
    }

    // Reads one token at a time, exactly as far as the framework's parser
    // would read it, and never past the text's end (which reads as 0).
    struct Scanner
    {
        const unsigned char* p;
        const unsigned char* end;

        unsigned char peek() const noexcept  { return p < end ? *p : 0; }

        void skipSpace() noexcept
        {
            while (isSpace (peek()))
                ++p;
        }

        // After the opening quote: up to and including the closing one. The
        // framework's reader takes any character after a backslash, and four
        // hexadecimal digits after "\u".
        bool string (unsigned char quote) noexcept
        {
            for (;;)
            {
                const auto c = peek();
                if (c == 0)
                    return false;
                ++p;

                if (c == quote)
                    return true;

                if (c == '\\')
                {
                    const auto escaped = peek();
                    if (escaped == 0)
                        return false;
                    ++p;

                    if (escaped == 'u')
                        for (int i = 0; i < 4; ++i, ++p)
                            if (! isHexDigit (peek()))
                                return false;
                }
            }
        }

        // Standard JSON numbers only. The integer part is kept to 18 digits
        // and the exponent to 3, which the framework's reader adds up
        // without overflowing.
        bool number() noexcept
        {
            if (peek() == '-')
                ++p;
            if (! isDigit (peek()))
                return false;

            if (peek() == '0')
            {
                ++p;
                if (isDigit (peek()))
                    return false;
            }
            else
            {
                for (int digits = 0; isDigit (peek()); ++p)
                    if (++digits > 18)
                        return false;
            }

            if (peek() == '.')
            {
                ++p;
                if (! isDigit (peek()))
                    return false;
                while (isDigit (peek()))
                    ++p;
            }

            if (peek() == 'e' || peek() == 'E')
            {
                ++p;
                if (peek() == '+' || peek() == '-')
                    ++p;
                if (! isDigit (peek()))
                    return false;
                for (int digits = 0; isDigit (peek()); ++p)
                    if (++digits > 3)
                        return false;
            }

            // The framework's integer reader wants one of these next.
            const auto next = peek();
            return isSpace (next) || next == ',' || next == ']' || next == '}' || next == 0;
        }

        bool word (const char* text) noexcept
        {
            for (; *text != 0; ++text, ++p)
                if (peek() != (unsigned char) *text)
                    return false;
            return true;
        }

        bool literal() noexcept
        {
            switch (peek())
            {
                case 't': return word ("true");
                case 'f': return word ("false");
                case 'n': return word ("null");
                default:  return false;
            }
        }
    };
}

namespace BoundedJson
{
Problem check (const juce::String& text, int maxDepth, Names names)
{
    // The framework's reader sees the text up to its first nul byte at the
    // most. Counted in bytes: the framework's own count decodes the text and
    // comes out short on malformed UTF-8.
    const auto* begin = reinterpret_cast<const unsigned char*> (text.toRawUTF8());
    const auto* end = begin + std::strlen (text.toRawUTF8());
    if (! isWellFormedUtf8 (begin, end))
        return Problem::notJson;

    Scanner s { begin, end };
    std::vector<char> open;   // '{' or '[' for each container not yet closed
    std::vector<int> keys;    // keys so far of each container not yet closed

    // Keys as written: two spellings of one key count twice, never less.
    std::unordered_set<std::string_view> keyNames;
    int keysInAll = 0;

    enum class Expect { value, valueOrClose, key, keyOrClose, separatorOrClose };
    auto expect = Expect::value;

    s.skipSpace();
    if (s.peek() != '{' && s.peek() != '[')
        return Problem::notJson;

    for (;;)
    {
        s.skipSpace();
        const auto c = s.peek();
        bool closes = false;

        switch (expect)
        {
            case Expect::keyOrClose:
                if (c == '}') { ++s.p; closes = true; break; }
                [[fallthrough]];
            case Expect::key:
                if (c != '"')
                    return Problem::notJson;
                ++s.p;
                {
                    const auto* keyStart = s.p;
                    if (! s.string ('"'))
                        return Problem::notJson;
                    keyNames.insert ({ reinterpret_cast<const char*> (keyStart), (size_t) (s.p - keyStart) });
                    if (++keys.back() > names.maxKeysPerObject || (int) keyNames.size() > names.maxNames
                        || ++keysInAll > names.maxKeys)
                        return Problem::tooManyNames;
                }
                s.skipSpace();
                if (s.peek() != ':')
                    return Problem::notJson;
                ++s.p;
                expect = Expect::value;
                break;

            case Expect::valueOrClose:
                if (c == ']') { ++s.p; closes = true; break; }
                [[fallthrough]];
            case Expect::value:
                if (c == '{' || c == '[')
                {
                    if ((int) open.size() >= maxDepth)
                        return Problem::tooDeep;
                    open.push_back ((char) c);
                    keys.push_back (0);
                    ++s.p;
                    expect = c == '{' ? Expect::keyOrClose : Expect::valueOrClose;
                    break;
                }
                if (c == '"' || c == '\'')
                {
                    ++s.p;
                    if (! s.string (c))
                        return Problem::notJson;
                }
                else if (c == '-' || isDigit (c))
                {
                    if (! s.number())
                        return Problem::notJson;
                }
                else if (! s.literal())
                {
                    return Problem::notJson;
                }
                expect = Expect::separatorOrClose;
                break;

            case Expect::separatorOrClose:
                if (c == ',')
                {
                    ++s.p;
                    expect = open.back() == '{' ? Expect::key : Expect::value;
                    break;
                }
                if (c != (open.back() == '{' ? '}' : ']'))
                    return Problem::notJson;
                ++s.p;
                closes = true;
                break;
        }

        if (closes)
        {
            open.pop_back();
            keys.pop_back();
            // The framework's parser stops after the first container.
            if (open.empty())
                return Problem::none;
            expect = Expect::separatorOrClose;
        }
    }
}

Result parse (const juce::String& text, Limits limits)
{
    Result result;

    if (std::strlen (text.toRawUTF8()) > limits.maxBytes)
        result.problem = Problem::tooLarge;
    else
        result.problem = check (text, limits.maxDepth, limits.names);

    if (result.problem != Problem::none)
        return result;

    if (juce::JSON::parse (text, result.value).failed() || ! (result.value.isObject() || result.value.isArray()))
    {
        result.value = juce::var();
        result.problem = Problem::notJson;
    }
    return result;
}

Result parse (const void* data, size_t size, Limits limits)
{
    if (size > limits.maxBytes)
        return { Problem::tooLarge, {} };
    if (size == 0)
        return { Problem::notJson, {} };

    return parse (juce::String::fromUTF8 (static_cast<const char*> (data), (int) size), limits);
}

juce::String describe (Problem problem)
{
    switch (problem)
    {
        case Problem::none:     return "JSON";
        case Problem::tooLarge: return "too large";
        case Problem::tooDeep:  return "nested too deeply";
        case Problem::tooManyNames: return "too many names";
        case Problem::notJson:  return "not JSON";
    }
    return {};
}
} // namespace BoundedJson
