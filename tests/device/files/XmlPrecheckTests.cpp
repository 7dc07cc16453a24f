#include "device/files/SoundDocument.h"
#include "device/files/XmlPrecheck.h"

#include <gtest/gtest.h>

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace xmlPrecheckTests
{

namespace
{
    std::string nested (int depth, const std::string& open = "<a>", const std::string& close = "</a>")
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    }

    struct Prepared
    {
        bool accepted;
        std::string text;
    };

    Prepared prepare (const std::string& text, int maxDepth = 8)
    {
        Prepared result;
        result.accepted = XmlPrecheck::prepare (text.data(), text.size(), maxDepth, result.text);
        return result;
    }
}

// What passes goes to the parser unchanged but for its processing
// instructions; comments and CDATA sections keep theirs.
TEST (XmlPrecheck, AcceptedTextLosesOnlyItsProcessingInstructions)
{
    struct Case { const char* what; std::string text; std::string expected; };
    const Case cases[] {
        { "declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<a x=\"1\"/>", "\r\n\r\n<a x=\"1\"/>" },
        { "instruction inside an element", "<a>x<?y z?>w</a>", "<a>xw</a>" },
        { "instruction closed by its own end only", "<a><?p>q?></a>", "<a></a>" },
        { "comment and CDATA keep theirs", "<a><!-- <?p?> --><![CDATA[<?q?><b>]]></a>", "<a><!-- <?p?> --><![CDATA[<?q?><b>]]></a>" },
        { "references", "<a t='&amp;&LT;&#233;&#x1F600;\"'>&quot;&apos;&gt;</a>", "<a t='&amp;&LT;&#233;&#x1F600;\"'>&quot;&apos;&gt;</a>" },
        { "quoted brackets", "<a x=\"/>\" y='>'>t</a>", "<a x=\"/>\" y='>'>t</a>" },
        { "UTF-8 names and text", "<\xc3\xa9l>\xe9\x9f\xb3</\xc3\xa9l>", "<\xc3\xa9l>\xe9\x9f\xb3</\xc3\xa9l>" },
        { "text around the root", " <a/>\n", " <a/>\n" },
        { "comment not closed by its own opening", "<a><!--></a>--></a>", "<a><!--></a>--></a>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto result = prepare (c.text);
        EXPECT_TRUE (result.accepted);
        EXPECT_EQ (result.text, c.expected);
    }
}

// Each refused shape is one the framework's parser would read deeper than
// counted, expand, or never finish.
TEST (XmlPrecheck, RefusesWhatTheParserCouldNotReadSafely)
{
    struct Case { const char* what; std::string text; };
    const Case cases[] {
        { "too deep", nested (9) },
        { "too deep through self-closing look-alikes", nested (9, "<a x=\"/>\">") },
        { "inline DTD", "<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>" },
        { "declaration inside", "<a><!ELEMENT b ANY></a>" },
        { "unknown entity that would swallow an end tag", "<a>&x</a>;<a>&x</a>;<a></a></a></a>" },
        { "bare ampersand", "<a>fish & chips</a>" },
        { "reference to no character", "<a>&#0;</a>" },
        { "reference past the last character", "<a>&#x110000;</a>" },
        { "reference to a surrogate", "<a>&#xD800;</a>" },
        { "reference with too many digits", "<a>&#00000065;</a>" },
        { "reference with a letter", "<a>&#6a;</a>" },
        { "reference without its end", "<a>&#65</a>" },
        { "bracket in an attribute value", "<a x=\"<b>\"/>" },
        { "bracket without a name", "<a>< b/></a>" },
        { "digit for a name", "<a><1/></a>" },
        { "unclosed tag", "<a x=\"1\"" },
        { "unclosed quote", "<a x=\"1>" },
        { "unclosed comment", "<a><!-- </a>" },
        { "unclosed CDATA", "<a><![CDATA[ </a>" },
        { "unclosed element", "<a><b></b>" },
        { "more ends than starts", "<a></a></a>" },
        { "unclosed end tag", "<a></a" },
        { "instruction left open", "<a><?never closed" },
        { "empty", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (prepare (c.text).accepted);
    }

    EXPECT_TRUE (prepare (nested (8)).accepted);
    EXPECT_TRUE (prepare (nested (8, "<a x=\"/>\">")).accepted);
    EXPECT_TRUE (prepare ("<a>" + nested (7, "<b/>", "") + "</a>").accepted);   // siblings are not depth
}

// The shapes that crashed or froze the program, through the document reader.
TEST (XmlPrecheck, HostileDocumentsGiveAnAnswerAtOnce)
{
    // 100,000 levels overflow the stack of a recursive parser.
    EXPECT_EQ (SoundDocument::parse (juce::String (nested (100000))), nullptr);
    EXPECT_NE (SoundDocument::parse (juce::String (nested (SoundDocument::maxDepth))), nullptr);
    EXPECT_EQ (SoundDocument::parse (juce::String (nested (SoundDocument::maxDepth + 1))), nullptr);

    // A self-referencing entity would expand for ever.
    EXPECT_EQ (SoundDocument::parse ("<!DOCTYPE a [<!ENTITY e \"&e;\">]><a>&e;</a>"), nullptr);

    // Half a megabyte of processing instructions and text inside one element:
    // every one is dropped and all the text kept.
    std::string text = "<?xml version=\"1.0\"?><Sound><Info><Name>";
    for (int i = 0; i < 40000; ++i)
        text += "<?p?>ab";
    text += "</Name></Info></Sound>";
    const auto root = SoundDocument::parseBytes (text.data(), text.size());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (SoundDocument::readName (*root).length(), 80000);
}
} // namespace xmlPrecheckTests
