#include "base/XmlPrecheck.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace XmlPrecheck
{
namespace
{
    constexpr auto npos = std::string_view::npos;

    int digitValue (char c, bool hex) noexcept
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (hex && c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool equalsIgnoringCase (std::string_view text, std::string_view lowerCase) noexcept
    {
        if (text.size() != lowerCase.size())
            return false;

        for (std::size_t k = 0; k < text.size(); ++k)
        {
            auto c = text[k];
            if (c >= 'A' && c <= 'Z')
                c = (char) (c - 'A' + 'a');
            if (c != lowerCase[k])
                return false;
        }
        return true;
    }

    // A character the parser takes into a name. Any byte of a multi-byte
    // character counts: a name seen here is then at least as long as the
    // parser's, and names that differ to the parser differ here too.
    bool isNameChar (unsigned char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.' || c >= 0x80;
    }

    // Walks the text once. The parser reads a reference to the next ";" and a
    // quoted value to its closing quote wherever they are, so both are walked
    // here exactly as it walks them; every "<" outside comments, CDATA and
    // processing instructions is then seen by both at the same place.
    class Scanner
    {
    public:
        Scanner (std::string_view textToScan, std::string& output) : text (textToScan), out (output) {}

        bool run (const Limits& limits)
        {
            referenceLimit = limits.maxReferences;
            const auto maxDepth = limits.maxDepth;
            int depth = 0;
            const auto n = text.size();

            while (i < n)
            {
                auto k = i;
                while (k < n && text[k] != '<' && text[k] != '&')
                {
                    if (! isBlank (text[k]))
                        textPending = true;
                    ++k;
                }

                copyTo (k);
                if (i == n)
                    break;

                if (text[i] == '&')
                {
                    const auto length = referenceLength (i);
                    if (length == 0)
                        return refuse (Problem::badReference);
                    if (! countReference())
                        return refuse (Problem::tooManyReferences);
                    textPending = true;
                    copyTo (i + length);
                    continue;
                }

                // Comments and processing instructions go inside a run of
                // text; anything else ends it. Counted a little generously:
                // a run the parser joins across a processing instruction
                // counts twice here.
                if (! startsWith ("<!--") && ! startsWith ("<?") && ! endTextRun (limits))
                    return refuse (Problem::tooManyNodes);

                if (startsWith ("<?"))
                {
                    const auto close = text.find ("?>", i + 2);
                    i = close == npos ? n : close + 2;
                    continue;
                }

                if (startsWith ("<!--"))
                {
                    if (! copyPast ("-->", i + 4))
                        return refuse (Problem::neverClosed);
                    continue;
                }

                if (startsWith ("<![CDATA["))
                {
                    if (! countNode (limits))
                        return refuse (Problem::tooManyNodes);
                    if (! copyPast ("]]>", i + 9))
                        return refuse (Problem::neverClosed);
                    continue;
                }

                if (startsWith ("<!"))
                    return refuse (Problem::declaration);

                if (startsWith ("</"))
                {
                    if (--depth < 0)
                        return refuse (Problem::endTagWithoutElement);
                    if (! copyPast (">", i + 2))
                        return refuse (Problem::neverClosed);
                    continue;
                }

                if (! startsName (i + 1))
                    return refuse (Problem::misplacedLessThan);
                if (++depth > maxDepth)
                    return refuse (Problem::tooDeep);
                if (! countNode (limits))
                    return refuse (Problem::tooManyNodes);

                const auto end = tagEnd (i + 1);
                if (end == npos)
                    return false;   // tagEnd says why
                if (! countNames (i + 1, end, limits))
                    return false;   // countNames says why

                if (text[end - 1] == '/')
                    --depth;

                copyTo (end + 1);
            }

            return depth == 0 || refuse (Problem::elementWithoutEndTag);
        }

        Problem problem = Problem::none;

        Counts counts() const { return { nodes, attributes, references, { names.begin(), names.end() } }; }

    private:
        static bool isBlank (char c) noexcept
        {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        }

        bool refuse (Problem why) noexcept
        {
            problem = why;
            return false;
        }

        bool countNode (const Limits& limits) noexcept
        {
            return ++nodes <= limits.maxNodes;
        }

        bool endTextRun (const Limits& limits) noexcept
        {
            const bool pending = std::exchange (textPending, false);
            return ! pending || countNode (limits);
        }

        bool countReference() noexcept
        {
            return ++references <= referenceLimit;
        }

        bool startsWith (std::string_view prefix) const noexcept
        {
            return text.substr (i, prefix.size()) == prefix;
        }

        void copyTo (std::size_t end)
        {
            out.append (text.data() + i, end - i);
            i = end;
        }

        // Copies through the first terminator found from the position given.
        bool copyPast (std::string_view terminator, std::size_t from)
        {
            const auto stop = text.find (terminator, from);
            if (stop == npos)
                return false;

            copyTo (stop + terminator.size());
            return true;
        }

        bool startsName (std::size_t at) const noexcept
        {
            if (at >= text.size())
                return false;

            const auto c = static_cast<unsigned char> (text[at]);
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        }

        // Counts the names of the tag between from and end (its ">"): the
        // tag's own, then every name outside quotes, each an attribute's
        // (an unquoted value counts too: the parser stops at it anyway).
        bool countNames (std::size_t from, std::size_t end, const Limits& limits)
        {
            int attributesHere = -1;   // the tag's own name comes first
            char quote = 0;

            for (auto k = from; k < end;)
            {
                const auto c = static_cast<unsigned char> (text[k]);

                if (quote != 0)
                {
                    if (c == (unsigned char) quote)
                        quote = 0;
                    ++k;
                    continue;
                }

                if (c == '"' || c == '\'')
                {
                    quote = (char) c;
                    ++k;
                    continue;
                }

                if (! isNameChar (c))
                {
                    ++k;
                    continue;
                }

                auto nameEnd = k;
                while (nameEnd < end && isNameChar (static_cast<unsigned char> (text[nameEnd])))
                    ++nameEnd;

                names.insert (text.substr (k, nameEnd - k));
                if ((int) names.size() > limits.maxNames)
                    return refuse (Problem::tooManyNames);

                if (++attributesHere > limits.maxAttributesPerElement
                    || (attributesHere > 0 && ++attributes > limits.maxAttributes))
                    return refuse (Problem::tooManyAttributes);

                k = nameEnd;
            }

            return true;
        }

        // The position of the ">" that ends the tag opened before from, or
        // npos (with the problem noted) when it is unclosed or holds a "<", a
        // bad reference or one reference too many.
        std::size_t tagEnd (std::size_t from) noexcept
        {
            char quote = 0;

            for (auto k = from; k < text.size();)
            {
                const auto c = text[k];

                if (c == '<')
                    return refuse (quote != 0 ? Problem::quoteNeverClosed : Problem::misplacedLessThan), npos;

                if (c == '&')
                {
                    const auto length = referenceLength (k);
                    if (length == 0)
                        return refuse (Problem::badReference), npos;
                    if (! countReference())
                        return refuse (Problem::tooManyReferences), npos;
                    k += length;
                    continue;
                }

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                {
                    quote = c;
                }
                else if (c == '>')
                {
                    return k;
                }

                ++k;
            }

            return refuse (quote != 0 ? Problem::quoteNeverClosed : Problem::neverClosed), npos;
        }

        // The length of the reference at that "&" (through its ";"), or 0
        // when it is not one the parser reads without a DTD.
        std::size_t referenceLength (std::size_t at) const noexcept
        {
            for (const std::string_view name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
                if (equalsIgnoringCase (text.substr (at + 1, name.size()), name))
                    return name.size() + 1;

            auto k = at + 1;
            if (k >= text.size() || text[k] != '#')
                return 0;

            ++k;
            const bool hex = k < text.size() && (text[k] == 'x' || text[k] == 'X');
            if (hex)
                ++k;

            const int maxDigits = hex ? 6 : 7;
            std::uint32_t value = 0;
            int digits = 0;

            for (; k < text.size() && text[k] != ';'; ++k)
            {
                const auto digit = digitValue (text[k], hex);
                if (digit < 0 || ++digits > maxDigits)
                    return 0;
                value = value * (hex ? 16u : 10u) + (std::uint32_t) digit;
            }

            if (k >= text.size() || digits == 0 || value == 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
                return 0;

            return k + 1 - at;
        }

        std::string_view text;
        std::string& out;
        std::size_t i = 0;
        std::unordered_set<std::string_view> names;
        int attributes = 0;
        int nodes = 0;
        int references = 0;
        int referenceLimit = 0;
        bool textPending = false;   // a run of text with more than blanks, not yet ended by markup
    };
} // namespace

bool prepare (const char* data, std::size_t size, const Limits& limits, std::string& out, Counts* counts, Problem* problem)
{
    out.clear();
    out.reserve (size);
    if (problem != nullptr)
        *problem = size == 0 ? Problem::empty : Problem::none;

    if (size == 0)
        return false;

    Scanner scanner ({ data, size }, out);
    if (! scanner.run (limits))
    {
        if (problem != nullptr)
            *problem = scanner.problem;
        return false;
    }

    if (counts != nullptr)
        *counts = scanner.counts();
    return true;
}
const char* describe (Problem problem) noexcept
{
    switch (problem)
    {
        case Problem::none:                 break;
        case Problem::empty:                return "nothing";
        case Problem::tooDeep:              return "elements nested too deep";
        case Problem::tooManyAttributes:    return "too many attributes";
        case Problem::tooManyNames:         return "too many different names";
        case Problem::tooManyNodes:         return "too many elements";
        case Problem::tooManyReferences:    return "too many character references";
        case Problem::declaration:          return "a declaration (\"<!\")";
        case Problem::badReference:         return "a \"&\" that starts no reference";
        case Problem::misplacedLessThan:    return "a \"<\" out of place";
        case Problem::quoteNeverClosed:     return "a quote that is never closed";
        case Problem::neverClosed:          return "a tag, comment or CDATA section that is never closed";
        case Problem::elementWithoutEndTag: return "an element without its end tag";
        case Problem::endTagWithoutElement: return "an end tag without its element";
    }
    return "nothing wrong";
}
} // namespace XmlPrecheck
