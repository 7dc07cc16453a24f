#include "widgets/model/AlertTextBreaks.h"

#include <algorithm>
#include <vector>

namespace AlertTextBreaks
{
namespace
{
    constexpr juce::juce_wchar noBreakSpace = 0xa0;
    constexpr int longestUnit = 3;

    bool isDigit (juce::juce_wchar c)    { return c >= '0' && c <= '9'; }
    bool isBlank (juce::juce_wchar c)    { return c == ' ' || c == noBreakSpace || c == '\t' || c == '\n' || c == '\r'; }
    bool isNumberPart (juce::juce_wchar c)  { return isDigit (c) || c == '.' || c == ','; }
    // A letter of the Latin scripts the program is written in, whatever the
    // C library's locale says.
    bool isWordLetter (juce::juce_wchar c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0x24f && c != 0xd7 && c != 0xf7);
    }

    // The word that ends just before `end`: back to the previous blank.
    bool isPlainNumberBefore (const std::vector<juce::juce_wchar>& chars, size_t end)
    {
        auto start = end;
        while (start > 0 && ! isBlank (chars[start - 1]))
            --start;
        if (start == end || ! isDigit (chars[start]))
            return false;
        for (auto i = start; i < end; ++i)
            if (! isNumberPart (chars[i]))
                return false;
        return true;
    }

    // A unit: a short word of letters or a per-cent sign, then a blank, a
    // mark or the end.
    bool isUnitAt (const std::vector<juce::juce_wchar>& chars, size_t start)
    {
        size_t length = 0;
        while (start + length < chars.size()
               && (isWordLetter (chars[start + length]) || chars[start + length] == '%'))
            ++length;
        if (length == 0 || length > longestUnit)
            return false;
        const auto after = start + length;
        return after == chars.size() || ! (isWordLetter (chars[after]) || isDigit (chars[after]));
    }
}

juce::String keepNumbersWithTheirWords (const juce::String& text)
{
    std::vector<juce::juce_wchar> chars;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        chars.push_back (p.getAndAdvance());

    for (size_t i = 1; i + 1 < chars.size(); ++i)
    {
        // One blank between two words, not at a line's start.
        if (chars[i] != ' ' || isBlank (chars[i - 1]) || isBlank (chars[i + 1]))
            continue;

        if (isDigit (chars[i + 1]) || (isPlainNumberBefore (chars, i) && isUnitAt (chars, i + 1)))
            chars[i] = noBreakSpace;
    }

    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (chars.data()));
}

juce::String keepLastWordsTogether (const juce::String& text)
{
    std::vector<juce::juce_wchar> chars;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        chars.push_back (p.getAndAdvance());

    const auto isLineEnd = [] (juce::juce_wchar c) { return c == '\n' || c == '\r'; };

    // Each paragraph from its end: past trailing blanks, back over its last
    // word to the blank before it.
    size_t end = chars.size();
    while (end > 0)
    {
        auto start = end;
        while (start > 0 && ! isLineEnd (chars[start - 1]))
            --start;

        auto last = end;
        while (last > start && isBlank (chars[last - 1]))
            --last;

        for (int wordsToHold = 1; wordsToHold > 0 && last > start; --wordsToHold)
        {
            auto wordStart = last;
            while (wordStart > start && ! isBlank (chars[wordStart - 1]))
                --wordStart;

            bool isMarkAlone = true;
            for (auto i = wordStart; i < last; ++i)
                isMarkAlone = isMarkAlone && ! (isWordLetter (chars[i]) || isDigit (chars[i]));

            // The blank before the word, where a word stands before it.
            if (wordStart <= start + 1 || chars[wordStart - 1] != ' ' || isBlank (chars[wordStart - 2]))
                break;

            chars[wordStart - 1] = noBreakSpace;
            last = wordStart - 1;
            if (isMarkAlone)
                ++wordsToHold;
        }

        end = start > 0 ? start - 1 : 0;
    }

    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (chars.data()));
}

juce::String titleOnOneLine (const juce::String& title)
{
    return title.replaceCharacter (' ', noBreakSpace);
}

namespace
{
    // One paragraph (no line feed in it) as wrapAt breaks it.
    juce::String wrapParagraph (const std::vector<juce::juce_wchar>& chars,
                                const std::function<float (const juce::String&)>& widthOf, float room)
    {
        // The runs of plain blanks between two words: where a line may end.
        struct Gap { size_t from, to; };
        std::vector<Gap> gaps;
        for (size_t i = 0; i < chars.size();)
        {
            if (chars[i] != ' ' || i == 0 || isBlank (chars[i - 1]))
            {
                ++i;
                continue;
            }
            auto end = i;
            while (end < chars.size() && chars[end] == ' ')
                ++end;
            // A run of several blanks lines words up: it holds.
            if (end == i + 1 && end < chars.size() && ! isBlank (chars[end]))
                gaps.push_back ({ i, end });
            i = end;
        }

        // The characters from..to as one line: with its gaps holding, or as
        // written (to measure: the box took its width from the text with
        // its blanks, and a held blank may be drawn a little wider).
        const auto piece = [&] (size_t from, size_t to, bool holding)
        {
            std::vector<juce::juce_wchar> part (chars.begin() + (std::ptrdiff_t) from, chars.begin() + (std::ptrdiff_t) to);
            if (holding)
                for (const auto& gap : gaps)
                    for (auto k = std::max (gap.from, from); k < std::min (gap.to, to); ++k)
                        part[k - from] = noBreakSpace;
            part.push_back (0);
            return juce::String (juce::CharPointer_UTF32 (part.data()));
        };
        const auto line = [&] (size_t from, size_t to)  { return piece (from, to, true); };

        juce::StringArray lines;
        size_t start = 0, g = 0;
        bool fits = false;    // the line may end at gaps[lastFit]
        size_t lastFit = 0;
        while (true)
        {
            const auto end = g < gaps.size() ? gaps[g].from : chars.size();
            if (widthOf (piece (start, end, false)) <= room)
            {
                if (g == gaps.size())
                    break;
                fits = true;
                lastFit = g++;
                continue;
            }
            if (fits)
            {
                lines.add (line (start, gaps[lastFit].from));
                start = gaps[lastFit].to;
                fits = false;
                continue;
            }
            // A word wider than the room: alone on its line.
            if (g == gaps.size())
                break;
            lines.add (line (start, end));
            start = gaps[g++].to;
        }
        lines.add (line (start, chars.size()));
        return lines.joinIntoString ("\n");
    }
}

juce::String wrapAt (const juce::String& text, const std::function<float (const juce::String&)>& widthOf, float room)
{
    juce::StringArray paragraphs;
    std::vector<juce::juce_wchar> chars;
    for (auto p = text.getCharPointer();;)
    {
        const auto c = p.getAndAdvance();
        if (c == 0 || c == '\n')
        {
            paragraphs.add (wrapParagraph (chars, widthOf, room));
            chars.clear();
            if (c == 0)
                break;
            continue;
        }
        chars.push_back (c);
    }
    return paragraphs.joinIntoString ("\n");
}
}
