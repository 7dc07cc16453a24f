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
    // Past the first count bound the walk only looks for a fault of form:
    // nothing more is counted or copied.
    class Scanner
    {
    public:
        Scanner (std::string_view textToScan, const Limits& limitsToKeep, std::string& output)
            : text (textToScan), chars (textToScan.data()), size (textToScan.size()), limits (limitsToKeep), out (output) {}

        Verdict run()
        {
            return walk() ? passed : Verdict::malformed;
        }

        Counts counts() const { return { nodes, attributes, references, { names.begin(), names.end() } }; }

        // The fault of form met, when the verdict is malformed.
        Problem problem = Problem::none;

    private:
        // False for a fault of form.
        bool walk()
        {
            int depth = 0;
            const auto n = size;

            while (i < n)
            {
                auto k = i;
                while (k < n && chars[k] != '<' && chars[k] != '&')
                {
                    if (! isBlank (chars[k]))
                        textPending = true;
                    ++k;
                }

                copyTo (k);
                if (i == n)
                    break;

                if (chars[i] == '&')
                {
                    const auto length = referenceLength (i);
                    if (length == 0)
                        return refuse (Problem::badReference);
                    countReference();
                    textPending = true;
                    copyTo (i + length);
                    continue;
                }

                // What follows the "<" decides; a "<" last of all is a tag
                // without a name.
                const auto next = i + 1 < n ? chars[i + 1] : '\0';

                if (next == '?')
                {
                    // Goes inside a run of text, as a comment does; left out
                    // of the copy.
                    const auto close = text.find ("?>", i + 2);
                    i = close == npos ? n : close + 2;
                    continue;
                }

                if (next == '!' && startsWith ("<!--"))
                {
                    if (! copyPast ("-->", i + 4))
                        return refuse (Problem::neverClosed);
                    continue;
                }

                // Anything else ends a run of text. Counted a little
                // generously: a run the parser joins across a processing
                // instruction counts twice here.
                endTextRun();

                if (next == '!')
                {
                    if (! startsWith ("<![CDATA["))
                        return refuse (Problem::declaration);
                    countNode();
                    if (! copyPast ("]]>", i + 9))
                        return refuse (Problem::neverClosed);
                    continue;
                }

                if (next == '/')
                {
                    if (--depth < 0)
                        return refuse (Problem::endTagWithoutElement);
                    if (! copyPast (">", i + 2))
                        return refuse (Problem::neverClosed);
                    continue;
                }

                if (! startsName (i + 1))
                    return refuse (Problem::misplacedLessThan);
                if (++depth > limits.maxDepth)
                    return refuse (Problem::tooDeep);
                countNode();

                const auto end = tagEnd (i + 1);
                if (end == npos)
                    return false;   // tagEnd says why
                countNames (i + 1, end);

                if (chars[end - 1] == '/')
                    --depth;

                copyTo (end + 1);
            }

            return depth == 0 || refuse (Problem::elementWithoutEndTag);
        }

        static bool isBlank (char c) noexcept
        {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n';
        }

        // Notes the fault of form that ends the walk.
        bool refuse (Problem why) noexcept
        {
            problem = why;
            return false;
        }

        bool counting() const noexcept { return passed == Verdict::accepted; }

        // Records the first bound passed; from then on nothing is counted.
        void pass (Verdict bound) noexcept
        {
            passed = bound;
            out.clear();
        }

        void countNode() noexcept
        {
            if (counting() && ++nodes > limits.maxNodes)
                pass (Verdict::tooManyNodes);
        }

        void endTextRun() noexcept
        {
            if (std::exchange (textPending, false))
                countNode();
        }

        void countReference() noexcept
        {
            if (counting() && ++references > limits.maxReferences)
                pass (Verdict::tooManyReferences);
        }

        bool startsWith (std::string_view prefix) const noexcept
        {
            return text.compare (i, prefix.size(), prefix) == 0;
        }

        void copyTo (std::size_t end)
        {
            if (counting())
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
            if (at >= size)
                return false;

            const auto c = static_cast<unsigned char> (chars[at]);
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        }

        // Counts the names of the tag between from and end (its ">"): the
        // tag's own, then every name outside quotes, each an attribute's
        // (an unquoted value counts too: the parser stops at it anyway).
        void countNames (std::size_t from, std::size_t end)
        {
            int attributesHere = -1;   // the tag's own name comes first
            char quote = 0;

            for (auto k = from; k < end && counting();)
            {
                const auto c = static_cast<unsigned char> (chars[k]);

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
                while (nameEnd < end && isNameChar (static_cast<unsigned char> (chars[nameEnd])))
                    ++nameEnd;

                names.insert (text.substr (k, nameEnd - k));
                if ((int) names.size() > limits.maxNames)
                    pass (Verdict::tooManyNames);
                else if (++attributesHere > limits.maxAttributesPerElement
                         || (attributesHere > 0 && ++attributes > limits.maxAttributes))
                    pass (Verdict::tooManyAttributes);

                k = nameEnd;
            }
        }

        // The position of the ">" that ends the tag opened before from, or
        // npos (the fault noted) when it is unclosed or holds a "<" or a bad
        // reference.
        std::size_t tagEnd (std::size_t from) noexcept
        {
            char quote = 0;

            for (auto k = from; k < size;)
            {
                const auto c = chars[k];

                if (c == '<')
                    return refuse (quote != 0 ? Problem::quoteNeverClosed : Problem::misplacedLessThan), npos;

                if (c == '&')
                {
                    const auto length = referenceLength (k);
                    if (length == 0)
                        return refuse (Problem::badReference), npos;
                    countReference();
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
            auto k = at + 1;
            if (k >= size)
                return 0;

            if (chars[k] != '#')
            {
                for (const std::string_view name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
                    if (equalsIgnoringCase (text.substr (k, name.size()), name))
                        return name.size() + 1;
                return 0;
            }

            ++k;
            const bool hex = k < size && (chars[k] == 'x' || chars[k] == 'X');
            if (hex)
                ++k;

            const int maxDigits = hex ? 6 : 7;
            std::uint32_t value = 0;
            int digits = 0;

            for (; k < size && chars[k] != ';'; ++k)
            {
                const auto digit = digitValue (chars[k], hex);
                if (digit < 0 || ++digits > maxDigits)
                    return 0;
                value = value * (hex ? 16u : 10u) + (std::uint32_t) digit;
            }

            if (k >= size || digits == 0 || value == 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
                return 0;

            return k + 1 - at;
        }

        // The text, and its characters walked directly: the walk looks at every
        // one, and must stay quick in a build without optimisation too.
        std::string_view text;
        const char* chars;
        std::size_t size;
        const Limits& limits;
        std::string& out;
        std::size_t i = 0;
        std::unordered_set<std::string_view> names;
        int attributes = 0;
        int nodes = 0;
        int references = 0;
        bool textPending = false;   // a run of text with more than blanks, not yet ended by markup
        Verdict passed = Verdict::accepted;   // the first count bound passed, if any
    };
} // namespace

bool isCountBound (Verdict verdict) noexcept
{
    return verdict != Verdict::accepted && verdict != Verdict::malformed;
}

Verdict check (const char* data, std::size_t size, const Limits& limits, std::string& out, Counts* counts,
               Problem* problem)
{
    out.clear();
    if (problem != nullptr)
        *problem = size == 0 ? Problem::empty : Problem::none;

    if (size == 0)
        return Verdict::malformed;

    out.reserve (size);
    Scanner scanner ({ data, size }, limits, out);
    const auto verdict = scanner.run();

    if (verdict == Verdict::accepted && counts != nullptr)
        *counts = scanner.counts();

    if (problem != nullptr)
    {
        switch (verdict)
        {
            case Verdict::accepted:          break;
            case Verdict::malformed:         *problem = scanner.problem; break;
            case Verdict::tooManyAttributes: *problem = Problem::tooManyAttributes; break;
            case Verdict::tooManyNames:      *problem = Problem::tooManyNames; break;
            case Verdict::tooManyNodes:      *problem = Problem::tooManyNodes; break;
            case Verdict::tooManyReferences: *problem = Problem::tooManyReferences; break;
        }
    }
    return verdict;
}

bool prepare (const char* data, std::size_t size, const Limits& limits, std::string& out, Counts* counts, Problem* problem)
{
    return check (data, size, limits, out, counts, problem) == Verdict::accepted;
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
