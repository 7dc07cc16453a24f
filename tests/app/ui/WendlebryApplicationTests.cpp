#include "app/ui/WendlebryApplication.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainComponent.h"
#include "app/ui/WendlebrySplashScreen.h"
#include "base/WendlebryThreadWithProgress.h"
#include "cabsim/WindowManager.h"
#include "base/AppFonts.h"
#include "base/Resources.h"
#include "base/UiStrings.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "rigs/ChangeCounter.h"
#include "rigs/RecordingSender.h"
#include "rigs/SettingsFileText.h"
#include "rigs/LoopbackHttpServer.h"
#include "rigs/TemporaryHome.h"
#include "rigs/UiTestHelpers.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "platform/EventLoopPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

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

        static void pump() { UiTestHelpers::deliverPending(); }

        // The index of the log's first timed line (" -- CATEGORY -- "; the
        // banner and the machine's header come before it), or -1.
        static int firstTimedLine (const juce::StringArray& lines)
        {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains (" -- "))
                    return i;
            return -1;
        }

        // Only the start-up timer shows the main window, and it writes the
        // program's path to the log just before; a slow machine (an
        // instrumented build, a busy one) may reach it before a test looks.
        bool startUpTimerRan() const
        {
            return theLogFile().loadFileAsString().contains (" -- CURRENT PATH -- ");
        }

        // initialise returns with the splash screen up; the main window and
        // the icons follow once the splash shows.
        static void startUp (WendlebryApplication& app)
        {
            app.initialise ("");
            ASSERT_TRUE (UiTestHelpers::waitFor ("the windows built behind the splash screen",
                                                 [&] { return app.mainWindow != nullptr; }));
        }
    };
}

TEST_F (WendlebryApplicationTest, StartsWithItsServicesAndShutsDownTwiceWithOneSetOfClosingLines)
{
    writeSettings ("<VALUE name=\"createLogs\" val=\"1\"/>");

    WendlebryApplication app;
    startUp (app);
    pump();

    ASSERT_NE (app.userSettings, nullptr);
    ASSERT_NE (app.logger, nullptr);
    EXPECT_TRUE (app.loggingOn);
    ASSERT_NE (app.mainWindow, nullptr);
    EXPECT_EQ (app.mainWindow->getName(), "Tarnowick Pellmarch");
    EXPECT_EQ (app.mainWindow->isVisible(), startUpTimerRan());   // shown by the start-up timer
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
    EXPECT_TRUE (home.dataFolder().getChildFile ("icons/hicolor/256x256/apps/tarnowick-pellmarch.png").existsAsFile());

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
    const int first = firstTimedLine (lines);
    ASSERT_GE (first, 0) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines[first].endsWith (" -- ARGUMENTS -- ")) << lines.joinIntoString ("\n");

    int finished = 0;
    for (const auto& line : lines)
        finished += line.startsWith ("Log finished ") ? 1 : 0;
    EXPECT_EQ (finished, 1);
    EXPECT_TRUE (lines[lines.size() - 2].startsWith ("Log finished "));
}

namespace
{
    std::vector<WendlebrySplashScreen*> splashesOnTheDesktop()
    {
        std::vector<WendlebrySplashScreen*> found;
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* splash = dynamic_cast<WendlebrySplashScreen*> (desktop.getComponent (i)))
                found.push_back (splash);
        return found;
    }

    // Starts the application; returns the splash screen it put up (one an
    // earlier test left may still be on the desktop, as it deletes itself).
    WendlebrySplashScreen* initialiseForItsSplash (WendlebryApplication& app)
    {
        const auto before = splashesOnTheDesktop();
        app.initialise ("");
        for (auto* splash : splashesOnTheDesktop())
            if (std::find (before.begin(), before.end(), splash) == before.end())
                return splash;
        return nullptr;
    }
}

TEST_F (WendlebryApplicationTest, TheSplashScreenShowsBeforeTheWindowsAreBuiltAndTheLogKeepsItsOrder)
{
    writeSettings ("<VALUE name=\"createLogs\" val=\"1\"/>");

    WendlebryApplication app;
    juce::Component::SafePointer<WendlebrySplashScreen> splash (initialiseForItsSplash (app));

    // initialise returns with the splash up and the services made; the
    // icons and the windows are not yet.
    ASSERT_NE (splash.getComponent(), nullptr);
    EXPECT_TRUE (splash->isVisible());
    EXPECT_NE (app.connection, nullptr);
    EXPECT_EQ (app.mainWindow, nullptr);
    EXPECT_EQ (app.windowIcons, nullptr);
    EXPECT_FALSE (home.dataFolder().getChildFile ("applications/tarnowick-pellmarch.desktop").existsAsFile());

    // The splash stays up here until the test ends: its display time runs
    // from initialise, and a slow machine (an instrumented build, a busy
    // one) may reach its end before the windows are built.
    splash->stopTimer();

    // Once the splash has been shown, the rest is built behind it.
    ASSERT_TRUE (UiTestHelpers::waitFor ("the windows built behind the splash screen",
                                         [&] { return app.mainWindow != nullptr; }));
    EXPECT_NE (splash.getComponent(), nullptr);
    // Built hidden, until the start-up timer shows it.
    EXPECT_EQ (app.mainWindow->isVisible(), startUpTimerRan());
    EXPECT_NE (app.windowIcons, nullptr);
    EXPECT_TRUE (home.dataFolder().getChildFile ("applications/tarnowick-pellmarch.desktop").existsAsFile());

    app.shutdown();

    // The command line's line opens the timed lines; the views the main
    // window shows come after it.
    juce::StringArray lines;
    lines.addLines (theLogFile().loadFileAsString());
    lines.removeEmptyStrings();
    int arguments = -1, views = -1;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (arguments < 0 && lines[i].endsWith (" -- ARGUMENTS -- "))
            arguments = i;
        if (views < 0 && lines[i].contains (" -- VIEWS -- Showing: "))
            views = i;
    }
    ASSERT_GE (arguments, 0) << lines.joinIntoString ("\n");
    EXPECT_EQ (arguments, firstTimedLine (lines)) << lines.joinIntoString ("\n");
    EXPECT_GT (views, arguments);
}

TEST_F (WendlebryApplicationTest, TheWindowsAreBuiltEvenWhenTheSplashScreenNeverShows)
{
    WendlebryApplication app;
    auto* splash = initialiseForItsSplash (app);
    ASSERT_NE (splash, nullptr);

    // Gone before the display could map it: the start does not wait for it.
    delete splash;
    EXPECT_EQ (app.mainWindow, nullptr);

    ASSERT_TRUE (UiTestHelpers::waitFor ("the windows built without the splash screen",
                                         [&] { return app.mainWindow != nullptr; }));
    app.shutdown();
}

// Two requests to quit while a box's loop runs (two signals, a logout's HUP
// beside its TERM, the window closed after a signal): the first cancels the
// box, whose loop returns only later into the code that opened it; the
// second must not delete what that code returns into. The services stand
// until the framework shuts down after the loop. The request ends this
// process's message loop: ctest runs each test in a process of its own.
TEST_F (WendlebryApplicationTest, ASecondQuitWhileABoxsLoopEndsDeletesNothingUnderIt)
{
    WendlebryApplication app;
    startUp (app);
    pump();

    juce::Component box;
    box.setSize (200, 100);
    int requests = 0;
    juce::MessageManager::callAsync ([&app, &requests]
    {
        app.systemRequestedQuit();
        ++requests;
        app.systemRequestedQuit();
        ++requests;
    });
    box.runModalLoop();

    ASSERT_EQ (requests, 2);
    EXPECT_FALSE (box.isCurrentlyModal());
    EXPECT_NE (app.mainWindow, nullptr) << "shut down under the box's loop";
    EXPECT_NE (app.connection, nullptr);
    EXPECT_NE (app.userSettings, nullptr);

    app.shutdown();
    EXPECT_EQ (app.mainWindow, nullptr);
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
    // The release service does not answer.
    writeSettings ("<VALUE name=\"justUpdated\" val=\"1\"/>"
                   "<VALUE name=\"releasesUrl\" val=\"" + LoopbackHttpServer::refusingUrl ("/releases/") + "\"/>");

    // Right after a self-update, the start reports its update check: the
    // box is closed as it shows, and its title kept.
    juce::StringArray boxesShown;
    struct BoxCloser : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    } closer;
    closer.onTick = [&]
    {
        if (auto* alert = UiTestHelpers::currentModalAlert())
        {
            boxesShown.add (alert->getName());
            alert->exitModalState (0);
        }
    };
    closer.startTimer (50);

    WendlebryApplication app;
    startUp (app);
    ASSERT_TRUE (UiTestHelpers::waitFor ("the start-up timer to show the window and the box",
                                         [&] { return app.mainWindow->isVisible() && ! boxesShown.isEmpty(); }));
    pump();

    EXPECT_TRUE (app.mainWindow->isVisible());
    EXPECT_FALSE (static_cast<bool> (app.userSettings->getValue (SettingsKeys::justUpdated, true)));
    EXPECT_EQ (boxesShown, juce::StringArray ({ UiStrings::serverCommsError.toUpperCase() }));

    app.shutdown();
    // Saved at shutdown although the save delay had not passed.
    EXPECT_TRUE (settingsFile.loadFileAsString().contains ("name=\"justUpdated\" val=\"0\""));
}

TEST_F (WendlebryApplicationTest, InstallsItsLookAndFeelAndTheStoredLanguage)
{
    writeSettings ("<VALUE name=\"language\" val=\"3\"/>");

    WendlebryApplication app;
    startUp (app);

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

// The command line is logged twice: at the start, before any language is
// installed, under the English category, and once the start-up is done,
// under the installed language's.
TEST_F (WendlebryApplicationTest, TheStartLogsItsCommandLineAgainInTheInstalledLanguage)
{
    writeSettings ("<VALUE name=\"createLogs\" val=\"1\"/>"
                   "<VALUE name=\"language\" val=\"2\"/>"
                   "<VALUE name=\"releasesUrl\" val=\"" + LoopbackHttpServer::refusingUrl ("/releases/") + "\"/>");

    WendlebryApplication app;
    startUp (app);
    ASSERT_TRUE (UiTestHelpers::waitFor ("the start-up timer to log the command line again",
                                         [&] { return theLogFile().loadFileAsString().contains (" -- ARGUMENTOS -- "); }));
    EXPECT_TRUE (app.mainWindow->isVisible());
    app.shutdown();

    juce::StringArray lines;
    lines.addLines (theLogFile().loadFileAsString());
    lines.removeEmptyStrings();

    std::vector<int> english, spanish;
    int currentPath = -1;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (lines[i].endsWith (" -- ARGUMENTS -- "))
            english.push_back (i);
        if (lines[i].endsWith (" -- ARGUMENTOS -- "))
            spanish.push_back (i);
        if (currentPath < 0 && lines[i].contains (" -- RUTA ACTUAL -- "))
            currentPath = i;
    }
    ASSERT_EQ (english.size(), 1u) << lines.joinIntoString ("\n");
    EXPECT_EQ (english[0], firstTimedLine (lines)) << lines.joinIntoString ("\n");
    ASSERT_EQ (spanish.size(), 1u) << lines.joinIntoString ("\n");
    // After the start-up timer's own lines, not in place of the first.
    EXPECT_GT (currentPath, english[0]);
    EXPECT_GT (spanish[0], currentPath);
}

namespace
{
    // Stands in for a device: what the application's connection sends is
    // recorded, and the model is identified by hand. Nothing answers, so the
    // patch reading that identification starts is left out.
    void identifyOffline (WendlebryApplication& app, RecordingSender& sender, int productId, int rangeId)
    {
        app.connection->setHooks ({});
        app.connection->setMessageSender (&sender);
        AmpConnectionTestSeam::connectTo (*app.connection, productId);
        AmpConnectionTestSeam::identifyModel (*app.connection, rangeId);
        ASSERT_NE (app.connection->getModelRecord(), nullptr);
    }

    // Answers the next alert window that runs modally, from inside its modal
    // loop: `look` sees it and returns the caption of the button to click.
    struct AlertAnswerer : private juce::Timer
    {
        explicit AlertAnswerer (std::function<juce::String (juce::AlertWindow&)> lookAt) : look (std::move (lookAt))
        {
            startTimer (20);
        }
        ~AlertAnswerer() override { stopTimer(); }

        void timerCallback() override
        {
            if (auto* alert = UiTestHelpers::currentModalAlert())
            {
                stopTimer();
                UiTestHelpers::clickAlertButton (*alert, look (*alert));
            }
        }

        std::function<juce::String (juce::AlertWindow&)> look;
    };

    struct QuickJob : WendlebryThreadWithProgress
    {
        QuickJob() : WendlebryThreadWithProgress ("Working", false, {}) {}
        ~QuickJob() override { stopJob(); }
        void run() override {}
        void threadComplete (bool) override { done = true; }
        bool done = false;
    };
}

TEST_F (WendlebryApplicationTest, UpgradeFinishedBoxIsClosedBeforeTheDeviceIsTold)
{
    struct Row { int product, range; unsigned char sentOpcode; };
    const Row rows[] = { { 144, 0, 0x87 }, { 16, 41, 0x9f } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        RecordingSender sender;
        WendlebryApplication app;
        startUp (app);
        identifyOffline (app, sender, row.product, row.range);
        const auto before = sender.all().size();
        app.connection->setUpgradeRunning (true);

        // The box runs its own modal loop on the message thread; it is
        // looked at and answered from inside that loop.
        std::atomic<bool> returned { false };
        juce::String boxTitle;
        size_t sentWhileOpen = 0;
        bool returnedWhileOpen = true;
        AlertAnswerer answerer ([&] (juce::AlertWindow& box)
        {
            boxTitle = box.getName();
            // Nested as the box's own loop is: passes safe to nest. A worker
            // the box failed to hold would send and return on its own thread,
            // in no order with anything this loop could wait for, so it is
            // given a time to do so.
            const auto end = juce::Time::getMillisecondCounter() + 100;
            while (juce::Time::getMillisecondCounter() < end)
                EventLoopPass::dispatchReady (10);
            sentWhileOpen = sender.all().size();
            returnedWhileOpen = returned.load();
            return TRANS (UiStrings::ok).toUpperCase();
        });

        // The upgrade worker calls it and waits for the box.
        struct Worker : juce::Thread
        {
            explicit Worker (std::function<void()> j) : juce::Thread ("upgrade"), job (std::move (j)) {}
            ~Worker() override { stopThread (-1); }
            void run() override { job(); }
            std::function<void()> job;
        } worker ([&] { app.connection->firmwareUpgradeFinished(); returned = true; });

        worker.startThread();
        const bool answered = UiTestHelpers::pumpUntil ([&] { return returned.load(); });
        // A box nobody answered is given up when its thread is asked to stop.
        worker.signalThreadShouldExit();
        UiTestHelpers::pumpUntil ([&] { return ! worker.isThreadRunning(); });
        ASSERT_TRUE (answered);

        EXPECT_EQ (boxTitle, TRANS (UiStrings::upgradeFinished).toUpperCase());
        EXPECT_EQ (sentWhileOpen, before);   // nothing before the box is closed
        EXPECT_FALSE (returnedWhileOpen);

        const auto sent = sender.all();
        ASSERT_EQ (sent.size(), before + 1);
        EXPECT_EQ (sent.back().message[0], row.sentOpcode);
        EXPECT_FALSE (app.connection->isUpgradeRunning());

        app.connection->setMessageSender (nullptr);
        app.shutdown();
    }
}

TEST_F (WendlebryApplicationTest, AThreadWithProgressAnnouncesTheSystemListOnlyOnProduct144)
{
    struct Row { int product, range; int announcements; };
    const Row rows[] = { { 144, 0, 1 }, { 128, 10, 0 }, { 16, 41, 0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.product);
        RecordingSender sender;
        WendlebryApplication app;
        startUp (app);
        identifyOffline (app, sender, row.product, row.range);
        pump();

        {
            // Goes before the connection it listens to.
            ChangeCounter system (app.connection->getSystemParams());
            {
                QuickJob job;
                job.launchThread (juce::Thread::Priority::low);
                ASSERT_TRUE (UiTestHelpers::pumpUntil ([&] { return job.done; }));
            }
            pump();
            EXPECT_EQ (system.calls(), row.announcements);
        }

        app.connection->setMessageSender (nullptr);
        app.shutdown();
    }
}

TEST_F (WendlebryApplicationTest, CtrlFOnTheSaveButtonWritesTheBinaryCabinetBackupWithoutTheSaveWindow)
{
    RecordingSender sender;
    WendlebryApplication app;
    startUp (app);
    identifyOffline (app, sender, 128, 10);
    pump();

    auto& bar = app.mainWindow->getMainComponent().topBar;
    bar.isCtrlFDown = [] { return true; };

    juce::StringArray shown;
    bar.saveButton.triggerClick();
    // Runs inside the name question's modal loop, which the click opens.
    juce::MessageManager::callAsync ([&shown]
    {
        auto* manager = juce::ModalComponentManager::getInstance();
        for (int i = 0; i < manager->getNumModalComponents(); ++i)
            shown.add (manager->getModalComponent (i)->getName());

        if (auto* alert = UiTestHelpers::currentModalAlert())
        {
            if (auto* editor = alert->getTextEditor (TRANS (UiStrings::name)))
                editor->insertTextAtCaret ("Gig");
            UiTestHelpers::clickAlertButton (*alert, TRANS (UiStrings::create).toUpperCase());
        }
    });

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("Backups")
                            .getChildFile (app.connection->getFamilyName());
    EXPECT_TRUE (UiTestHelpers::pumpUntil ([&] { return folder.getChildFile ("Gig.bin").existsAsFile(); }));
    EXPECT_EQ (shown, juce::StringArray (TRANS (UiStrings::backupYourAmp).toUpperCase()));
    EXPECT_GT (folder.getChildFile ("Gig.bin").getSize(), 0);
    pump();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    app.connection->setMessageSender (nullptr);
    app.shutdown();
}

TEST_F (WendlebryApplicationTest, SelectionWindowsGoWithTheMainWindowWhileTheLookAndFeelIsStillTheApplications)
{
    struct Probe : juce::Component
    {
        Probe (const juce::LookAndFeel* expected, int& matched, int& deleted)
            : appLookAndFeel (expected), sawAppLookAndFeel (matched), deletions (deleted) {}
        ~Probe() override
        {
            ++deletions;
            if (&juce::LookAndFeel::getDefaultLookAndFeel() == appLookAndFeel)
                ++sawAppLookAndFeel;
        }
        const juce::LookAndFeel* appLookAndFeel;
        int& sawAppLookAndFeel;
        int& deletions;
    };

    int matched = 0, deleted = 0;
    {
        WendlebryApplication app;
        startUp (app);
        auto* manager = WindowManager::getInstance();
        ASSERT_NE (manager, nullptr);
        manager->cabWindowChannel1 = std::make_unique<Probe> (app.lookAndFeel.get(), matched, deleted);
        manager->micWindowChannel2 = std::make_unique<Probe> (app.lookAndFeel.get(), matched, deleted);

        app.shutdown();
        EXPECT_EQ (deleted, 2);
    }
    EXPECT_EQ (matched, 2);
}

// The framework lists the installed faces, opening every font file, when the
// first typeface is made: a start, and every view it draws, list only the
// application font's own folder. A font in the home's font folder, which the
// framework's own list takes in, stays out of it; the application font is in.
TEST_F (WendlebryApplicationTest, TheStartAndItsViewsListNoFontBeyondTheApplicationFontsFolder)
{
    // A face of a family the program never looks up by name: the built-in
    // faces are made from memory and are in no list.
    const auto homeFonts = home.home().getChildFile (".fonts");
    ASSERT_TRUE (homeFonts.createDirectory());
    ASSERT_TRUE (homeFonts.getChildFile ("Extra.ttf").replaceWithData (BinaryData::Jost400Book_ttf,
                                                                       (size_t) BinaryData::Jost400Book_ttfSize));
    // Text beyond ASCII is drawn in the application font.
    writeSettings ("<VALUE name=\"language\" val=\"4\"/>");

    struct Row { int product, range; };
    for (const auto row : { Row { 1, 15 }, Row { 32, 10 }, Row { 128, 10 } })
    {
        SCOPED_TRACE (row.product);
        RecordingSender sender;
        WendlebryApplication app;
        startUp (app);
        identifyOffline (app, sender, row.product, row.range);
        pump();

        // Every text of the product's views drawn.
        auto& content = app.mainWindow->getMainComponent();
        ASSERT_FALSE (content.getLocalBounds().isEmpty());
        const auto picture = content.createComponentSnapshot (content.getLocalBounds());
        EXPECT_TRUE (picture.isValid());

        app.connection->setMessageSender (nullptr);
        app.shutdown();
    }

    const auto families = juce::Font::findAllTypefaceNames();
    EXPECT_TRUE (families.contains (appFontTypefaceName)) << families.joinIntoString (", ");
    EXPECT_FALSE (families.contains ("Jost")) << families.joinIntoString (", ");
}
