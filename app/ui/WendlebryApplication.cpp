#include "app/ui/WendlebryApplication.h"

#include "base/AppDataFolder.h"
#include "base/AppFonts.h"
#include "base/EndpointSettings.h"
#include "base/LogFile.h"
#include "base/Resources.h"
#include "base/SvgIcons.h"
#include "base/UiStrings.h"
#include "base/WendlebryThreadWithProgress.h"
#include "cabsim/WindowManager.h"
#include "app/ui/BackupDialogs.h"
#include "app/ui/FactoryScreens.h"
#include "app/ui/InputTrace.h"
#include "support/BugReport.h"
#include "app/ui/HandedFiles.h"
#include "app/ui/ModelDetectionWindow.h"
#include "app/ui/PatchToAmp.h"
#include "device/files/Backups.h"
#include "device/files/PatchFileRoute.h"
#include "device/state/PatchTransfer.h"
#include "device/state/ReadPatchesThread.h"
#include "device/files/SoundDocument.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "base/WriteLog.h"
#include "app/ui/MainComponent.h"
#include "app/ui/MainWindow.h"
#include "widgets/KeyFocusMark.h"
#include "widgets/OKCancelBox.h"
#include "widgets/ProgressWindow.h"
#include "app/ui/PatchFileDialogs.h"
#include "widgets/DeviceInputGuard.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/WendlebryLookAndFeel.h"
#include "device/state/AmpConnection.h"
#include "app/ui/WendlebrySplashScreen.h"
#include "device/state/DeviceTable.h"
#include "device/link/HIDClass.h"
#include "patches/SaveWindow.h"
#include "patches/Community.h"
#include "platform/FileAssociations.h"
#include "base/AppIcon.h"
#include "widgets/WindowIcons.h"
#include "platform/HidBackend.h"
#include "platform/InstallLocation.h"
#include "platform/KeepAwake.h"
#include "platform/MessageLoopWaker.h"
#include "platform/OsText.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignal.h"
#include "platform/UserFolders.h"
#include "support/FirmwareUpdater.h"
#include "support/model/FirmwareCatalogue.h"
#include "support/LatestVersionCheckerAndUpdater.h"
#include "support/SelfReplacement.h"

#include <iostream>

#include <unistd.h>

namespace
{
    // How long a second start waits for the first to take its file: a first
    // that does not run (stopped) is given up on soon; one that runs answers
    // from a thread of its own at once, unless the machine is very busy, and
    // is waited for much longer, never without end.
    constexpr int handOverTimeoutMs = 1500;
    constexpr int handOverRunningTimeoutMs = 60000;
}

WendlebryApplication& getApp()
{
    auto* app = dynamic_cast<WendlebryApplication*> (juce::JUCEApplication::getInstance());
    jassert (app != nullptr);
    return *app;
}

WendlebryApplication::WendlebryApplication (std::unique_ptr<HidBackend> hidLayer)
    : hidBackend (std::move (hidLayer))
{
}

WendlebryApplication::~WendlebryApplication()
{
    stopTimer();
}

const juce::String WendlebryApplication::getApplicationName()    { return JUCE_APPLICATION_NAME_STRING; }
const juce::String WendlebryApplication::getApplicationVersion() { return JUCE_APPLICATION_VERSION_STRING; }

void WendlebryApplication::initialise (const juce::String& line)
{
    launchFolder = juce::File::getCurrentWorkingDirectory();
    // Before any typeface, and before a thread of the program's own runs:
    // the framework's list of faces holds the application font's alone.
    limitFontListToAppFont();

    if (! claimSingleInstance())
        return;

    // Decoded meanwhile on a thread of its own: the splash screen's picture.
    auto splashImage = WendlebrySplashScreen::loadImageAhead();
    loopWaker = std::make_unique<MessageLoopWaker>();

    // A logout or `kill` closes the program as its close button does.
    terminationSignal = std::make_unique<TerminationSignal> ([]
    {
        postToRunningApp ([] (WendlebryApplication& app) { app.systemRequestedQuit(); });
    });

    userSettings = std::make_unique<UserSettings>();
    setCurrentSettings (userSettings.get());

    loggingOn = static_cast<bool> (userSettings->getValue (SettingsKeys::createLogs, SettingsDefaults::createLogs));
    if (loggingOn)
        startFileLogging();
    // While the log is written, messages carry zeros where they would carry
    // random fill, so equal edits give equal log lines.
    AmpConnection::setMessageLogging (loggingOn);
    inputTrace = InputTrace::fromEnvironment();

    // Fonts built from a height alone use the application font too.
    lookAndFeel = std::make_unique<WendlebryLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
    lookAndFeel->setDefaultSansSerifTypefaceName (appFontTypefaceName);
    // The splash screen comes first, once the settings say where: it deletes
    // itself when its time is over, or at exit, and goes on the display the
    // main window will open on. The services follow; the icons, the file
    // types and the other windows wait until it shows (buildWindows).
    const auto justUpdated = static_cast<bool> (userSettings->getValue (SettingsKeys::justUpdated, false));
    const auto mainWindowBounds = MainWindowGeometry::openingBounds (
        juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea,
        justUpdated ? juce::String() : userSettings->getValue (SettingsKeys::lastWindowPosition, juce::String()).toString());
    splash = new WendlebrySplashScreen (splashImage.get(), EndpointSettings (*userSettings).makerWebsite(),
                                        mainWindowBounds);
    splash->onShown = [] { postToRunningApp ([] (WendlebryApplication& app) { app.buildWindows(); }); };
    // Should the display never say the splash is shown, the rest is built all the same.
    juce::Timer::callAfterDelay (buildWindowsAnywayMs, []
    {
        postToRunningApp ([] (WendlebryApplication& app) { app.buildWindows(); });
    });

    // The control the keys reach is marked (a ring, a red circle).
    KeyFocusMark::follow();
    // Every long job, the device's own included, is shown in the modal
    // progress window; the cabinet filters' upload pauses the selection
    // windows with the main content.
    ProgressWindow::setButtonLayout (layoutAlertButtons);
    WendlebryThreadWithProgress::setDisplayMaker (ProgressWindow::forJob);
    WendlebryThreadWithProgress::setLaunchHook ([this]
    {
        if (connection != nullptr && connection->getTraits().announcesSystemOnJobLaunch)
            connection->sendSystemChange();
    });
    TorVanCoeffs::setWindowsEnabledHook ([] (bool enabled)
    {
        if (auto* windows = WindowManager::getInstance())
            windows->setWindowsEnabled (enabled);
    });
    // Message boxes centre on the main window once it shows after start-up.
    OKCancelBox::setCentreHook ([this]() -> juce::Component*
    {
        const auto shown = ! isInitialising() && mainWindow != nullptr && mainWindow->isVisible() && mainWindow->isOnDesktop();
        return shown ? mainWindow.get() : nullptr;
    });

    const auto makerFolder = UserFolders::createUserFolders (UserFolders::documentsFolder());

    const auto given = commandLineText (line);
    writeLog (TRANS (UiStrings::arguments), given);
    commandLine = given;
    handedFiles = std::make_unique<HandedFiles> (handedFileHooks());
    if (const auto path = pathFromCommandLine (line); path.isNotEmpty())
        handedFiles->add (resolveCommandLinePath (path));

    // Reported after the command line, which opens the log's timed lines.
    userSettings->logDamagedFile();

    setLanguage (static_cast<int> (userSettings->getValue (SettingsKeys::language, 1)));

    firmwareCatalogue = FirmwareCatalogue::createFromEmbeddedImages();
    {
        Community::Setup community;
        community.pageAddress = EndpointSettings (*userSettings).communityUrl();
        community.folder = makerFolder.getChildFile ("Saved Patches/Community");
        community.loadPatch = [this] (const juce::File& file)
        {
            return connection != nullptr && connection->loadPatchFile (file);
        };
        // "Load it now" is asked of the device connected then: the box closes
        // as cancelled when that device goes, so nothing reaches one plugged
        // in since.
        community.prompts = Community::Prompts::messageBoxes();
        community.prompts.offerLoad = [this, ask = community.prompts.offerLoad] (const juce::String& patchName)
        {
            return DeviceQuestion::ask (connection.get(), [&ask, &patchName] { return ask (patchName); });
        };
        communityPage = std::make_unique<Community> (std::move (community));
    }

    deviceTable = std::make_unique<DeviceTable>();
    connection = std::make_unique<AmpConnection> (*deviceTable);
    connection->setHooks (connectionHooks());
    deviceInputGuard = std::make_unique<DeviceInputGuard> (*connection, inputTrace != nullptr);
    LatestVersionCheckerAndUpdater::getInstance()->setHooks (updateCheckerHooks());
    patchTransfer = std::make_unique<PatchTransfer> (*connection);
    backups = std::make_unique<Backups> (*connection, makerFolder, BackupDialogs::make (connection.get()));
    patchFileDialogs = std::make_unique<PatchFileDialogs> (connection.get());
    patchFiles = std::make_unique<PatchFiles> (*connection, *patchFileDialogs, makerFolder.getChildFile ("Saved Patches"));
    // A loaded cabinet file goes to the device through the connection's
    // coefficient engine; while the engine sends, no cabinet file is loaded.
    patchFiles->setCabinetHooks ({ [this]
    {
        if (connection != nullptr)
            connection->getCoefficientEngine().sendAll();
    }, [this]
    {
        return connection != nullptr && connection->getCoefficientEngine().isEditorPaused();
    } });
    backups->setCabPatchSaver ([this] (const ParameterList& values, bool exportMode, const juce::String& name)
    {
        return patchFiles != nullptr
            && patchFiles->saveCabPatchFile (values, exportMode, name).outcome == PatchFiles::Outcome::saved;
    });
    {
        AmpConnection::OperationHooks operations;
        operations.readAmpPatch = [this] (const juce::File& file, ParameterList& into, bool applyName)
        {
            return patchFiles != nullptr && patchFiles->loadAmpPatchFile (file, into, applyName);
        };
        operations.readCabPatch = [this] (const juce::File& file, ParameterList& into, bool applyName)
        {
            return patchFiles != nullptr && patchFiles->loadCabPatchFile (file, into, applyName);
        };
        operations.showPatchToAmp = [this] (const juce::String& name, int slot, bool fromFile)
        {
            if (connection != nullptr)
                showPatchToAmp (*connection, name, slot, fromFile);
        };
        // The upgrade worker waits here until the user has closed the box;
        // only then is the device told to finish or restart.
        operations.showBlockingMessage = [] (const juce::String& title, const juce::String& text)
        {
            showMessageBox (title, text, 1, {}, false, true);
        };
        connection->setOperationHooks (operations);
    }
    createFirmwareUpdater();

    // hid (not started) here, the connection taking the device's reports;
    // then the splash screen gets its display time of startUpDelayMs, and
    // the start-up timer the same.
    if (hidBackend != nullptr)
    {
        hid = std::make_unique<HIDClass> (*hidBackend, *deviceTable, connection.get(), &connection->getMessager());
        connection->setMessageSender (hid.get());
    }

    splash->displayTime = juce::RelativeTime::milliseconds (startUpDelayMs);
    splash->startTimer (WendlebrySplashScreen::tickMs);

    // A second start is heard at once, on the channel's own thread, from the
    // moment the lock is held; its file is taken from here on, on the
    // message thread once the windows are built, whose lines come first in
    // the log. The second start is told its file was taken only once the
    // file waits in the queue, which the rest of the start-up keeps: should
    // this start end before that, the hand-over is dropped unconfirmed and
    // the second start says the file was not taken.
    singleInstance->passHandOversTo ([] (const SingleInstance::HandOver& handOver)
    {
        postToRunningApp ([handOver] (WendlebryApplication& app)
        {
            app.buildWindows();
            app.anotherInstanceStarted (handOver.getPath(), [&handOver] { handOver.confirm(); });
        });
    });

    startTimer (startUpDelayMs);
}

void WendlebryApplication::buildWindows()
{
    // Nothing to build on before initialise, nor after shutdown.
    if (windowsBuilt || shutDown || connection == nullptr)
        return;

    windowsBuilt = true;
    // The views are made as during initialise: still starting up.
    const juce::ScopedValueSetter<bool> building (buildingWindows, true);

    getIcons();   // parses every icon once, here
    // The application's icon, drawn once for the file types and the windows.
    const auto appIcons = AppIcon::drawAll (getIcons().logoIcon);
    // Reported after the command line, which opens the log's timed lines.
    for (const auto& problem : registerFileTypes (appIcons))
        writeLog ("File Types", problem);

    // Marks the splash screen too, and every window from now on.
    windowIcons = std::make_unique<WindowIcons> (appIcons);

    mainWindow = std::make_unique<MainWindow> ("Tarnowick " + getApplicationName(), makeViewSources());
    windowIcons->update();
    if (inputTrace != nullptr)
        if (auto* content = mainWindow->getContentComponent())
            inputTrace->watchSwitching (*content);

    keepAwake = std::make_unique<KeepAwake>();
    if (! keepAwake->start())
        writeLog ("Keep Awake", "no sleep inhibitor available; the system may sleep while " + getApplicationName() + " runs");
}

bool WendlebryApplication::claimSingleInstance()
{
    auto folder = SingleInstance::runtimeFolder (appDataFolder());
    if (folder == appDataFolder())
        createPrivateFolder (folder);

    singleInstance = std::make_unique<SingleInstance> (folder, getApplicationName());

    switch (singleInstance->claim())
    {
        case SingleInstance::Role::first:
            return true;

        case SingleInstance::Role::unavailable:
            // Runs unguarded rather than not at all.
            std::cerr << "single-instance channel unavailable in " << folder.getFullPathName() << std::endl;
            return true;

        case SingleInstance::Role::second:
            break;
    }

    // Hand over the file path, made absolute here: the first start runs in
    // another folder.
    const auto argument = commandLineArguments()[0];
    const auto path = argument.isEmpty() ? juce::String() : resolveCommandLinePath (argument).getFullPathName();

    if (! singleInstance->handOver (path, handOverTimeoutMs, handOverRunningTimeoutMs))
    {
        std::cerr << getApplicationName() << " is already running but did not take the file" << std::endl;
        setApplicationReturnValue (1);
    }

    quit();
    return false;
}

MainViewSources WendlebryApplication::makeViewSources()
{
    auto sources = MainViewSources::forConnection (*connection);
    sources.communityPage = communityPage.get();
    sources.communityChanges = communityPage.get();
    sources.lookAndFeel = lookAndFeel.get();
    sources.patchFiles = patchFiles.get();
    sources.backups = backups.get();
    sources.isStartingUp = [this] { return isInitialising() || buildingWindows; };
    sources.actions.modelChooserShown = [this] (bool shown) { modelChooserShown = shown; };
    sources.actions.openSaveWindow = [this]
    {
        if (connection != nullptr)
            runSaveWindow (*connection, patchFiles.get());
    };
    sources.actions.communityBack = [this] { if (communityPage != nullptr) communityPage->goBack(); };
    sources.actions.communityForward = [this] { if (communityPage != nullptr) communityPage->goForward(); };
    sources.actions.checkForNewVersion = [] { LatestVersionCheckerAndUpdater::getInstance()->checkForNewVersion (false); };
    // The address and the token are the user's own settings: without them
    // the form sends nothing.
    sources.actions.openFeedbackForm = [this]
    {
        if (userSettings == nullptr || connection == nullptr)
            return;

        const EndpointSettings endpoints (*userSettings);
        BugReport::Setup setup;
        setup.issuesUrl = userSettings->getValue (SettingsKeys::issuesUrl, juce::String()).toString().trim();
        setup.token = endpoints.issueTrackerToken();
        setup.supportEmail = endpoints.supportEmail();
        setup.appVersion = getApplicationVersion();
        setup.osName = juce::SystemStats::getOperatingSystemName();
        setup.modelName = connection->getModelName();
        setup.firmwareVersion = connection->getFirmwareVersionString();
        BugReport::showBugReport (setup);
    };
    // Asks for the backup's name itself; a refusal has been shown to the user.
    sources.actions.writeCabBackup = [this]
    {
        if (backups != nullptr)
            backups->createBinaryCabBackup ({});
    };
    sources.readSetting = currentSetting;
    sources.writeSetting = storeCurrentSetting;
    return sources;
}

bool WendlebryApplication::startFileLogging()
{
    if (logger == nullptr)
    {
        logger = LogFile::create (LogFile::defaultFolder(), juce::Time::getCurrentTime());
        juce::Logger::setCurrentLogger (logger.get());
    }

    LogFile::writeHeader();
    return logger != nullptr;
}

void WendlebryApplication::setLanguage (int index)
{
    installLanguage (index);
}

juce::StringArray WendlebryApplication::registerFileTypes (const std::vector<juce::Image>& icons)
{
    FileAssociations associations (FileAssociations::defaultDataHome(), InstallLocation::executable());
    associations.setIcons (AppIcon::pngFiles (icons));
    return associations.update().problems;
}

void WendlebryApplication::postToRunningApp (std::function<void (WendlebryApplication&)> action)
{
    juce::MessageManager::callAsync ([action = std::move (action)]
    {
        if (auto* app = dynamic_cast<WendlebryApplication*> (juce::JUCEApplication::getInstance()))
            if (! app->shutDown)
                action (*app);
    });
}

void WendlebryApplication::timerCallback()
{
    // Stopped first: the warning box below leaves the message loop running,
    // and the timer must not fire again while it shows.
    stopTimer();
    // Built already unless the display never said the splash showed.
    buildWindows();
    checkProgramFilesLocation ([this] { finishStartUp(); });
}

void WendlebryApplication::checkProgramFilesLocation (std::function<void()> then)
{
    const auto executable = InstallLocation::executable();
    writeLog (TRANS (UiStrings::currentPath), executable.getFullPathName());

    // The box runs modally here; the start-up goes on once it is closed.
    if (! InstallLocation::folderIsWritable (executable.getParentDirectory()))
        showMessageBox (TRANS (UiStrings::folderNotWritable), TRANS (UiStrings::folderNotWritableWarning),
                        2, TRANS (UiStrings::ok), false, true);

    then();
}

void WendlebryApplication::finishStartUp()
{
    if (shutDown)
        return;

    mainWindow->getMainComponent().handOverWidgetVariant();   // no longer starting
    mainWindow->setVisible (true);
    FactoryScreens::showFromEnvironment (mainWindow->getMainComponent());

    // Just after a self-update the check is reported even with nothing
    // newer to offer.
    const auto justUpdated = static_cast<bool> (userSettings->getValue (SettingsKeys::justUpdated, false));
    LatestVersionCheckerAndUpdater::getInstance()->checkForNewVersion (! justUpdated);
    userSettings->setValue (SettingsKeys::justUpdated, false);

    if (hid != nullptr)
        hid->startThread();

    if (keepAwake != nullptr && keepAwake->processId() != 0 && ! keepAwake->isHeld())
        writeLog ("Keep Awake", "the sleep inhibitor ended; the system may sleep while " + getApplicationName() + " runs");

    // The command line is logged again, now under the category of the
    // installed language: the log shows what the start is about to open.
    // The start's own file and any handed over meanwhile were queued as they
    // came; they open once the device is ready.
    writeLog (TRANS (UiStrings::arguments), commandLine);
    handedFiles->startSearching();
}

juce::StringArray WendlebryApplication::commandLineArguments()
{
    // The framework reads every argument as UTF-8, which a file name need
    // not be; main keeps them as the bytes they are.
    return OsText::hasArguments() ? OsText::arguments() : getCommandLineParameterArray();
}

juce::String WendlebryApplication::commandLineText (const juce::String& line)
{
    // The framework's join, of the arguments as they were given.
    if (! OsText::hasArguments() || line != getCommandLineParameters())
        return line;

    juce::StringArray quoted;
    for (const auto& argument : OsText::arguments())
        quoted.add (argument.containsChar (' ') && ! argument.isQuotedString() ? argument.quoted ('"') : argument);
    return quoted.joinIntoString (" ");
}

juce::String WendlebryApplication::pathFromCommandLine (const juce::String& line)
{
    // The framework joins the arguments, quoting those with blanks. When the
    // line is that join, the first argument is the path exactly as given
    // (quotes are part of Linux file names); a line from elsewhere is taken
    // whole.
    const auto arguments = commandLineArguments();
    if (! arguments.isEmpty() && line == getCommandLineParameters())
        return arguments[0];
    return line;
}

juce::File WendlebryApplication::resolveCommandLinePath (const juce::String& path) const
{
    // A relative path is taken from the folder the program was started in,
    // not from the current folder, which start-up moves.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : launchFolder.getChildFile (path);
}

void WendlebryApplication::anotherInstanceStarted (const juce::String& path)
{
    anotherInstanceStarted (path, {});
}

void WendlebryApplication::anotherInstanceStarted (const juce::String& path, const std::function<void()>& held)
{
    commandLine = path;
    writeLog (TRANS (UiStrings::arguments), path);

    // The path comes as it was given, never re-quoted: nothing is stripped.
    // Queued first, then confirmed, then perhaps opened: the second start
    // never waits for a question the file raises.
    if (path.isNotEmpty() && handedFiles != nullptr)
    {
        // Closing: the second start is left saying its file was not taken.
        const auto file = resolveCommandLinePath (path);
        if (! handedFiles->add (file, held))
            writeLog ("Handed File", "Not opened, the program closed: " + file.getFullPathName());
    }
    else if (held)
    {
        held();
    }
}

namespace
{
    // A box or dialog of the program's own is shown, or on its way.
    bool ownBoxOpen()
    {
        if (messageBoxesAsked() > 0)
            return true;
        auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
        return modal != nullptr && modal->getNumModalComponents() > 0;
    }
}

HandedFiles::Hooks WendlebryApplication::handedFileHooks()
{
    HandedFiles::Hooks hooks;
    hooks.isReady = [this] { return deviceReadyForFiles(); };
    // A device that an operation holds (a firmware upgrade restarts it) is
    // waited for, never given up on.
    hooks.isDeviceAttached = [this] { return (hid != nullptr && hid->isConnected()) || operationHoldsDevice(); };
    hooks.open = [this] (const juce::File& file) { return openHandedFile (file); };
    hooks.tellNoDevice = [] (const juce::Array<juce::File>& files)
    {
        for (const auto& file : files)
            writeLog ("Handed File", "Not opened, no device: " + file.getFullPathName());
        showMessageBox (TRANS (UiStrings::noDeviceConnected), TRANS (UiStrings::cantLoadPatch), 2, {}, false, true);
    };
    // A device in update mode that no upgrade of ours holds waits for
    // firmware, not for a file; told once its own box has been answered.
    hooks.isDeviceUnusable = [this]
    {
        return connection != nullptr && connection->isInUpdateMode() && ! operationHoldsDevice()
            && ! ownBoxOpen();
    };
    hooks.tellDeviceUnusable = [] (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;
        for (const auto& file : files)
        {
            writeLog ("Handed File", "Not opened, the device is in update mode: " + file.getFullPathName());
            names.add (file.getFileName());
        }
        const auto told = HandedFiles::notOpenedInUpdateMode (names);
        showMessageBox (told.title, told.text, 2, {}, false, true);
    };
    return hooks;
}

bool WendlebryApplication::operationHoldsDevice() const
{
    if (connection == nullptr)
        return false;

    if (connection->isUpgradeRunning())
        return true;

    if (connection->getMessager().isUploading() || connection->getCoefficientEngine().isEditorPaused())
        return true;

    return patchTransfer != nullptr && patchTransfer->holdsDevice();
}

HandedFiles::Wait WendlebryApplication::filesWait() const
{
    if (! modelIdentified())
        return HandedFiles::Wait::deviceNotRead;

    // Nothing is opened between an operation's messages, and no question
    // shows over it: the file waits for the operation's end.
    if (operationHoldsDevice())
        return HandedFiles::Wait::operationHolds;

    // Nor over a box or dialog of the program's own, shown or on its way
    // (a report the end of a restore posts, the save-to-slot dialog, a
    // download's question): the user decides there first.
    if (ownBoxOpen())
        return HandedFiles::Wait::ownBoxOpen;

    // The first reading of the slots ends with the device's current patch in
    // the lists; a file loaded before it would be overwritten by it. A device
    // plugged in since, of the same model too, waits for its own reading.
    const auto* model = connection->getModelRecord();
    if (model->patchCount < 1 || patchTransfer == nullptr)
        return HandedFiles::Wait::none;

    const auto* reading = patchTransfer->getReadPatchesThread();
    const bool read = reading != nullptr && reading->getModel() == model && reading->hasFinished()
                   && reading->readsTheDeviceConnected();
    return read ? HandedFiles::Wait::none : HandedFiles::Wait::deviceNotRead;
}

bool WendlebryApplication::openHandedFile (const juce::File& file)
{
    if (connection == nullptr || patchFiles == nullptr || backups == nullptr)
        return true;

    // The file is judged for the device ready now. A large one takes a
    // while, and that device may go meanwhile and another be identified: the
    // file is sent only while the same device is still the one ready, looked
    // at again just before it goes, else it waits (untouched) for the next.
    // The first reason it stopped being ready is what the log tells: a box
    // of the program's own opened meanwhile is no change of device.
    const auto judgedFor = connection->watchLink();
    juce::String waitsBecause;
    const auto stillReady = [this, judgedFor, &waitsBecause]
    {
        if (waitsBecause.isEmpty())
            waitsBecause = HandedFiles::whyWaits (judgedFor.lost(), filesWait());
        return waitsBecause.isEmpty();
    };

    using Action = PatchFileRoute::Action;
    const auto holds = PatchFileRoute::examine (file);
    const auto action = PatchFileRoute::decide (holds, file, connection->getTraits());
    const auto waitsAgain = [&file, &waitsBecause]
    {
        writeLog ("Handed File", "Waits: " + waitsBecause + ": " + file.getFullPathName());
        return false;
    };
    const bool forDevice = action == Action::loadAmpPatch || action == Action::loadCabPatch || action == Action::openBackup;
    if (forDevice && ! stillReady())
        return waitsAgain();

    writeLog ("Handed File", "Opening " + file.getFullPathName());

    // A file is "Loaded" once all its messages are out: an amplifier patch
    // when its one message has gone, a cabinet patch when the device has
    // taken its whole upload (told later). A file that did not reach the
    // device is reported by the connection.
    // The connection runs a late answer only while it exists, and this
    // object owns it.
    const auto reached = [this, file] { handedFileLoaded (file); };

    switch (action)
    {
        case Action::loadAmpPatch:
            if (connection->loadPatchFile (file, stillReady))
                reached();
            else if (waitsBecause.isNotEmpty())
                return waitsAgain();
            break;
        case Action::loadCabPatch:
            connection->loadCabPatchFile (file, [reached] (bool reachedDevice) { if (reachedDevice) reached(); }, stillReady);
            if (waitsBecause.isNotEmpty())
                return waitsAgain();
            break;
        case Action::openBackup:     backups->restoreBackup (file); break;
        case Action::offerTrash:     patchFiles->showCorruptPatchBox (file); break;
        case Action::tellCannotOpen:
        case Action::tellWrongDevice:
        case Action::tellNotPatchFile: patchFiles->reportNotLoaded (file, holds, action); break;
    }
    return true;
}

void WendlebryApplication::handedFileLoaded (const juce::File& file)
{
    writeLog ("Handed File", "Loaded " + file.getFullPathName());
    // The community page gives way to the editor.
    if (communityPage != nullptr)
        communityPage->setVisible (false);
}

bool WendlebryApplication::modelIdentified() const
{
    return connection != nullptr && connection->getModelRecord() != nullptr;
}

AmpConnection::Hooks WendlebryApplication::connectionHooks()
{
    // The model-detection window, the patch reading, the firmware check and
    // the application-update offer join here as they become part of the
    // program; until then their hooks are empty and nothing happens.
    AmpConnection::Hooks hooks;
    hooks.isModelChooserShown = [this] { return modelChooserShown.load(); };
    hooks.startReadPatches = [this] { if (patchTransfer != nullptr) patchTransfer->startReadPatches(); };
    hooks.startExportLoader = [this] (const juce::XmlElement& patches)
    {
        if (patchTransfer != nullptr)
            patchTransfer->startExportLoader (patches);
    };
    hooks.detectModel = makeModelDetectionHook ([this] { return hid != nullptr && hid->checkDeviceStillPresent(); });
    // Read on the HID thread, which is stopped before the checker goes.
    hooks.isUpdateOfferOpen = [] { return LatestVersionCheckerAndUpdater::getInstance()->isOfferOpen(); };
    // The guard is read on the message thread only, where it is made and
    // destroyed; an edit from any other thread is no user's press.
    hooks.mayEdit = [this]
    {
        return ! juce::MessageManager::existsAndIsCurrentThread()
            || deviceInputGuard == nullptr || deviceInputGuard->mayEdit();
    };
    hooks.editorContent = [this] { return mainWindow != nullptr ? mainWindow->getContentComponent() : nullptr; };
    hooks.deviceHeld = [this] { return operationHoldsDevice(); };
    // The box waits for no one: the operation that was cut has ended.
    hooks.tellIncomplete = [] (const juce::String& title, const juce::String& text)
    {
        postMessageBox (title, text, 2, true);
    };
    hooks.checkFirmware = [this] (const DeviceModelRecord* model, VersionNumber version, bool background)
    {
        if (firmwareUpdater != nullptr)
            firmwareUpdater->checkForUpdates (model, version, background);
    };
    hooks.startFirmwareUpgrade = [this] (const DeviceFamilyRecord& record)
    {
        if (firmwareUpdater != nullptr)
            firmwareUpdater->startUpgrade (record);
    };
    return hooks;
}

void WendlebryApplication::createFirmwareUpdater()
{
    FirmwareUpdater::Services services;
    services.backupPatches = [this] (const juce::String& name)
    {
        return backups != nullptr && backups->createBackupFile (name).wasWritten();
    };
    services.exportCabPatches = [this] { return backups != nullptr && backups->exportCabPatchesToFiles(); };
    services.patchesRead = [this]
    {
        const auto* reading = patchTransfer != nullptr ? patchTransfer->getReadPatchesThread() : nullptr;
        return reading == nullptr || reading->hasFinished()
            || connection == nullptr || reading->getModel() != connection->getModelRecord();
    };
    services.tell = [] (const juce::String& title, const juce::String& text, int icon)
    {
        showMessageBox (title, text, icon, {}, false, true);
    };
    services.ask = [] (const juce::String& title, const juce::String& text)
    {
        bool ok = false;
        showMessageBox (title, text, 1, {}, true, true, [&ok] { ok = true; });
        return ok;
    };
    services.forceOffer = []
    {
        const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
        return juce::KeyPress::isKeyCurrentlyDown ('f') && mods.isCtrlDown() && ! mods.isShiftDown() && ! mods.isAltDown();
    };
    firmwareUpdater = std::make_unique<FirmwareUpdater> (*firmwareCatalogue, *connection, services);
}

LatestVersionCheckerAndUpdater::Hooks WendlebryApplication::updateCheckerHooks()
{
    LatestVersionCheckerAndUpdater::Hooks hooks;
    hooks.releasesUrl = [this] { return userSettings != nullptr ? EndpointSettings (*userSettings).releasesUrl() : juce::String(); };
    hooks.executable = [] { return InstallLocation::executable(); };
    hooks.forceKeyHeld = []
    {
        const auto modifiers = juce::ModifierKeys::getCurrentModifiersRealtime().withoutMouseButtons();
        return modifiers == juce::ModifierKeys (juce::ModifierKeys::ctrlModifier) && juce::KeyPress::isKeyCurrentlyDown ('F');
    };
    // A firmware check held back for the offer runs now.
    hooks.offerClosed = [this] { if (connection != nullptr) connection->offerAnswered(); };
    hooks.replaceExecutableAndRestart = [this] (const juce::File& newExecutable, const juce::File& executable)
    {
        if (! executable.existsAsFile())
            return;

        if (SelfReplacement::start ((int) ::getpid(), newExecutable, executable) == 0)
        {
            writeLog (UiStrings::autoUpdater, "The helper that replaces the executable did not start");
            newExecutable.deleteFile();
            showMessageBox (TRANS (UiStrings::installationFailed), TRANS (UiStrings::helperNotStarted), 2, {}, false, true);
            return;
        }

        userSettings->setValue (SettingsKeys::justUpdated, true);
        // Quits once the job that called this has gone; the helper waits for it.
        postToRunningApp ([] (WendlebryApplication& app) { app.systemRequestedQuit(); });
    };
    return hooks;
}

void WendlebryApplication::closeHandedFiles()
{
    // What still waited is named in the log once, never dropped unsaid.
    if (handedFiles != nullptr)
        for (const auto& file : handedFiles->close())
            writeLog ("Handed File", "Not opened, the program closed: " + file.getFullPathName());
}

void WendlebryApplication::systemRequestedQuit()
{
    // First of all: the boxes closed below return into the queue's loop,
    // which must not open the next file on the way out.
    closeHandedFiles();

    // A modal window runs a nested message loop inside the code that opened
    // it (the bias window inside the settings page's click), and this may be
    // called from that loop. Shutting down here would delete the window's
    // owner and the connection under that code, which then returns into
    // them. The windows are closed and the loops asked to end; the framework
    // shuts down once the outermost one has returned.
    //
    // A box cancelled here counts as closed at once, though its loop returns
    // only later: a second request meanwhile (a second signal, a logout's
    // HUP beside its TERM, the window's close) finds no box open and must
    // not shut down under those loops either. It ends what opened since and
    // asks for the end again; the framework still shuts down once.
    if (auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating();
        modal != nullptr && modal->getNumModalComponents() > 0)
    {
        modal->cancelAllModalComponents();
        quitLeftToTheFramework = true;
    }

    if (quitLeftToTheFramework)
    {
        quit();
        if (loopWaker != nullptr)
            loopWaker->wake();
        return;
    }

    shutdown();
    quit();
    if (loopWaker != nullptr)
        loopWaker->wake();
}

void WendlebryApplication::shutdown()
{
    // Threads first, so that nothing below is deleted while a thread still
    // uses it: the signal watcher and the hand-over listener, then the HID thread and every worker.
    terminationSignal = nullptr;
    inputTrace = nullptr;
    if (singleInstance != nullptr)
        singleInstance->stop();
    // Kept, as a box of a file being opened may still be up; it opens nothing
    // more.
    closeHandedFiles();
    // A restore (or the reading of the slots) ends at its next whole step
    // while the link still stands: closing never leaves a slot with a new
    // name and its old values.
    if (patchTransfer != nullptr)
        patchTransfer->stopJobs();
    // What the link's closing cuts is the quit's doing, not a lost device.
    if (connection != nullptr)
        connection->beginQuitting();
    if (hid != nullptr)
        hid->stop();   // marks the link disconnected
    // Its check, offer and upgrade job end here, while the look-and-feel,
    // the connection and the catalogue they use still stand.
    firmwareUpdater = nullptr;
    // The update check's thread, and a download job with its window.
    LatestVersionCheckerAndUpdater::deleteInstance();

    stopTimer();
    if (splash != nullptr)
        splash->onShown = nullptr;

    if (keepAwake != nullptr)
        keepAwake->stop();

    // The last save while the log is still open, so that a failure is told
    // there; the window stores the same place again when it goes.
    if (mainWindow != nullptr)
        mainWindow->storePosition();
    if (userSettings != nullptr)
        userSettings->saveIfNeeded();

    if (! closingLinesWritten)
    {
        closingLinesWritten = true;
        LogFile::writeClosingLines();
    }

    if (logger != nullptr && juce::Logger::getCurrentLogger() == logger.get())
        juce::Logger::setCurrentLogger (nullptr);

    // The display maker holds nothing and stays, so that a job made after
    // shutdown is still shown; the hooks that reach the application go.
    WendlebryThreadWithProgress::setLaunchHook ({});
    ProgressWindow::setButtonLayout ({});
    TorVanCoeffs::setWindowsEnabledHook ({});
    OKCancelBox::setCentreHook ({});

    // The window takes the views and the floating selection windows with it
    // while the look-and-feel they were built with is still the default.
    mainWindow = nullptr;
    windowIcons = nullptr;

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::LocalisedStrings::setCurrentMappings (nullptr);

    setCurrentSettings (nullptr);
    userSettings = nullptr;

    // The transport, then the connection (the window manager goes with it),
    // before the table they use.
    if (connection != nullptr)
        connection->setMessageSender (nullptr);
    hid = nullptr;
    patchTransfer = nullptr;
    patchFiles = nullptr;
    patchFileDialogs = nullptr;
    backups = nullptr;
    deviceInputGuard = nullptr;
    connection = nullptr;
    WindowManager::deleteInstance();
    deviceTable = nullptr;

    logger = nullptr;
    firmwareCatalogue = nullptr;

    shutDown = true;
}
