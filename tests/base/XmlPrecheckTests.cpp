#include "base/XmlPrecheck.h"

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

    bool accepts (const std::string& text, const XmlPrecheck::Limits& limits)
    {
        std::string out;
        return XmlPrecheck::prepare (text.data(), text.size(), limits, out);
    }

    Prepared prepare (const std::string& text, int maxDepth = 8)
    {
        Prepared result;
        XmlPrecheck::Limits limits;
        limits.maxDepth = maxDepth;
        result.accepted = XmlPrecheck::prepare (text.data(), text.size(), limits, result.text);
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

// The parser pools every tag and attribute name and walks an element's
// attributes for each one looked up: a document far past what any of ours
// holds is refused before it costs the square of its size.
TEST (XmlPrecheck, BoundsTheAttributesAndNamesTheParserIsGiven)
{
    XmlPrecheck::Limits limits;
    limits.maxAttributesPerElement = 4;
    limits.maxAttributes = 10;
    limits.maxNames = 6;

    struct Case { const char* what; std::string text; bool accepted; };
    const Case cases[] {
        { "four attributes on one element",       "<a b='1' c='2' d='3' e='4'/>",                      true },
        { "five attributes on one element",       "<a b='1' c='2' d='3' e='4' f='5'/>",                false },
        { "ten attributes in all",                "<a b='1' c='2'><a b='1' c='2' d='3' e='4'/><a b='' c='' d='' e=''/></a>", true },
        { "eleven attributes in all",             "<a b='1' c='2'><a b='1' c='2' d='3' e='4'/><a b='' c='' d='' e=''/><a b=''/></a>", false },
        { "six names, each used often",           "<a b='' c=''><d e='' f=''/><d e='' f=''/><a b=''/></a>",  true },
        { "seven names",                          "<a b='' c=''><d e='' f=''/><g/></a>",                false },
        { "tag and attribute share a name",       "<a a='' b=''><b c='' d=''/><e f=''/></a>",           true },
        { "names of many letters count once",     "<\xc3\xa9l\xc3\xa9ment x.y-z:w='1'/>",               true },
        { "a name in a value is no name",         "<a b='c d e f g h i j'/>",                           true },
        { "quoted > does not end the names",      "<a b='>' c='' d='' e=''/>",                          true },
        { "names in an end tag are not counted",  "<a></a>",                                            true },
        { "names in comments are not counted",    "<a><!-- <b c='' d='' e='' f='' g=''/> --></a>",      true },
        { "names in instructions are not counted", "<?xml version='1.0' encoding='UTF-8' standalone='yes' x='' y=''?><a/>", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (accepts (c.text, limits), c.accepted);
    }
}

// The limits a document gets unless its reader says otherwise: every
// document of ours passes far inside them, and the shapes that froze the
// program are refused. How the check's time grows with a document's size
// and shape is measured, not tested: bench/DocumentParseBench.cpp.
TEST (XmlPrecheck, DefaultLimitsRefuseThePileUpsAndKeepRealDocuments)
{
    const XmlPrecheck::Limits limits;
    const auto attributes = [] (int count, bool distinct)
    {
        std::string text = "<Sound";
        for (int i = 0; i < count; ++i)
            text += " a" + (distinct ? std::to_string (i) : std::string()) + "=\"1\"";
        return text + "/>";
    };

    // A backup of 200 slots: three attributes each, under three names.
    std::string backup = "<Backup TIMESTAMP='1 Jan 2024 1:00:00' GENERATION='1' AMPRANGE='X'>";
    for (int i = 0; i < 200; ++i)
        backup += "<PATCH patchNumber='" + std::to_string (i + 1) + "' patchName='n' patchData='0,0'/>";
    backup += "</Backup>";
    EXPECT_TRUE (accepts (backup, limits));

    EXPECT_TRUE (accepts (attributes (limits.maxAttributesPerElement, true), limits));
    EXPECT_FALSE (accepts (attributes (limits.maxAttributesPerElement + 1, false), limits));
    EXPECT_FALSE (accepts (attributes (200000, true), limits));

    std::string distinctTags = "<r>";
    for (int i = 0; i < limits.maxNames; ++i)
        distinctTags += "<t" + std::to_string (i) + "/>";
    EXPECT_FALSE (accepts (distinctTags + "</r>", limits));   // the root's name is one more

    // Few elements, each with many attributes: the total alone refuses.
    std::string manyAttributes = "<r>";
    for (int i = 0; i * 128 <= limits.maxAttributes; ++i)
    {
        manyAttributes += "<t";
        for (int a = 0; a < 128; ++a)
            manyAttributes += " a" + std::to_string (a) + "=''";
        manyAttributes += "/>";
    }
    EXPECT_FALSE (accepts (manyAttributes + "</r>", limits));

    // The smallest elements, texts between them, CDATA sections and
    // references, each just past its limit, and a backup at ten times the
    // slots any device has.
    const auto repeated = [] (const std::string& piece, int count)
    {
        std::string text = "<r>";
        for (int i = 0; i < count; ++i)
            text += piece;
        return text + "</r>";
    };
    EXPECT_FALSE (accepts (repeated ("<e/>", limits.maxNodes), limits));
    EXPECT_TRUE (accepts (repeated ("<e/>", limits.maxNodes - 1), limits));
    EXPECT_FALSE (accepts (repeated ("<e/>a", limits.maxNodes / 2), limits));
    EXPECT_FALSE (accepts (repeated ("<![CDATA[]]>", limits.maxNodes), limits));
    EXPECT_FALSE (accepts (repeated ("&#233;", limits.maxReferences + 1), limits));
    EXPECT_TRUE (accepts (repeated ("&#233;", limits.maxReferences), limits));

    std::string largestBackup = "<Backup TIMESTAMP='1 Jan 2024 1:00:00' GENERATION='1' AMPRANGE='X'>\r\n";
    for (int i = 0; i < 2560; ++i)
        largestBackup += "  <PATCH patchNumber='" + std::to_string (i + 1) + "' patchName='Cr&#232;me &amp; Co' patchData='0,0'/>\r\n";
    EXPECT_TRUE (accepts (largestBackup + "</Backup>", limits));
}

// Each element, text run and CDATA section is an element of the parsed tree,
// and each reference a text of its own: the check counts them as the parser
// makes them, so a document of the smallest pieces is refused before it
// holds the program.
TEST (XmlPrecheck, BoundsTheElementsTextsAndReferencesTheParserIsGiven)
{
    XmlPrecheck::Limits limits;
    limits.maxNodes = 4;
    limits.maxReferences = 3;

    struct Case { const char* what; std::string text; bool accepted; };
    const Case cases[] {
        { "four elements",                          "<a><b/><c/><d/></a>",                               true },
        { "five elements",                          "<a><b/><c/><d/><e/></a>",                           false },
        { "blanks between elements are no text",    "<a>\r\n <b/>\t<c/> \n<d/>\r\n</a>",                  true },
        { "letters between elements are text",      "<a>x<b/>y<c/></a>",                                 false },
        { "text runs count with their element",     "<a><b>x</b><c>y</c></a>",                           false },
        { "three texts and their element",          "<a>x<!-- c -->y<b/>z</a>",                          true },
        { "a comment does not end a text",          "<a>x<!-- c -->y<!-- d -->z<b/></a>",                true },
        { "CDATA sections count, empty ones too",   "<a><![CDATA[]]><![CDATA[x]]><![CDATA[]]><![CDATA[]]></a>", false },
        { "three CDATA sections",                   "<a><![CDATA[]]><![CDATA[x]]><![CDATA[]]></a>",      true },
        { "a reference alone is text",              "<a><b/>&#65;<c/>&amp;<d/></a>",                     false },
        { "three references",                       "<a>&amp;&#233;&#x1F600;</a>",                       true },
        { "four references in text",                "<a>&amp;&#233;&#x1F600;&lt;</a>",                   false },
        { "four references in attributes and text", "<a x='&amp;' y=\"&#233;\">&lt;<b z='&gt;'/></a>",    false },
        { "references in comments are no references", "<a><!-- &amp;&amp;&amp;&amp; --></a>",          true },
        { "text after the root is not read",        "<a/>\r\n",                                           true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (accepts (c.text, limits), c.accepted);
    }
}

} // namespace xmlPrecheckTests
