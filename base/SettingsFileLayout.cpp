#include "base/SettingsFileLayout.h"

#include <utility>

namespace SettingsFileLayout
{
namespace
{
    constexpr auto npos = std::string_view::npos;

    bool isBlank (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    class Scan
    {
    public:
        explicit Scan (std::string_view bytes) : text (bytes) {}

        Layout run()
        {
            Layout layout;
            if (text.substr (0, 3) == "\xef\xbb\xbf")
                i = 3;

            if (! skipProlog (layout) || ! tagNamed (i, "<PROPERTIES"))
                return layout;

            const auto rootEnd = tagEnd (i, text.size()).first;
            if (rootEnd == npos)
                return layout;

            layout.hasRoot = true;
            i = rootEnd + 1;
            if (text[rootEnd - 1] == '/')
                return layout;

            while ((i = text.find ('<', i)) != npos)
            {
                if (skipMarkup())
                    continue;
                if (tagNamed (i, "</PROPERTIES"))
                    return layout;
                if (tagNamed (i, "<VALUE"))
                {
                    layout.values.push_back (value());
                    i = layout.values.back().end;
                }
                else
                {
                    // Another element, or a stray end tag: not a value.
                    i = nextBoundary (i + 1);
                }
            }

            layout.cutShort = true;
            return layout;
        }

    private:
        // The name at the position, followed by what may end a name.
        bool tagNamed (std::size_t at, std::string_view name) const noexcept
        {
            if (text.substr (at, name.size()) != name)
                return false;
            const auto after = at + name.size();
            return after == text.size() || isBlank (text[after]) || text[after] == '>' || text[after] == '/';
        }

        bool startsWith (std::string_view prefix) const noexcept { return text.substr (i, prefix.size()) == prefix; }

        // Steps past the text to the first terminator found from there.
        void skipPast (std::string_view terminator, std::size_t from)
        {
            const auto stop = text.find (terminator, from);
            i = stop == npos ? text.size() : stop + terminator.size();
        }

        // Steps past a comment, processing instruction or CDATA section at
        // i; false (moving nothing) for anything else.
        bool skipMarkup()
        {
            if (startsWith ("<!--"))        { skipPast ("-->", i + 4); return true; }
            if (startsWith ("<?"))          { skipPast ("?>", i + 2); return true; }
            if (startsWith ("<![CDATA["))   { skipPast ("]]>", i + 9); return true; }
            return false;
        }

        // Blanks, the declaration, comments and a document type (with its
        // inline part in brackets) before the root.
        bool skipProlog (Layout& layout)
        {
            for (;;)
            {
                while (i < text.size() && isBlank (text[i]))
                    ++i;

                if (startsWith ("<!--") || startsWith ("<?"))
                {
                    skipMarkup();
                    continue;
                }

                if (! startsWith ("<!DOCTYPE"))
                    return i < text.size();

                layout.declaresType = true;
                char quote = 0;
                bool inBrackets = false;
                for (i += 9; i < text.size(); ++i)
                {
                    const auto c = text[i];
                    if (quote != 0)                         { if (c == quote) quote = 0; }
                    else if (c == '"' || c == '\'')         quote = c;
                    else if (c == '[')                      inBrackets = true;
                    else if (c == ']')                      inBrackets = false;
                    else if (c == '>' && ! inBrackets)      break;
                }
                if (i >= text.size())
                    return false;
                ++i;
            }
        }

        // The ">" that ends the tag at from, quotes respected, looked for
        // before limit; npos for none, with whether a quote was left open.
        std::pair<std::size_t, bool> tagEnd (std::size_t from, std::size_t limit) const noexcept
        {
            char quote = 0;
            for (auto k = from + 1; k < limit; ++k)
            {
                const auto c = text[k];
                if (quote != 0)                      { if (c == quote) quote = 0; }
                else if (c == '"' || c == '\'')      quote = c;
                else if (c == '>')                   return { k, false };
            }
            return { npos, quote != 0 };
        }

        // The first "<VALUE", "</VALUE" or "</PROPERTIES" from the position,
        // or the end of the text.
        std::size_t nextBoundary (std::size_t from) const noexcept
        {
            for (auto k = text.find ('<', from); k != npos; k = text.find ('<', k + 1))
                if (tagNamed (k, "<VALUE") || tagNamed (k, "</VALUE") || tagNamed (k, "</PROPERTIES"))
                    return k;
            return text.size();
        }

        // The value whose tag starts at i.
        Value value() const
        {
            const auto boundary = nextBoundary (i + 1);
            const bool fileEnds = boundary == text.size();
            const auto [end, quoteOpen] = tagEnd (i, boundary);

            if (end == npos)
                return { i, boundary, fileEnds ? Slip::fileEnds : quoteOpen ? Slip::quoteOpen : Slip::tagOpen };
            if (text[end - 1] == '/')
                return { i, end + 1, Slip::none };
            if (fileEnds)
                return { i, boundary, Slip::fileEnds };
            if (! tagNamed (boundary, "</VALUE"))
                return { i, boundary, Slip::leftOpen };

            // Its end tag, through its ">": one missing leaves the rest of
            // the value to the judge.
            const auto close = text.find_first_of ("<>", boundary + 1);
            if (close == npos)
                return { i, text.size(), Slip::fileEnds };
            return { i, text[close] == '>' ? close + 1 : close, Slip::none };
        }

        std::string_view text;
        std::size_t i = 0;
    };
} // namespace

Layout scan (std::string_view bytes)
{
    return Scan (bytes).run();
}
} // namespace SettingsFileLayout
