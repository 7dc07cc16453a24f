#include "base/UserSettings.h"
#include "base/EndpointSettings.h"
#include "base/UiStrings.h"
#include "platform/SameBytes.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/ScopedSettings.h"
#include "rigs/SettingsFileText.h"
#include "rigs/TemporaryHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    struct UserSettingsTest : public ::testing::Test
    {
        TemporaryHome home;
        juce::File file = home.home().getChildFile ("settings/test.settings");

        void writeFile (const juce::String& values) { writeSettingsFile (file, values); }
    };
}

TEST_F (UserSettingsTest, LivesInTheProgramsFolderOfTheUsersConfigurationFolder)
{
    EXPECT_EQ (UserSettings::defaultFile(), home.home().getChildFile (".config/Pellmarch/Pellmarch.settings"));

    {
        UserSettings settings;
        settings.setValue (SettingsKeys::language, 3);
    }
    ASSERT_TRUE (UserSettings::defaultFile().existsAsFile());

    // The folder may hold the issue-tracker token: only the user may enter it.
    struct stat info {};
    ASSERT_EQ (::stat (UserSettings::defaultFile().getParentDirectory().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
}

TEST_F (UserSettingsTest, ValuesSurviveARestartAsTextInTheXmlForm)
{
    {
        UserSettings settings (file);
        settings.setValue (SettingsKeys::createLogs, true);
        settings.setValue (SettingsKeys::language, 4);
        settings.setValue (SettingsKeys::patchCreator, "Ann \"Riff\" <B>");
        settings.setValue (SettingsKeys::showTapButtons, false);
    }   // deleting saves

    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");
    juce::StringPairArray stored;
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        stored.set (value->getStringAttribute ("name"), value->getStringAttribute ("val"));
    EXPECT_EQ (stored["createLogs"], "1");
    EXPECT_EQ (stored["language"], "4");
    EXPECT_EQ (stored["showTapButtons"], "0");

    UserSettings reopened (file);
    EXPECT_TRUE (static_cast<bool> (reopened.getValue (SettingsKeys::createLogs, false)));
    EXPECT_EQ (static_cast<int> (reopened.getValue (SettingsKeys::language, 1)), 4);
    EXPECT_EQ (reopened.getValue (SettingsKeys::patchCreator, "Pellmarch").toString(), "Ann \"Riff\" <B>");
    EXPECT_FALSE (static_cast<bool> (reopened.getValue (SettingsKeys::showTapButtons, true)));
}

TEST_F (UserSettingsTest, StoredTextReadsAsBoolAndIntLikeTheReadersExpect)
{
    struct Case { const char* stored; bool asBool; int asInt; };
    const Case cases[] {
        { "1", true, 1 },     { "0", false, 0 },     { "2", true, 2 },
        { "yes", true, 0 },   { "TRUE", true, 0 },   { " True ", true, 0 },
        { "no", false, 0 },   { "false", false, 0 }, { "", false, 0 },
        { "3abc", true, 3 },  { "abc3", false, 0 },  { "-1", true, -1 },
    };

    juce::String values;
    for (size_t i = 0; i < std::size (cases); ++i)
        values << "<VALUE name=\"k" << (int) i << "\" val=\"" << cases[i].stored << "\"/>\n";
    writeFile (values);

    UserSettings settings (file);
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].stored);
        const juce::Identifier key ("k" + juce::String ((int) i));
        EXPECT_EQ (static_cast<bool> (settings.getValue (key, true)), cases[i].asBool);
        EXPECT_EQ (static_cast<int> (settings.getValue (key, 7)), cases[i].asInt);
    }
}

TEST_F (UserSettingsTest, AbsentKeysGiveEachReadersOwnDefaultAsText)
{
    UserSettings settings (file);
    EXPECT_EQ (settings.getValue (SettingsKeys::createLogs, false).toString(), "0");
    EXPECT_EQ (settings.getValue (SettingsKeys::createLogs, true).toString(), "1");
    EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), 1);
    EXPECT_EQ (settings.getValue (SettingsKeys::patchCreator, "Pellmarch").toString(), "Pellmarch");
}

TEST_F (UserSettingsTest, MissingOrBrokenFileGivesDefaultsAndIsRewrittenOnTheNextChange)
{
    for (const auto& content : { juce::String(), juce::String ("not xml at all <"), juce::String ("<OTHER/>") })
    {
        SCOPED_TRACE (content);
        file.deleteFile();
        if (content.isNotEmpty())
        {
            file.getParentDirectory().createDirectory();
            file.replaceWithText (content);
        }

        {
            UserSettings settings (file);
            EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), 1);
            settings.setValue (SettingsKeys::language, 2);
        }
        EXPECT_EQ (static_cast<int> (UserSettings (file).getValue (SettingsKeys::language, 1)), 2);
    }
}

namespace UserSettingsTestsDamaged
{
    juce::MemoryBlock bytesOf (const juce::File& f)
    {
        juce::MemoryBlock block;
        f.loadFileAsData (block);
        return block;
    }

    juce::Array<juce::File> damagedCopies (const juce::File& settingsFile)
    {
        return settingsFile.getParentDirectory().findChildFiles (juce::File::findFiles, false,
                                                                 settingsFile.getFileName() + ".damaged-*");
    }
}

// An unreadable file gives the defaults, but the user's values in it (the
// release address, the log switch) are not thrown away: the file is kept
// beside the fresh one, byte for byte, and a second damaged file gets a copy
// of its own.
TEST_F (UserSettingsTest, AnUnreadableFileIsKeptAsideBeforeAFreshOneIsWritten)
{
    using namespace UserSettingsTestsDamaged;
    const juce::String whole = "<?xml version=\"1.0\"?>\n<PROPERTIES>\n  <VALUE name=\"createLogs\" val=\"1\"/>\n"
                               "  <VALUE name=\"releasesUrl\" val=\"https://example.org/releases\"/>\n</PROPERTIES>\n";
    const unsigned char garbage[] { 0x00, 0xff, 0x13, 0x88, 0x7f, 0x01, 0x02, 0xfe, 0x80, 0x00, 0x3c, 0x21 };

    // Deeper than any folder path reaches (the parser recurses once per
    // level), and more names than the settings ever hold (each one pooled
    // by the parser in a sorted insert: minutes for this file).
    std::string deep = "<PROPERTIES><VALUE name=\"tree\">";
    for (int i = 0; i < 200000; ++i)
        deep += "<OPEN>";
    for (int i = 0; i < 200000; ++i)
        deep += "</OPEN>";
    deep += "</VALUE></PROPERTIES>";
    std::string names = "<PROPERTIES><VALUE name=\"createLogs\" val=\"1\"";
    for (int i = 0; i < 200000; ++i)
        names += " n" + std::to_string (i) + "=\"\"";
    names += "/></PROPERTIES>";

    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] {
        { "cut off in its first value", juce::MemoryBlock (whole.toRawUTF8(), (size_t) whole.indexOf ("val=")) },
        { "binary garbage", juce::MemoryBlock (garbage, sizeof (garbage)) },
        { "empty", juce::MemoryBlock() },
        { "nested past any path", juce::MemoryBlock (deep.data(), deep.size()) },
        { "a pile of names", juce::MemoryBlock (names.data(), names.size()) },
    };

    file.getParentDirectory().createDirectory();
    juce::Array<juce::File> copiesBefore;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // (replaceWithData deletes the file for no bytes)
        ASSERT_TRUE (file.deleteFile() && file.create());
        ASSERT_TRUE (file.appendData (c.bytes.getData(), c.bytes.getSize()));

        {
            UserSettings settings (file);
            EXPECT_FALSE (static_cast<bool> (settings.getValue (SettingsKeys::createLogs, false)));

            // Aside before anything is written: nothing is left at the file's place.
            const auto copy = settings.getDamagedFileCopy();
            ASSERT_TRUE (copy.existsAsFile());
            EXPECT_EQ (copy.getParentDirectory(), file.getParentDirectory());
            EXPECT_TRUE (copy.getFileName().startsWith ("test.settings.damaged-")) << copy.getFileName();
            EXPECT_FALSE (file.exists());
            EXPECT_TRUE (settings.getDamagedFileReport().contains (copy.getFullPathName()));

            settings.setValue (SettingsKeys::language, 2);
        }   // deleting saves a fresh file

        EXPECT_EQ (static_cast<int> (UserSettings (file).getValue (SettingsKeys::language, 1)), 2);

        // Every earlier copy is still there, unchanged, beside this one.
        const auto copies = damagedCopies (file);
        ASSERT_EQ (copies.size(), copiesBefore.size() + 1);
        for (const auto& earlier : copiesBefore)
            EXPECT_TRUE (copies.contains (earlier));
        for (const auto& copy : copies)
            if (! copiesBefore.contains (copy))
                EXPECT_TRUE (sameBytes (bytesOf (copy), c.bytes)) << bytesOf (copy).getSize() << " bytes";
        copiesBefore = copies;
    }
}

// A file that was read leaves nothing beside it and reports nothing.
// A folder tree's openness nests one level per open folder; a chain as deep
// as a path can reach is the user's settings, read and kept.
TEST_F (UserSettingsTest, ATreeOpenAsDeepAsAPathGoesIsRead)
{
    const int levels = UserSettings::maxFileDepth - 2;   // inside PROPERTIES and VALUE
    juce::String tree;
    for (int i = 0; i < levels; ++i)
        tree << "<OPEN id=\"" << i << "\">";
    for (int i = 0; i < levels; ++i)
        tree << "</OPEN>";
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VALUE name=\"createLogs\" val=\"1\"/><VALUE name=\"tree\">"
                                       + tree + "</VALUE></PROPERTIES>"));

    UserSettings settings (file);
    EXPECT_TRUE (static_cast<bool> (settings.getValue (SettingsKeys::createLogs, false)));
    EXPECT_FALSE (settings.getDamagedFileCopy().exists());
    const auto kept = settings.getPropertiesFile().getXmlValue ("tree");
    ASSERT_NE (kept, nullptr);
    int depth = 0;
    for (auto* e = kept.get(); e != nullptr; e = e->getFirstChildElement())
        ++depth;
    EXPECT_EQ (depth, levels);
}

// One value the settings cannot hold costs only itself: the language, the
// window's place and the service addresses around it are kept, the value
// left out is named for the log, the file as it was is kept aside byte for
// byte, and the kept values replace it, so the next start reads it whole.
TEST_F (UserSettingsTest, AValueThatCannotBeReadIsLeftOutAndEveryOtherKept)
{
    using namespace UserSettingsTestsDamaged;
    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const juce::String kept = "<PROPERTIES>\n  <VALUE name=\"language\" val=\"3\"/>\n"
                              "  <VALUE name=\"lastWindowPosition\" val=\"fs 40 50 900 600\"/>\n"
                              "  <VALUE name=\"releasesUrl\" val=\"https://example.org/releases\"/>\n"
                              "  <VALUE name=\"communityUrl\" val=\"https://example.org/community\"/>\n";
    const juce::String tail = "  <VALUE name=\"createLogs\" val=\"1\"/>\n</PROPERTIES>\n";

    const auto wrapped = [] (int levels, const juce::String& open, const juce::String& close)
    {
        juce::MemoryOutputStream text;
        for (int i = 0; i < levels; ++i)
            text << open;
        for (int i = 0; i < levels; ++i)
            text << close;
        return text.toString();
    };
    juce::String names;
    for (int i = 0; i < 1025; ++i)
        names << "<t" << i << "/>";
    // Four values of a thousand names of their own each, then a fifth.
    juce::String manyNames;
    for (int v = 0; v < 5; ++v)
    {
        manyNames << "  <VALUE name=\"names" << v << "\"><r>";
        for (int i = 0; i < 998; ++i)
            manyNames << "<n" << v << "_" << i << "/>";
        manyNames << "</r></VALUE>\n";
    }
    juce::MemoryOutputStream many;
    for (int i = 0; i < UserSettings::maxValues; ++i)
        many << "  <VALUE name=\"other" << i << "\" val=\"" << i << "\"/>\n";

    struct Case
    {
        const char* what;
        juce::String text;
        juce::String leftOut;     // in the log's line
        bool tailKept = true;     // createLogs, after the bad value
    };
    const Case cases[] {
        { "nested 2,102 deep", head + kept + "  <VALUE name=\"deep\">" + wrapped (2102, "<OPEN>", "</OPEN>") + "</VALUE>\n" + tail,
          "\"deep\"" },
        { "1,025 tag names", head + kept + "  <VALUE name=\"named\">" + "<r>" + names + "</r></VALUE>\n" + tail, "\"named\"" },
        { "1,025 attribute names", head + kept + "  <VALUE name=\"attributes\"" + names.replace ("<t", " a").replace ("/>", "=''") + "/>\n" + tail,
          "\"attributes\"" },
        { "an inline DTD and its entity", head + "<!DOCTYPE PROPERTIES [<!ENTITY e \"&e;&e;\"> <!ELEMENT x ANY>]>\n" + kept
                                              + "  <VALUE name=\"entity\" val=\"&e;\"/>\n" + tail, "\"entity\"" },
        { "an unknown reference", head + kept + "  <VALUE name=\"reference\" val=\"fish &chips\"/>\n" + tail, "\"reference\"" },
        { "elements past the file's bound", head + kept + "  <VALUE name=\"wide\"><r>" + wrapped (UserSettings::maxFileNodes, "<e/>", "")
                                                + "</r></VALUE>\n" + tail, "\"wide\"" },
        { "references past the file's bound", head + kept + "  <VALUE name=\"accents\" val=\""
                                                  + juce::String::repeatedString ("&#233;", UserSettings::maxFileReferences + 1) + "\"/>\n" + tail,
          "\"accents\"" },
        { "names past the file's bound", head + kept + manyNames + tail, "\"names4\"" },
        { "cut off after its values", (head + kept + tail).upToLastOccurrenceOf ("val=", false, false), "cut short", false },
        { "values past the bound", head + kept + many.toString() + tail, "settings after the first", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto& copy : damagedCopies (file))
            copy.deleteFile();
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (c.text, false, false, nullptr));
        const auto before = bytesOf (file);

        {
            UserSettings settings (file);
            EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), 3);
            EXPECT_EQ (settings.getValue (SettingsKeys::lastWindowPosition, "").toString(), "fs 40 50 900 600");
            EXPECT_EQ (settings.getValue (SettingsKeys::releasesUrl, "").toString(), "https://example.org/releases");
            EXPECT_EQ (settings.getValue (SettingsKeys::communityUrl, "").toString(), "https://example.org/community");
            EXPECT_EQ (static_cast<bool> (settings.getValue (SettingsKeys::createLogs, false)), c.tailKept);

            ASSERT_EQ (settings.getValuesLeftOut().size(), c.text.contains ("DOCTYPE") ? 2 : 1) << settings.getValuesLeftOut().joinIntoString ("\n");
            EXPECT_TRUE (settings.getValuesLeftOut().joinIntoString ("\n").contains (c.leftOut)) << settings.getValuesLeftOut()[0];
            const auto copy = settings.getDamagedFileCopy();
            ASSERT_TRUE (copy.existsAsFile());
            EXPECT_TRUE (sameBytes (bytesOf (copy), before));
            EXPECT_TRUE (file.existsAsFile());   // kept until the kept values replace it
            EXPECT_TRUE (settings.getPropertiesFile().needsToBeSaved());

            ScopedLogCapture log;
            settings.logDamagedFile();
            const auto logged = log.getLines().joinIntoString ("\n");
            EXPECT_TRUE (logged.contains (c.leftOut));
            EXPECT_TRUE (logged.contains (copy.getFullPathName()));
        }

        UserSettings again (file);
        EXPECT_TRUE (again.getValuesLeftOut().isEmpty()) << again.getValuesLeftOut()[0];
        EXPECT_TRUE (again.getDamagedFileReport().isEmpty());
        EXPECT_EQ (static_cast<int> (again.getValue (SettingsKeys::language, 1)), 3);
        EXPECT_EQ (again.getValue (SettingsKeys::releasesUrl, "").toString(), "https://example.org/releases");
    }
}

// A slip made editing the file by hand costs the value it is in, wherever
// that value stands: every value after it is read (the language, an address,
// a tree state), the bad one is named in the log with what is wrong with it,
// the file as it was is kept aside byte for byte, and what is written back
// holds exactly the values kept, nothing of the bad one.
TEST_F (UserSettingsTest, ASlipInAHandEditedValueCostsThatValueAlone)
{
    using namespace UserSettingsTestsDamaged;
    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                              "  <VALUE name=\"lastWindowPosition\" val=\"fs 40 50 900 600\"/>\n";
    const juce::String after = "  <VALUE name=\"language\" val=\"3\"/>\n"
                               "  <VALUE name=\"releasesUrl\" val=\"https://example.org/releases\"/>\n"
                               "  <VALUE name=\"localPatchesState\"><OPEN id=\"/a\"><CLOSED id=\"/a/b\"/></OPEN></VALUE>\n"
                               "  <VALUE name=\"createLogs\" val=\"1\"/>\n";
    const juce::String end = "</PROPERTIES>\n";
    const juce::String good = "  <VALUE name=\"communityUrl\" val=\"https://example.org/community\"/>\n";

    struct Case
    {
        const char* what;
        juce::String bad;         // in good's place
        const char* why;          // in the log's line
        bool last = false;        // the bad value after the others
    };
    const Case cases[] {
        { "its \"/\" forgotten", juce::String (good).replace ("\"/>", "\">"), "is never closed" },
        { "its closing quote forgotten", juce::String (good).replace ("\"/>", "/>"), "quote in its tag is never closed" },
        { "its opening quote forgotten", juce::String (good).replace ("val=\"", "val="), "quote in its tag is never closed" },
        { "its name's quote forgotten", juce::String (good).replace ("communityUrl\"", "communityUrl"), "quote in its tag is never closed" },
        { "its \">\" forgotten", juce::String (good).replace ("\"/>", "\"/"), "its tag is never closed" },
        { "an inner end tag missing", "  <VALUE name=\"communityUrl\"><OPEN id=\"/a\"><OPEN id=\"/b\"></OPEN></VALUE>\n",
          "an element without its end tag" },
        { "its own end tag missing", "  <VALUE name=\"communityUrl\"><OPEN id=\"/a\"/>\n", "is never closed" },
        { "an inner <!ELEMENT", "  <VALUE name=\"communityUrl\"><!ELEMENT x ANY><OPEN id=\"/a\"/></VALUE>\n", "a declaration" },
        { "a bare &", juce::String (good).replace ("example.org/community", "fish & chips"), "\"&\" that starts no reference" },
        { "an inner comment left open", "  <VALUE name=\"communityUrl\"><OPEN id=\"/a\"><!-- old </OPEN></VALUE>\n", "never closed" },
        { "the last value's \"/\" forgotten", juce::String (good).replace ("\"/>", "\">"), "is never closed", true },
        { "the last value's quote forgotten", juce::String (good).replace ("\"/>", "/>"), "quote in its tag is never closed", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        for (const auto& copy : damagedCopies (file))
            copy.deleteFile();
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (c.last ? head + after + c.bad + end : head + c.bad + after + end, false, false, nullptr));
        const auto before = bytesOf (file);

        {
            ScopedLogCapture log;
            UserSettings settings (file);
            EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), 3);
            EXPECT_EQ (settings.getValue (SettingsKeys::releasesUrl, "").toString(), "https://example.org/releases");
            EXPECT_EQ (settings.getValue (SettingsKeys::lastWindowPosition, "").toString(), "fs 40 50 900 600");
            EXPECT_EQ (settings.getValue (SettingsKeys::localPatchesState, "").toString(),
                       "<OPEN id=\"/a\"><CLOSED id=\"/a/b\"/></OPEN>");
            EXPECT_TRUE (static_cast<bool> (settings.getValue (SettingsKeys::createLogs, false)));
            EXPECT_EQ (settings.getValue (SettingsKeys::communityUrl, "none").toString(), "none");

            settings.logDamagedFile();
            const auto lines = log.messagesOf ("Settings");
            ASSERT_EQ (lines.size(), 2) << lines.joinIntoString ("\n");
            EXPECT_TRUE (lines[0].startsWith ("The setting \"communityUrl\" was left out: ")) << lines[0];
            EXPECT_TRUE (lines[0].contains (c.why)) << lines[0];
            EXPECT_FALSE (lines.joinIntoString ("\n").contains ("cut short")) << lines.joinIntoString ("\n");
            EXPECT_TRUE (lines[1].contains (settings.getDamagedFileCopy().getFullPathName())) << lines[1];
            EXPECT_TRUE (sameBytes (bytesOf (settings.getDamagedFileCopy()), before));
        }   // deleting saves the kept values

        // Exactly the kept values, each as it was.
        auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        std::map<juce::String, juce::String> stored;
        for (auto* value : xml->getChildIterator())
        {
            ASSERT_EQ (value->getTagName(), "VALUE");
            auto* inner = value->getFirstChildElement();
            stored[value->getStringAttribute ("name")] = inner != nullptr ? inner->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                                                          : value->getStringAttribute ("val");
            EXPECT_LE (value->getNumChildElements(), 1);
        }
        const std::map<juce::String, juce::String> expected {
            { "lastWindowPosition", "fs 40 50 900 600" }, { "language", "3" }, { "releasesUrl", "https://example.org/releases" },
            { "localPatchesState", "<OPEN id=\"/a\"><CLOSED id=\"/a/b\"/></OPEN>" }, { "createLogs", "1" },
        };
        EXPECT_EQ (stored, expected);

        UserSettings again (file);
        EXPECT_TRUE (again.getValuesLeftOut().isEmpty()) << again.getValuesLeftOut()[0];
    }
}

// A value the program keeps nested deep is written as its text, not indented
// (which grows with the square of its depth): the file stays the size of
// its values through every save, and reads back the same value.
TEST_F (UserSettingsTest, ADeepValueIsWrittenAtItsOwnSizeAndReadBackTheSame)
{
    juce::String deep, shallow;
    for (int i = 0; i < 2052; ++i)
        deep << "<OPEN id=\"" << i << "\">";
    for (int i = 0; i < 2052; ++i)
        deep << "</OPEN>";
    for (int i = 0; i < UserSettings::maxIndentedDepth; ++i)
        shallow << "<OPEN id=\"" << i << "\">";
    for (int i = 0; i < UserSettings::maxIndentedDepth; ++i)
        shallow << "</OPEN>";
    writeFile ("<VALUE name=\"deep\">" + deep + "</VALUE>\n<VALUE name=\"shallow\">" + shallow + "</VALUE>\n");
    const auto written = file.getSize();

    juce::String deepText, shallowText;
    for (int save = 0; save < 3; ++save)
    {
        SCOPED_TRACE (save);
        UserSettings settings (file);
        ASSERT_TRUE (settings.getValuesLeftOut().isEmpty());
        if (save == 0)
        {
            deepText = settings.getValue ("deep", "").toString();
            shallowText = settings.getValue ("shallow", "").toString();
        }
        EXPECT_EQ (settings.getValue ("deep", "").toString(), deepText);
        EXPECT_EQ (settings.getValue ("shallow", "").toString(), shallowText);
        settings.setValue (SettingsKeys::language, save + 2);
        ASSERT_TRUE (settings.saveIfNeeded());
        EXPECT_LT (file.getSize(), written * 2);
    }

    // The shallow value keeps the framework's form: an element in its VALUE.
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "shallow")
            EXPECT_NE (value->getChildByName ("OPEN"), nullptr);
}

// A value held as text may spell a document of its own; a save looks at
// each text to keep a tree's state as an element. Such a text is judged by
// the same bounds as the file before any parser sees it: one that expands
// itself without end, nests past any tree or stops the parser's loop is
// written back as the text it is, and read back the same.
TEST_F (UserSettingsTest, AValuesTextIsJudgedBeforeASaveParsesIt)
{
    const auto escaped = [] (const juce::String& text)
    {
        juce::MemoryOutputStream out;
        for (const auto c : text.toStdString())
            switch (c)
            {
                case '&':  out << "&amp;"; break;
                case '<':  out << "&lt;"; break;
                case '>':  out << "&gt;"; break;
                case '"':  out << "&quot;"; break;
                default:   out.writeByte (c); break;
            }
        return out.toString();
    };
    struct Case
    {
        const char* what;
        juce::String text;
    };
    const Case cases[] {
        { "an entity that names itself", "<!DOCTYPE a [<!ENTITY e \"&e;x\">]><a>&e;</a>" },
        { "32,000 levels never closed", juce::String::repeatedString ("<a>", 32000) },
        { "a processing instruction inside an element", "<a>x<?p?>y</a>" },
        // Written as an element, it would read back as the next value.
        { "a text that spells a value", "<VALUE name=\"language\" val=\"4\"/>" },
        { "a text that holds a value", "<a><VALUE name=\"language\" val=\"4\"/></a>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.deleteFile();
        writeFile ("<VALUE name=\"text\" val=\"" + escaped (c.text) + "\"/>\n<VALUE name=\"language\" val=\"3\"/>\n");

        {
            UserSettings settings (file);
            ASSERT_TRUE (settings.getValuesLeftOut().isEmpty());
            ASSERT_EQ (settings.getValue ("text", "").toString(), c.text);
            settings.setValue (SettingsKeys::language, 2);
            ASSERT_TRUE (settings.saveIfNeeded());
        }

        UserSettings again (file);
        EXPECT_TRUE (again.getValuesLeftOut().isEmpty());
        EXPECT_EQ (again.getValue ("text", "").toString(), c.text);
        EXPECT_EQ ((int) again.getValue (SettingsKeys::language, 1), 2);
    }
}

TEST_F (UserSettingsTest, AReadableFileIsNotCopied)
{
    using namespace UserSettingsTestsDamaged;
    writeFile ("<VALUE name=\"language\" val=\"3\"/>\n");
    UserSettings settings (file);
    EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), 3);
    EXPECT_TRUE (settings.getDamagedFileReport().isEmpty());
    EXPECT_FALSE (settings.getDamagedFileCopy().exists());
    EXPECT_TRUE (damagedCopies (file).isEmpty());
}

// When the folder takes no new name (its owner made it read-only, which
// holds for the superuser too), the unreadable file stays as it is and this
// run saves nothing over it.
TEST_F (UserSettingsTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten)
{
    using namespace UserSettingsTestsDamaged;

    const juce::String damaged ("<PROPERTIES><VALUE name=\"language\" va");
    file.getParentDirectory().createDirectory();
    file.replaceWithText (damaged);
    const auto folder = file.getParentDirectory().getFullPathName().toStdString();
    ASSERT_EQ (::chmod (folder.c_str(), 0500), 0);

    {
        UserSettings settings (file);
        EXPECT_TRUE (settings.getDamagedFileReport().contains ("nothing is saved"));
        settings.setValue (SettingsKeys::language, 2);
        EXPECT_FALSE (settings.saveIfNeeded());
    }

    ::chmod (folder.c_str(), 0700);
    EXPECT_EQ (file.loadFileAsString(), damaged);
    EXPECT_TRUE (damagedCopies (file).isEmpty());
}

// The user may lock the settings: a folder or file they made read-only
// stays as it is, its values read, and a save that cannot be made is logged
// once and leaves the file as it was. The owner's bits decide even for the
// superuser (as the tests run), who could write anyway. Group and others lose
// any access to the folder; the owner never gains any.
TEST_F (UserSettingsTest, AFolderOrFileTheUserLockedIsLeftAsItIs)
{
    using namespace UserSettingsTestsDamaged;
    const auto folder = UserSettings::defaultFile().getParentDirectory();
    const auto settingsFile = UserSettings::defaultFile();
    const auto modeOf = [] (const juce::File& f)
    {
        struct stat info {};
        return ::stat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
    };
    const auto setMode = [] (const juce::File& f, int mode) { return ::chmod (f.getFullPathName().toRawUTF8(), (mode_t) mode) == 0; };

    struct Case
    {
        const char* what;
        int folderMode, fileMode, folderAfter;
        const char* refusal;      // why no save is made; none when it is
        bool damaged = false;     // the file holds a slip
    };
    const Case cases[] {
        { "folder r-x------, file r--r--r--", 0500, 0444, 0500, "the file " },
        { "file r--r--r--", 0700, 0444, 0700, "the file " },
        { "folder r-x------", 0500, 0600, 0500, "the folder " },
        { "folder r-x---r-x", 0505, 0644, 0500, "the folder " },
        { "folder rwxrwxr-x", 0775, 0644, 0700, nullptr },
        { "folder rwx--x--x, file r--r--r--", 0711, 0444, 0700, "the file " },
        { "file r--r--r-- with a slip", 0700, 0444, 0700, "the file ", true },
        { "folder r-x------ with a slip", 0500, 0600, 0500, "the folder ", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setMode (folder, 0700);
        folder.deleteRecursively();
        writeSettingsFile (settingsFile, juce::String (c.damaged ? "<VALUE name=\"communityUrl\" val=\"https://example.org\">\n" : "")
                                             + "<VALUE name=\"language\" val=\"3\"/>\n");
        const auto before = bytesOf (settingsFile);
        ASSERT_TRUE (setMode (settingsFile, c.fileMode) && setMode (folder, c.folderMode));

        {
            ScopedLogCapture log;
            UserSettings settings;
            settings.logDamagedFile();
            EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), 3);
            for (int language = 4; language >= 2; --language)
            {
                settings.setValue (SettingsKeys::language, language);
                EXPECT_EQ (settings.saveIfNeeded(), c.refusal == nullptr);
            }

            const auto lines = log.messagesOf ("Settings").joinIntoString ("\n");
            if (c.damaged)
            {
                // Said once, as the file is read: it stays, and nothing is saved.
                EXPECT_TRUE (lines.contains ("it stays as it is")) << lines;
                EXPECT_TRUE (lines.contains ("nothing is saved")) << lines;
                EXPECT_FALSE (lines.contains ("could not be saved")) << lines;
            }
            else if (c.refusal != nullptr)
            {
                EXPECT_EQ (log.messagesOf ("Settings").size(), 1) << lines;
                EXPECT_TRUE (lines.startsWith ("The settings could not be saved (" + juce::String (c.refusal))) << lines;
                EXPECT_TRUE (lines.contains ("read-only")) << lines;
            }
            else
            {
                EXPECT_TRUE (lines.isEmpty()) << lines;
            }
        }

        EXPECT_EQ (modeOf (folder), c.folderAfter);
        EXPECT_EQ (modeOf (settingsFile), c.fileMode);
        if (c.refusal != nullptr)
            EXPECT_TRUE (sameBytes (bytesOf (settingsFile), before));
        else
            EXPECT_TRUE (settingsFile.loadFileAsString().contains ("<VALUE name=\"language\" val=\"2\"/>"));
        // Nothing beside it: no copy, no file left by a save.
        EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1);
        setMode (folder, 0700);
    }
}

// Fifty starts, each with a damaged file: only the newest five copies stay,
// the oldest going first, each byte for byte what was set aside.
TEST_F (UserSettingsTest, AtMostFiveDamagedCopiesAreKeptTheOldestRemovedFirst)
{
    using namespace UserSettingsTestsDamaged;
    file.getParentDirectory().createDirectory();
    const auto damaged = [] (int start) { return "<PROPERTIES><VALUE name=\"start\" val=\"" + juce::String (start); };

    for (int start = 1; start <= 50; ++start)
    {
        SCOPED_TRACE (start);
        ASSERT_TRUE (file.replaceWithText (damaged (start)));
        {
            UserSettings settings (file);
            ASSERT_TRUE (settings.getDamagedFileCopy().existsAsFile());
            settings.setValue (SettingsKeys::language, start % 4 + 1);
        }
        ASSERT_LE (damagedCopies (file).size(), UserSettings::damagedCopiesKept);
    }

    juce::StringArray kept;
    for (const auto& copy : damagedCopies (file))
        kept.add (copy.loadFileAsString());
    kept.sort (true);
    juce::StringArray newest;
    for (int start = 46; start <= 50; ++start)
        newest.add (damaged (start));
    newest.sort (true);
    EXPECT_EQ (kept, newest);
}

// A settings file kept by a dotfile manager is a link into its own folder:
// a save writes the file the link leads to (through a chain of links, with
// a relative or an absolute target), and the link stays the link it was.
// A damaged file at the end of the link is set aside beside it, and the
// fresh file is written there too.
TEST_F (UserSettingsTest, ALinkedFileStaysALinkAndItsTargetTakesTheSave)
{
    const auto dotfiles = home.home().getChildFile ("dotfiles/pellmarch");
    const auto target = dotfiles.getChildFile ("Pellmarch.settings");
    const auto middle = home.home().getChildFile ("links/middle.settings");

    auto linkText = [] (const juce::File& link)
    {
        char buffer[4096];
        const auto length = ::readlink (link.getFullPathName().toRawUTF8(), buffer, sizeof (buffer) - 1);
        return length < 0 ? juce::String() : juce::String::fromUTF8 (buffer, (int) length);
    };
    auto isLink = [] (const juce::File& f)
    {
        struct stat info {};
        return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK (info.st_mode);
    };

    struct Case { const char* what; juce::String linkTo; bool throughMiddle; const char* targetHolds; };
    const Case cases[] {
        { "relative link", "../dotfiles/pellmarch/Pellmarch.settings", false, "<VALUE name=\"language\" val=\"3\"/>\n" },
        { "absolute link", target.getFullPathName(), false, "<VALUE name=\"language\" val=\"3\"/>\n" },
        { "link to a link", "../links/middle.settings", true, "<VALUE name=\"language\" val=\"3\"/>\n" },
        { "link to a damaged file", "../dotfiles/pellmarch/Pellmarch.settings", false, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        dotfiles.deleteRecursively();
        middle.getParentDirectory().deleteRecursively();
        file.deleteFile();
        if (c.targetHolds != nullptr)
            writeSettingsFile (target, c.targetHolds);
        else
            ASSERT_TRUE (dotfiles.createDirectory() && target.replaceWithText ("<PROPERTIES><VALUE na"));

        file.getParentDirectory().createDirectory();
        ASSERT_EQ (::symlink (c.linkTo.toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
        if (c.throughMiddle)
        {
            middle.getParentDirectory().createDirectory();
            ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), middle.getFullPathName().toRawUTF8()), 0);
        }

        {
            UserSettings settings (file);
            EXPECT_EQ (static_cast<int> (settings.getValue (SettingsKeys::language, 1)), c.targetHolds != nullptr ? 3 : 1);
            settings.setValue (SettingsKeys::language, 4);
            EXPECT_TRUE (settings.saveIfNeeded());
            if (c.targetHolds == nullptr)
                EXPECT_EQ (settings.getDamagedFileCopy().getParentDirectory(), dotfiles);
        }

        EXPECT_TRUE (isLink (file));
        EXPECT_EQ (linkText (file), c.linkTo);
        if (c.throughMiddle)
            EXPECT_TRUE (isLink (middle));
        EXPECT_FALSE (isLink (target));
        EXPECT_TRUE (target.loadFileAsString().contains ("<VALUE name=\"language\" val=\"4\"/>")) << target.loadFileAsString();
        EXPECT_EQ (static_cast<int> (UserSettings (file).getValue (SettingsKeys::language, 1)), 4);

        // Nothing of the save is left beside the link or the file.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
        EXPECT_TRUE (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".*").isEmpty());
        EXPECT_TRUE (dotfiles.findChildFiles (juce::File::findFiles, false, ".*").isEmpty());
    }
}

// A save that cannot be written says why in the log, once however often it
// is tried again, and keeps the values for the next try; once the way is
// clear the next save writes them. The tests run as the superuser, who
// writes into any folder: a file standing where the settings' folder should
// be stands in for a folder the user may not write.
TEST_F (UserSettingsTest, AFailedSaveIsLoggedWithItsReasonOnce)
{
    const auto plainFile = home.home().getChildFile ("plain file");
    struct Case { const char* what; juce::File settingsPath; const char* reason; std::function<void()> block, clear; };
    const Case cases[] {
        { "a folder in the file's place", file, "A folder is in the way",
          [this] { file.deleteFile(); file.createDirectory(); }, [this] { file.deleteRecursively(); } },
        { "a file in the folder's place", plainFile.getChildFile ("test.settings"), "Cannot create the folder",
          [plainFile] { plainFile.replaceWithText ("not a folder"); }, [plainFile] { plainFile.deleteFile(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.block();
        ScopedLogCapture log;
        {
            UserSettings settings (c.settingsPath);
            for (int language = 2; language <= 4; ++language)
            {
                settings.setValue (SettingsKeys::language, language);
                EXPECT_FALSE (settings.saveIfNeeded());
                EXPECT_TRUE (settings.getPropertiesFile().needsToBeSaved());
            }
            const auto lines = log.messagesOf ("Settings");
            ASSERT_EQ (lines.size(), 1) << lines.joinIntoString ("\n");
            EXPECT_TRUE (lines[0].contains (c.reason)) << lines[0];
            EXPECT_TRUE (lines[0].contains (c.settingsPath.getParentDirectory().getFullPathName())) << lines[0];

            c.clear();
            EXPECT_TRUE (settings.saveIfNeeded());
            EXPECT_FALSE (settings.getPropertiesFile().needsToBeSaved());
        }
        EXPECT_EQ (log.messagesOf ("Settings").size(), 1);
        EXPECT_EQ (static_cast<int> (UserSettings (c.settingsPath).getValue (SettingsKeys::language, 1)), 4);
        c.clear();
    }
}

// Values the program does not know, thousands of them, one of them XML and
// one given twice, are all written back as they were read.
TEST_F (UserSettingsTest, UnknownValuesAreKeptAndWrittenBack)
{
    juce::MemoryOutputStream elements;
    for (int i = 0; i < 3000; ++i)
        elements << "<VALUE name=\"other.value" << i << "\" val=\"text &amp; " << i << "\"/>\n";
    elements << "<VALUE name=\"twice\" val=\"first\"/>\n<VALUE name=\"twice\" val=\"second\"/>\n"
             << "<VALUE name=\"treeState\"><OPEN id=\"/a\"><CLOSED id=\"/a/b\"/></OPEN></VALUE>\n";
    writeFile (elements.toString());

    {
        UserSettings settings (file);
        EXPECT_EQ (settings.getValue ("other.value2999", "").toString(), "text & 2999");
        EXPECT_EQ (settings.getValue ("twice", "").toString(), "second");
        settings.setValue (SettingsKeys::language, 2);
    }

    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    std::map<juce::String, juce::XmlElement*> stored;
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        stored[value->getStringAttribute ("name")] = value;
    ASSERT_EQ (stored.size(), 3000u + 3u);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ (stored["other.value" + juce::String (i)]->getStringAttribute ("val"), "text & " + juce::String (i));
    EXPECT_EQ (stored["twice"]->getStringAttribute ("val"), "second");
    EXPECT_EQ (stored["language"]->getStringAttribute ("val"), "2");
    ASSERT_NE (stored["treeState"]->getChildByName ("OPEN"), nullptr);
    EXPECT_EQ (stored["treeState"]->getChildByName ("OPEN")->getChildByName ("CLOSED")->getStringAttribute ("id"), "/a/b");
}

TEST_F (UserSettingsTest, OnlyADifferentTextCountsAsAChange)
{
    writeFile ("<VALUE name=\"justUpdated\" val=\"0\"/>\n");
    UserSettings settings (file);
    settings.setValue (SettingsKeys::justUpdated, false);
    EXPECT_FALSE (settings.getPropertiesFile().needsToBeSaved());

    settings.setValue (SettingsKeys::justUpdated, true);
    EXPECT_TRUE (settings.getPropertiesFile().needsToBeSaved());
}

TEST (CurrentSettings, TheRegisteredFileIsReadWhileThereIsOneAndDefaultsServeWithout)
{
    // Without a registered file every reader gets its own default, and a
    // store is dropped rather than reaching a file.
    ASSERT_FALSE (hasCurrentSettings());
    EXPECT_TRUE (currentSettingFlag (SettingsKeys::showTapButtons, true));
    EXPECT_FALSE (currentSettingFlag (SettingsKeys::FWjustUpdated, false));
    EXPECT_EQ (currentSetting (SettingsKeys::patchCreator, "Pellmarch").toString(), "Pellmarch");
    storeCurrentSetting (SettingsKeys::patchCreator, "Bo");

    {
        ScopedSettings current;
        EXPECT_EQ (current.settings.getValue (SettingsKeys::patchCreator, "none").toString(), "none");
        current.settings.setValue (SettingsKeys::showTapButtons, false);
        current.settings.setValue (SettingsKeys::FWjustUpdated, "yes");
        current.settings.setValue (SettingsKeys::patchCreator, "Ann");

        EXPECT_FALSE (currentSettingFlag (SettingsKeys::showTapButtons, true));
        EXPECT_TRUE (currentSettingFlag (SettingsKeys::FWjustUpdated, false));
        EXPECT_TRUE (currentSettingFlag (SettingsKeys::showRandomButtons, true));   // absent: the default
        EXPECT_EQ (currentSetting (SettingsKeys::patchCreator, "Pellmarch").toString(), "Ann");
        storeCurrentSetting (SettingsKeys::patchCreator, "Bo");
        EXPECT_EQ (current.settings.getValue (SettingsKeys::patchCreator, "").toString(), "Bo");
    }
    EXPECT_FALSE (hasCurrentSettings());
}

TEST_F (UserSettingsTest, EndpointsComeFromTheSettingsWithTheBuiltInAddressesAsFallback)
{
    UserSettings settings (file);
    EndpointSettings endpoints (settings);

    EXPECT_EQ (endpoints.communityUrl(), Endpoints::communityUrl);
    EXPECT_EQ (endpoints.issuesUrl(), Endpoints::issuesUrl);
    EXPECT_EQ (endpoints.releasesUrl(), Endpoints::releasesUrl);
    EXPECT_EQ (endpoints.supportEmail(), Endpoints::supportEmail);
    EXPECT_EQ (endpoints.makerWebsite(), Endpoints::makerWebsite);
    EXPECT_EQ (endpoints.issueTrackerToken(), "");   // no built-in token

    settings.setValue (SettingsKeys::communityUrl, "http://127.0.0.1:8123/community");
    settings.setValue (SettingsKeys::issuesUrl, "http://127.0.0.1:8123/issues");
    settings.setValue (SettingsKeys::releasesUrl, "http://127.0.0.1:8123/releases/");
    settings.setValue (SettingsKeys::supportEmail, "help@127.0.0.1");
    settings.setValue (SettingsKeys::issueTrackerToken, "tok_123");
    settings.setValue (SettingsKeys::makerWebsite, "www.maker.test");
    EXPECT_EQ (endpoints.communityUrl(), "http://127.0.0.1:8123/community");
    EXPECT_EQ (endpoints.issuesUrl(), "http://127.0.0.1:8123/issues");
    EXPECT_EQ (endpoints.releasesUrl(), "http://127.0.0.1:8123/releases/");
    EXPECT_EQ (endpoints.supportEmail(), "help@127.0.0.1");
    EXPECT_EQ (endpoints.issueTrackerToken(), "tok_123");
    EXPECT_EQ (endpoints.makerWebsite(), "www.maker.test");

    // A blank override is no override.
    settings.setValue (SettingsKeys::communityUrl, "   ");
    EXPECT_EQ (endpoints.communityUrl(), Endpoints::communityUrl);
}
