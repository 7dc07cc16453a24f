#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where each value of a settings file stands in its bytes, found before any
// value is judged or parsed, so that a slip in one value (a forgotten "/" or
// quote, an element left open inside it) costs that value alone.
//
// A value ends at its own end: the "/>" of its tag, else its "</VALUE>".
// A "<VALUE" or "</PROPERTIES" met before that ends it as left open: the
// program never writes a VALUE or PROPERTIES element inside a value
// (UserSettings writes such a value as text), so one there can only be the
// next value, or the file's end, after a slip. A "<" never stands inside a
// tag, so a quote left open ends there too. Between values, comments,
// processing instructions and CDATA sections are passed over (a value
// commented out is no value) and other elements are skipped.
//
// One pass over the bytes, no recursion, no allocation beyond the list; any
// thread. Only the layout is found: each value is judged on its own after.
namespace SettingsFileLayout
{
    // What the layout alone shows is wrong with a value.
    enum class Slip
    {
        none,           // complete as far as the layout goes: judge it
        leftOpen,       // its tag ends with ">", and no </VALUE> follows before the next value
        tagOpen,        // its tag has no ">" before the next value
        quoteOpen,      // a quote in its tag is not closed before the next value
        fileEnds        // the file ends inside it
    };

    struct Value
    {
        std::size_t begin = 0, end = 0;   // [begin, end) in the bytes
        Slip slip = Slip::none;
    };

    struct Layout
    {
        bool hasRoot = false;
        bool declaresType = false;   // a DOCTYPE before the root, passed over
        bool cutShort = false;       // the file ends before </PROPERTIES>
        std::vector<Value> values;   // in the file's order, none overlapping
    };

    Layout scan (std::string_view bytes);
} // namespace SettingsFileLayout
