/*
 * Tests BoundedJson, which reads a JSON text under a byte limit, a nesting-depth limit and limits
 * on object keys, and reports a Problem instead of a value when the text breaks one of them. Each
 * test builds its texts with the small helpers below and runs parse or check. Every text that is
 * accepted is also read by juce::JSON::parse, and the two results must serialise the same. The
 * limits are passed as a brace pair, byte limit first and depth second. When a text is both too
 * large and too deep, the size check is the one reported.
 */
#include "base/BoundedJson.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace boundedJsonTests
{

namespace
{
    using Problem = BoundedJson::Problem;

    // Joins times copies of piece through a std::string; a count of zero or less gives an empty
    // string. It builds runs of up to 300000 brackets.
    juce::String repeated (const char* piece, int times)
    {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return juce::String (text);
    }

    // Hands fromUTF8 the raw bytes with their exact length, so overlong or malformed sequences
    // reach parse as the decoder makes them, unfiltered here.
    juce::String bytes (std::initializer_list<unsigned char> raw)
    {
        std::string s (raw.begin(), raw.end());
        return juce::String::fromUTF8 (s.data(), (int) s.size());
    }

    // The release record that ended the update checker: the framework's
    // parser reads the first run of ']' as a single-quoted string, then
    // recurses once per '['.
    juce::String singleQuotedDeepRecord (int n)
    {
        // For n = 2 this gives {"tag_name": "v9", "assets": [ ']]', [[]] ] }. A quote-aware depth
        // count skips ']]' as a string and then sees depth n + 1, the assets array plus n
        // brackets, so n = 300000 against a limit of 32 must be tooDeep.
        return "{\"tag_name\": \"v9\", \"assets\": [ '" + repeated ("]", n) + "', "
             + repeated ("[", n) + repeated ("]", n) + " ] }";
    }
}

// Each text against the limits: what is refused and why; whatever is taken
// parses to exactly what the framework's own parser makes of it.
TEST (BoundedJson, RefusesWhatIsTooLargeTooDeepOrNotJsonAndReadsTheRestAsTheFrameworkDoes)
{
    struct Case { const char* why; juce::String text; int maxDepth; Problem expected; };
    // The depth limit counts each open bracket and is inclusive: four '[' pass a limit of 4 and
    // five fail. Brackets inside either kind of string do not count, and a quote of the other kind
    // does not end a string.
    const Case cases[] {
        { "release record",               R"({"tag_name":"v1.2.0","assets":[{"name":"a","size":12}],"body":"x"})", 32, Problem::none },
        { "array at the top",             "[1, -2.5e-3, true, false, null, \"s\"]",                               32, Problem::none },
        { "text after the value is ignored, as the framework does", "{} trailing words",                          32, Problem::none },
        { "exactly the limit",            repeated ("[", 4) + repeated ("]", 4),                                   4, Problem::none },
        { "one past the limit",           repeated ("[", 5) + repeated ("]", 5),                                   4, Problem::tooDeep },
        { "unclosed and deep",            repeated ("[", 100000),                                                 32, Problem::tooDeep },
        { "brackets in a double-quoted string do not nest", "[\"" + repeated ("[", 100) + "\"]",                  4, Problem::none },
        { "brackets in a single-quoted string do not nest", "['" + repeated ("[", 100) + "']",                    4, Problem::none },
        { "escaped quotes keep the string open", R"(["\"[[[[[[", '\'[[[[[['])",                                   2, Problem::none },
        { "a double quote inside single quotes", "['\"', " + repeated ("[", 10) + repeated ("]", 10) + "]",        4, Problem::tooDeep },
        { "a single quote inside double quotes", "[\"'\", " + repeated ("[", 10) + repeated ("]", 10) + "]",       4, Problem::tooDeep },
        { "unicode escape",               R"(["\u00e9\u20AC"])",                                                  32, Problem::none },
        { "broken unicode escape",        R"(["\u00g9"])",                                                        32, Problem::notJson },
        { "single-quoted key",            "{'a': 1}",                                                             32, Problem::notJson },
        { "trailing comma",               "[1,]",                                                                 32, Problem::notJson },
        { "leading zero",                 "[012]",                                                                32, Problem::notJson },
        { "sign then space",              "[- 1]",                                                                32, Problem::notJson },
        { "a number that overflows the reader", "[1234567890123456789]",                                          32, Problem::notJson },
        { "a huge exponent",              "[1e99999]",                                                            32, Problem::notJson },
        { "minus before a quote",         "[-\"" + repeated ("[", 10) + "]",                                      4, Problem::notJson },
        { "overlong-encoded bracket",     bytes ({ '[', 0xc1, 0x9b, ']' }),                                        32, Problem::notJson },
        { "overlong-encoded quote",       bytes ({ '[', '"', 0xc0, 0xa2, ']' }),                                   32, Problem::notJson },
        { "a lead byte before a quote",   bytes ({ '[', '"', 0xe0, 0xa0, '"', '[', '[', '[', ']', ']', ']', ']' }), 2, Problem::notJson },
        { "well-formed UTF-8",            juce::String (juce::CharPointer_UTF8 ("[\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8\"]")), 32, Problem::none },
        { "empty",                        "",                                                                     32, Problem::notJson },
        { "a string at the top",          "\"x\"",                                                                32, Problem::notJson },
        { "HTML",                         "<html>busy</html>",                                                    32, Problem::notJson },
        { "unterminated string",          "[\"abc",                                                               32, Problem::notJson },
        { "the single-quoted deep record", singleQuotedDeepRecord (300000),                                       32, Problem::tooDeep },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        // A byte limit of 1 << 20 (1048576) is larger than any text here, so only depth and form
        // decide these cases.
        const auto result = BoundedJson::parse (c.text, { 1 << 20, c.maxDepth });
        EXPECT_EQ (result.problem, c.expected) << BoundedJson::describe (result.problem);

        // Both values are serialised on one line, so nested arrays and objects are compared as
        // text.
        if (result.ok())
        {
            juce::var theirs;
            // ASSERT stops the whole test at the first case the framework itself cannot read.
            ASSERT_TRUE (juce::JSON::parse (c.text, theirs).wasOk());
            EXPECT_EQ (juce::JSON::toString (result.value, true), juce::JSON::toString (theirs, true));
        }
        else
        {
            // A refused text leaves no partial value behind.
            EXPECT_TRUE (result.value.isVoid());
        }
    }
}

TEST (BoundedJson, TheSizeLimitComesFirst)
{
    const auto record = singleQuotedDeepRecord (300000);
    // The record is about 3 × 300000 + 40 = 900040 bytes, so it fits 1 MiB but not 1000.
    ASSERT_LT (record.getNumBytesAsUTF8(), (size_t) 1 << 20) << "the record fits the release record's limit";

    // Both overloads, the string one and the pointer-plus-byte-count one, must report tooLarge
    // even though the record is also too deep.
    EXPECT_EQ (BoundedJson::parse (record, { 1000, 32 }).problem, Problem::tooLarge);
    EXPECT_EQ (BoundedJson::parse (record.toRawUTF8(), record.getNumBytesAsUTF8(), { 1000, 32 }).problem, Problem::tooLarge);

    const juce::String small ("{\"a\": [1, 2]}");
    // Called without limits, parse uses defaults that accept this 13-byte text.
    EXPECT_TRUE (BoundedJson::parse (small.toRawUTF8(), small.getNumBytesAsUTF8()).ok());
    // A limit one byte under the text's 13 bytes refuses it.
    EXPECT_EQ (BoundedJson::parse (small, { small.getNumBytesAsUTF8() - 1, 32 }).problem, Problem::tooLarge);
}
// Each key becomes a pooled name, looked up among its object's keys: an
// answer of a megabyte of keys took the square of their number, and objects
// of a thousand keys each, one after another, seconds. Keys past the limits
// are refused; as many as an answer of ours holds are read.
TEST (BoundedJson, BoundsTheKeysTheFrameworksParserIsGiven)
{
    // Builds an array of objects with count keys in all, starting a new object every perObject
    // keys. Keys are k0, k1 … when distinct; otherwise k0 … k(perObject-1) repeat in each object.
    // For count 5, perObject 2 and not distinct it gives
    // [{"k0":1,"k1":1},{"k0":1,"k1":1},{"k0":1}].
    const auto object = [] (int count, bool distinct, int perObject)
    {
        std::string text = "[{";
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
                text += (i % perObject == 0) ? "},{" : ",";
            text += "\"k" + (distinct ? std::to_string (i) : std::to_string (i % perObject)) + "\":1";
        }
        return juce::String (text + "}]");
    };

    // A default Names holds three limits: keys per object, keys in the whole text, and distinct
    // names. Each refused case sits one past one of them.
    const BoundedJson::Names names;
    struct Case { const char* what; juce::String text; Problem problem; };
    // A perObject of 1 << 30 keeps every key in one object.
    const Case cases[] {
        { "as many keys as allowed",        object (names.maxKeysPerObject, true, names.maxKeysPerObject),      Problem::none },
        { "one key too many in an object",  object (names.maxKeysPerObject + 1, true, 1 << 30),                  Problem::tooManyNames },
        { "the same keys in many objects, as many as allowed in all", object (names.maxKeys, false, names.maxKeysPerObject), Problem::none },
        { "objects of the most keys, one key too many in all", object (names.maxKeys + 1, false, names.maxKeysPerObject), Problem::tooManyNames },
        { "small objects, one key too many in all", object (names.maxKeys + 1, false, 20),                        Problem::tooManyNames },
        { "one different key too many",     object (names.maxNames + 1, true, 10),                               Problem::tooManyNames },
        { "a megabyte of different keys",   object (90000, true, 10),                                             Problem::tooManyNames },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // 4 << 20 bytes leaves room for the megabyte of keys, so a key limit, not size, must
        // refuse it.
        const auto read = BoundedJson::parse (c.text, { 4 << 20, 32 });
        EXPECT_EQ (read.problem, c.problem);
        // An array comes back only when the text is accepted.
        EXPECT_EQ (read.value.isArray(), c.problem == Problem::none);
    }

    // Two spellings of one key count as two names, never as one.
    EXPECT_EQ (BoundedJson::check ("{\"a\":1,\"\\u0061\":2}", 32, { 1024, 1 }), Problem::tooManyNames);
    EXPECT_EQ (BoundedJson::describe (Problem::tooManyNames), "too many names");
}
} // namespace boundedJsonTests
