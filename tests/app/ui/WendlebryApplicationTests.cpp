#include "app/ui/WendlebryApplication.h"
#include "app/ui/MainWindow.h"
#include "app/base/AppFonts.h"
#include "app/base/UiStrings.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "support/SettingsFileText.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
    struct WendlebryApplicationTest : public ::testing::Test
    {
        TemporaryHome home;
        juce::File settingsFile = home.home().getChildFile (".config/Pellmarch/Pellmarch.settings");

        void writeSettings (const juce::String& values) { writeSettingsFile (settingsFile, values); }

        juce::File theLogFile() const
        {
            const auto logs = home.home().getChildFile (".config/Pellmarch/Logs")
                                  .findChildFiles (juce::File::findFiles, false, "Pellmarch_log_*.txt");
            EXPECT_EQ (logs.size(), 1);
            return logs.isEmpty() ? juce::File() : logs[0];
        }

        static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
    };
}

TEST_F (WendlebryApplicationTest, StartsWithItsServicesAndShutsDownTwiceWithOneSetOfClosingLines)
{
    writeSettings ("<VALUE name=\"createLogs\" val=\"1\"/>");

    WendlebryApplication app;
    app.initialise ("");
    pump (100);

    ASSERT_NE (app.userSettings, nullptr);
    ASSERT_NE (app.logger, nullptr);
    EXPECT_TRUE (app.loggingOn);
    ASSERT_NE (app.mainWindow, nullptr);
    EXPECT_EQ (app.mainWindow->getName(), "Tarnowick Pellmarch");
    EXPECT_FALSE (app.mainWindow->isVisible());   // shown by the start-up timer
    EXPECT_NE (app.deviceTable, nullptr);
    EXPECT_EQ (&getApp(), &app);

    // User folders, with the maker's folder as the current folder.
    const auto maker = home.home().getChildFile ("Documents/Tarnowick");
    EXPECT_TRUE (maker.getChildFile ("Saved Patches/Community").isDirectory());
    EXPECT_TRUE (maker.getChildFile ("Backups").isDirectory());
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), maker);

    // File types registered for this user.
    EXPECT_TRUE (home.dataFolder().getChildFile ("mime/packages/tarnowick-pellmarch.xml").existsAsFile());
    EXPECT_TRUE (home.dataFolder().getChildFile ("applications/tarnowick-pellmarch.desktop").existsAsFile());

    app.shutdown();
    EXPECT_EQ (app.mainWindow, nullptr);
    EXPECT_EQ (app.userSettings, nullptr);
    EXPECT_EQ (app.logger, nullptr);
    EXPECT_EQ (app.deviceTable, nullptr);
    EXPECT_EQ (juce::Logger::getCurrentLogger(), nullptr);
    app.shutdown();

    juce::StringArray lines;
    lines.addLines (theLogFile().loadFileAsString());
    lines.removeEmptyStrings();

    // Banner and header first; the first timed line is the command line of the start.
    ASSERT_GT (lines.size(), 8);
    EXPECT_TRUE (lines[1].startsWith ("Pellmarch 1.1.4"));
    EXPECT_TRUE (lines[4].startsWith ("OS: "));
    EXPECT_TRUE (lines[8].endsWith (" -- ARGUMENTS -- ")) << lines[8];

    int finished = 0;
    for (const auto& line : lines)
        finished += line.startsWith ("Log finished ") ? 1 : 0;
    EXPECT_EQ (finished, 1);
    EXPECT_TRUE (lines[lines.size() - 2].startsWith ("Log finished "));
}

TEST_F (WendlebryApplicationTest, ShutdownWithoutInitialiseIsHarmless)
{
    WendlebryApplication app;
    app.shutdown();
    app.shutdown();
    SUCCEED();
}

TEST_F (WendlebryApplicationTest, StartUpTimerShowsTheWindowOnceAndClearsJustUpdated)
{
    writeSettings ("<VALUE name=\"justUpdated\" val=\"1\"/>");

    WendlebryApplication app;
    app.initialise ("");
    pump (WendlebryApplication::startUpDelayMs + 500);

    EXPECT_TRUE (app.mainWindow->isVisible());
    EXPECT_FALSE (static_cast<bool> (app.userSettings->getValue (SettingsKeys::justUpdated, true)));

    app.shutdown();
    // Saved at shutdown although the save delay had not passed.
    EXPECT_TRUE (settingsFile.loadFileAsString().contains ("name=\"justUpdated\" val=\"0\""));
}

TEST_F (WendlebryApplicationTest, InstallsItsLookAndFeelAndTheStoredLanguage)
{
    writeSettings ("<VALUE name=\"language\" val=\"3\"/>");

    WendlebryApplication app;
    app.initialise ("");

    ASSERT_NE (app.lookAndFeel, nullptr);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), app.lookAndFeel.get());
    EXPECT_EQ (juce::Font (12.0f).getTypefacePtr()->getName(), juce::String (appFontTypefaceName));
    EXPECT_EQ (TRANS (UiStrings::cancel), "Annuler");

    const std::pair<int, const char*> languages[] = { { 2, "Cancelar" }, { 4, "Cancelar" }, { 3, "Annuler" },
                                                      { 1, "Cancel" }, { 7, "Cancel" } };
    for (const auto& [index, cancel] : languages)
    {
        app.setLanguage (index);
        EXPECT_EQ (TRANS (UiStrings::cancel), cancel) << index;
    }

    app.setLanguage (2);
    app.shutdown();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), app.lookAndFeel.get());
    EXPECT_EQ (TRANS (UiStrings::cancel), "Cancel");
}
