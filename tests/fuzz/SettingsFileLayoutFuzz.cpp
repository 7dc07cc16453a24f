// libFuzzer target over the settings file's layout scan. On any bytes: the
// values found stand in order inside the text, none overlapping, each at a
// "<VALUE" tag, and each one the layout finds whole passes the outside-XML
// check without fault. With an even first byte, the rest is the tail of one
// value a hand edit spoiled (no "<" in it), set between good values: every
// good value, before and after it, must be found exactly as written.
#include "base/SettingsFileLayout.h"
#include "base/XmlPrecheck.h"

#include <cstdlib>
#include <string>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    void checkLayout (std::string_view text, const SettingsFileLayout::Layout& layout)
    {
        std::size_t previousEnd = 0;
        std::string checked;
        for (const auto& value : layout.values)
        {
            check (previousEnd <= value.begin && value.begin < value.end && value.end <= text.size());
            check (text.substr (value.begin, 6) == "<VALUE");
            check (value.slip != SettingsFileLayout::Slip::fileEnds || value.end == text.size());
            if (value.slip == SettingsFileLayout::Slip::none)
            {
                XmlPrecheck::Problem problem;
                if (! XmlPrecheck::prepare (text.data() + value.begin, value.end - value.begin, {}, checked, nullptr, &problem))
                    check (problem != XmlPrecheck::Problem::none && XmlPrecheck::describe (problem) != nullptr);
            }
            previousEnd = value.end;
        }
    }

    void checkGoodValuesKept (std::string_view spoiledTail)
    {
        const std::string before = "  <VALUE name=\"communityUrl\" val=\"https://example.org/community\"/>\n";
        const std::string after[] {
            "<VALUE name=\"language\" val=\"3\"/>",
            "<VALUE name=\"tree\"><OPEN id=\"/a\"><CLOSED id=\"/a/b\"/></OPEN></VALUE>",
            "<VALUE name=\"releasesUrl\" val=\"https://example.org/releases\"/>",
        };
        std::string tail (spoiledTail);
        for (auto& c : tail)
            if (c == '<')
                c = ' ';

        std::string text = "<?xml version=\"1.0\"?>\n<PROPERTIES>\n" + before + "  <VALUE" + tail + "\n";
        std::vector<std::size_t> places;
        for (const auto& value : after)
        {
            text += "  ";
            places.push_back (text.size());
            text += value + "\n";
        }
        text += "</PROPERTIES>\n";

        const auto layout = SettingsFileLayout::scan (text);
        checkLayout (text, layout);
        check (layout.hasRoot && ! layout.cutShort);
        check (! layout.values.empty() && layout.values.front().begin == text.find (before) + 2
               && layout.values.front().end == text.find (before) + before.size() - 1);
        for (std::size_t k = 0; k < places.size(); ++k)
        {
            bool found = false;
            for (const auto& value : layout.values)
                found = found || (value.begin == places[k] && value.end == places[k] + after[k].size()
                                  && value.slip == SettingsFileLayout::Slip::none);
            check (found);
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string_view text (reinterpret_cast<const char*> (data), size);
    checkLayout (text, SettingsFileLayout::scan (text));
    if (size > 0 && data[0] % 2 == 0)
        checkGoodValuesKept (text.substr (1));
    return 0;
}
