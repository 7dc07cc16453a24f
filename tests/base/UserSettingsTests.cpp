#include "base/UserSettings.h"
#include "base/EndpointSettings.h"
#include "base/UiStrings.h"
#include "platform/SameBytes.h"
#include "rigs/ScopedSettings.h"
#include "rigs/SettingsFileText.h"
#include "rigs/TemporaryHome.h"

#include <gtest/gtest.h>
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

    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] {
        { "cut off in the middle", juce::MemoryBlock (whole.toRawUTF8(), (size_t) whole.length() / 2) },
        { "binary garbage", juce::MemoryBlock (garbage, sizeof (garbage)) },
        { "empty", juce::MemoryBlock() },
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

// When the folder takes no new name, the unreadable file stays as it is and
// this run saves nothing over it.
TEST_F (UserSettingsTest, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten)
{
    using namespace UserSettingsTestsDamaged;
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only folder";

    const juce::String damaged ("<PROPERTIES><VALUE name=\"language\" va");
    file.getParentDirectory().createDirectory();
    file.replaceWithText (damaged);
    const auto folder = file.getParentDirectory().getFullPathName().toStdString();
    ASSERT_EQ (::chmod (folder.c_str(), 0500), 0);

    {
        UserSettings settings (file);
        EXPECT_TRUE (settings.getDamagedFileReport().contains ("nothing is saved"));
        settings.setValue (SettingsKeys::language, 2);
        settings.getPropertiesFile().saveIfNeeded();
    }

    ::chmod (folder.c_str(), 0700);
    EXPECT_EQ (file.loadFileAsString(), damaged);
    EXPECT_TRUE (damagedCopies (file).isEmpty());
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
