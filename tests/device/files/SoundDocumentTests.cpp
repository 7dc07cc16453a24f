#include "device/files/SoundDocument.h"
#include "rigs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
    std::string nestedElements (int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    }
}

// Numbers follow the framework's integer rule, wrapping in 32 bits, so the
// low 8 bits of any written number are those of its true value.
TEST (SoundDocument, NumbersFollowTheIntegerRuleAndKeepTheirLowByte)
{
    struct Case { const char* text; int number; int byte; };
    const Case cases[] {
        { "12", 12, 12 }, { "  \t\n7", 7, 7 }, { "-3", -3, 253 }, { "+4", 0, 0 }, { "abc", 0, 0 },
        { "12abc", 12, 12 }, { "", 0, 0 }, { "300", 300, 44 }, { "4294967340", 44, 44 },
        { "-", 0, 0 }, { "99999999999999999999999999999999", -1, 255 }, { "1 2", 1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto number = SoundDocument::parseNumber (c.text);
        if (c.number != -1)
        {
            EXPECT_EQ (number, c.number);
        }
        EXPECT_EQ (SoundDocument::lowByte (number), c.byte);
    }

    // All the text inside an element counts; a missing element or attribute reads 0.
    const auto root = SoundDocument::parse ("<Sound FirmwareVersion=' 4x'><V> 1<b>2</b>3 </V></Sound>");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (SoundDocument::readNumber (SoundDocument::findChild (root.get(), "v")), 123);
    EXPECT_EQ (SoundDocument::readNumber (nullptr), 0);
    EXPECT_EQ (SoundDocument::readFirmwareVersion (*root), 4);
    EXPECT_EQ (SoundDocument::readAttribute (root.get(), "firmwareversion"), 0);   // attributes by exact name
}

TEST (SoundDocument, TagsAreFoundWithoutRegardToCase)
{
    const auto root = SoundDocument::parse ("<anything><INFO><nAmE>Lead</nAmE></INFO></anything>");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (SoundDocument::readName (*root), "Lead");
    EXPECT_TRUE (SoundDocument::hasChildren (SoundDocument::findChild (root.get(), "Info"), { "name" }));
    EXPECT_FALSE (SoundDocument::hasChildren (SoundDocument::findChild (root.get(), "Info"), { "Name", "Creator" }));
    EXPECT_EQ (SoundDocument::findPath (root.get(), { "Info", "Creator" }), nullptr);
}

TEST (SoundDocument, GenresAndDateText)
{
    EXPECT_EQ (SoundDocument::patchGenres().size(), 46);
    EXPECT_EQ (SoundDocument::genreName (0), "NOT SET");
    EXPECT_EQ (SoundDocument::genreName (37), "R&B");
    EXPECT_EQ (SoundDocument::genreName (45), "THRASH");
    EXPECT_EQ (SoundDocument::genreName (46), "");
    EXPECT_EQ (SoundDocument::genreName (-1), "");
    EXPECT_EQ (SoundDocument::lastModifiedText (juce::Time (2022, 4, 10, 9, 16, 38)), "10/05/2022 09:16:38");
}

// A document that names an outside file cannot make the reader include it.
TEST (SoundDocument, OutsideEntitiesAreNeverRead)
{
    TemporaryFolder folder;
    folder.root.getChildFile ("secret.txt").replaceWithText ("SECRET");
    const auto file = folder.root.getChildFile ("entity.tarnw");
    file.replaceWithText ("<?xml version=\"1.0\"?>\n"
                          "<!DOCTYPE Sound [ <!ENTITY leak SYSTEM \"secret.txt\"> ]>\n"
                          "<Sound><Info><Name>&leak;</Name></Info></Sound>\n");

    const auto root = SoundDocument::parseFile (file);
    if (root != nullptr)
    {
        EXPECT_FALSE (SoundDocument::readName (*root).contains ("SECRET"));
    }

    EXPECT_EQ (SoundDocument::parseFile (folder.root.getChildFile ("missing.tarnw")), nullptr);
}

// Names come from the device or the user: whatever they hold, the file
// stays a direct child of its folder, visible and with a name.
TEST (SoundDocument, FileNamesStayInsideTheirFolder)
{
    TemporaryFolder temp;
    const auto folder = temp.root.getChildFile ("Saved Patches/Patches");

    struct Case { juce::String name; juce::String fileName; };
    const Case cases[] {
        { "My: patch?", "My patch.tarnw" },
        { "a/b\\c", "abc.tarnw" },
        { "..", "Patch.tarnw" },
        { "../../etc/passwd", "etcpasswd.tarnw" },
        { "/", "Patch.tarnw" },
        { "", "Patch.tarnw" },
        { "...hidden", "hidden.tarnw" },
        { " . x", "x.tarnw" },
        { "~", "~.tarnw" },
        { "~root", "~root.tarnw" },
        { "\"#@,;:<>*^|?", "Patch.tarnw" },
        { juce::String (juce::CharPointer_UTF8 ("Cr\xc3\xa8me \xe9\x9f\xb3")), juce::String (juce::CharPointer_UTF8 ("Cr\xc3\xa8me \xe9\x9f\xb3.tarnw")) },
        { "Clean 2.0", "Clean 2.0.tarnw" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        const auto file = SoundDocument::fileInFolder (folder, c.name, SoundDocument::ampExtension);
        EXPECT_EQ (file.getParentDirectory(), folder);
        EXPECT_EQ (file.getFileName(), c.fileName);
    }

    // A long name is cut to the framework's 128 characters before the extension.
    const auto longFile = SoundDocument::fileInFolder (folder, juce::String::repeatedString ("x", 300), ".torvan");
    EXPECT_EQ (longFile.getFileName().length(), 128 + 7);
    EXPECT_EQ (longFile.getParentDirectory(), folder);
}

// Inputs on which the framework's parser would loop for ever or read past
// the end of its text: each gives a result at once.
TEST (SoundDocument, HostileTextNeitherHangsNorOverreads)
{
    // Text after a processing instruction inside an element.
    const auto root = SoundDocument::parse ("<Sound><Info><?x y?>Lead<Name>A<?z?>B</Name></Info></Sound>");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (SoundDocument::readName (*root), "AB");
    EXPECT_NE (SoundDocument::parse ("<?xml version=\"1.0\"?><a><![CDATA[<?keep?>]]><!-- <?also?> --></a>"), nullptr);
    EXPECT_EQ (SoundDocument::parse ("<a><?never closed"), nullptr);

    // Bytes that are not UTF-8 text are not a patch file; a byte-order mark is fine.
    const char malformed[] { '<', 'a', '>', '\xff', '\xff', '<', '/', 'a', '>' };
    const char withNul[] { '<', 'a', '>', '\0', '<', '/', 'a', '>' };
    const char cutShort[] { '<', 'a', '>', '\xe9', '\x9f' };
    const char bom[] { '\xef', '\xbb', '\xbf', '<', 'a', '/', '>' };
    EXPECT_EQ (SoundDocument::parseBytes (malformed, sizeof (malformed)), nullptr);
    EXPECT_EQ (SoundDocument::parseBytes (withNul, sizeof (withNul)), nullptr);
    EXPECT_EQ (SoundDocument::parseBytes (cutShort, sizeof (cutShort)), nullptr);
    EXPECT_EQ (SoundDocument::parseBytes (bom, 0), nullptr);
    EXPECT_NE (SoundDocument::parseBytes (bom, sizeof (bom)), nullptr);
}

// The shapes that crashed or froze the program, through the document reader.
TEST (SoundDocument, HostileDocumentsGiveAnAnswerAtOnce)
{
    // 100,000 levels overflow the stack of a recursive parser.
    EXPECT_EQ (SoundDocument::parse (juce::String (nestedElements (100000))), nullptr);
    EXPECT_NE (SoundDocument::parse (juce::String (nestedElements (SoundDocument::maxDepth))), nullptr);
    EXPECT_EQ (SoundDocument::parse (juce::String (nestedElements (SoundDocument::maxDepth + 1))), nullptr);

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

    // Every name pooled by the framework's parser, each in a sorted insert:
    // hundreds of thousands of names took minutes. A document that size is
    // refused at once; one of a real patch's size is read.
    const auto manyNames = [] (int count, const char* prefix, bool asAttributes)
    {
        std::string text = "<Sound>";
        if (asAttributes)
            text = "<Sound";
        for (int i = 0; i < count; ++i)
            text += asAttributes ? " " + (prefix + std::to_string (i)) + "=\"1\""
                                 : "<" + (prefix + std::to_string (i)) + "/>";
        return text + (asAttributes ? "/>" : "</Sound>");
    };
    for (const auto& [count, asAttributes] : { std::pair (200000, true), std::pair (350000, true), std::pair (350000, false) })
    {
        SCOPED_TRACE (std::to_string (count) + (asAttributes ? " attributes" : " elements"));
        const auto text = manyNames (count, "n", asAttributes);
        EXPECT_EQ (SoundDocument::parseBytes (text.data(), text.size()), nullptr);
    }
    const auto real = manyNames (40, "n", false);
    EXPECT_NE (SoundDocument::parseBytes (real.data(), real.size()), nullptr);
}
