#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "base/UserSettings.h"
#include "device/state/AmpConnection.h"
#include "device/files/PatchFiles.h"
#include "device/state/PatchTransfer.h"
#include "app/ui/HandedFiles.h"
#include "app/ui/MainViewSources.h"
#include "platform/HidBackend.h"
#include "support/LatestVersionCheckerAndUpdater.h"

#include <atomic>

class Backups;
class Community;
class DeviceTable;
class DeviceInputGuard;
class HIDClass;
class InputTrace;
class FirmwareCatalogue;
class FirmwareUpdater;
class KeepAwake;
class MainWindow;
class WindowIcons;
class SingleInstance;
class TerminationSignal;
class MessageLoopWaker;
class WendlebryLookAndFeel;
class WendlebrySplashScreen;

// The one application object. It owns every long-lived service, creates
// them in a fixed order in initialise up to the splash screen and, once the
// splash is on the screen, the icons and the windows (buildWindows), finishes
// the start-up from a one-shot timer 3000 ms after initialise (main window
// shown, device search and update check started, command line handled), and
// tears them down in a set order at shutdown. The rest of the program finds
// them via getApp().
class WendlebryApplication : public juce::JUCEApplication,
                             private juce::Timer
{
public:
    // The HID layer the device search works on: the system's hidapi in the
    // program (its entry point gives it), a simulated bus in tests. Without
    // one there is no device search.
    explicit WendlebryApplication (std::unique_ptr<HidBackend> hidLayer = nullptr);
    ~WendlebryApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    // The framework's own hand-over of a second start does nothing on Linux
    // (the second start would end and its file would be lost), so the
    // program guards itself with its own channel in initialise.
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    // Safe to run when initialise never ran and a second time: the closing
    // log lines are written once.
    void shutdown() override;
    // A file path handed over by a second start, exactly as given; queued and
    // opened in turn once the device is ready.
    void anotherInstanceStarted (const juce::String& commandLine) override;
    // The same, and held runs once the file waits in the queue (or at once
    // when there is no file), before it is opened.
    void anotherInstanceStarted (const juce::String& commandLine, const std::function<void()>& held);
    // Runs the whole shutdown at once, then ends the message loop.
    void systemRequestedQuit() override;
    void memoryWarningReceived() override {}
    bool backButtonPressed() override { return false; }

    // Opens the log file when none is open, then writes its header. Returns
    // whether a log file is open.
    bool startFileLogging();

    // 1 English (and any unknown index), 2 Spanish, 3 French, 4 Portuguese.
    void setLanguage (int index);

    // Long-lived services, in the order they are declared (and released in
    // reverse). Services that are not part of the program yet have their slot
    // here and in initialise/shutdown.
    // The application look-and-feel, made the default look-and-feel in
    // initialise. Declared first so that it outlives every component.
    std::unique_ptr<WendlebryLookAndFeel> lookAndFeel;
    std::unique_ptr<UserSettings> userSettings;
    std::unique_ptr<HidBackend> hidBackend;
    std::unique_ptr<DeviceTable> deviceTable;
    // The connected device as the program sees it.
    std::unique_ptr<AmpConnection> connection;
    // Ends the menus and presses begun for a device that has gone; made
    // after the connection, goes before it (message thread only).
    std::unique_ptr<DeviceInputGuard> deviceInputGuard;
    std::unique_ptr<PatchTransfer> patchTransfer;   // the jobs that move patches; goes before the connection
    std::unique_ptr<PatchFilePrompts> patchFileDialogs;
    std::unique_ptr<PatchFiles> patchFiles;         // the patch-file readers and writers; go before the connection
    std::unique_ptr<Backups> backups;               // backup files of the device's patches; goes before the connection
    // The HID transport thread. Created in initialise, started by the
    // start-up timer, stopped first in shutdown.
    std::unique_ptr<HIDClass> hid;
    std::unique_ptr<FirmwareCatalogue> firmwareCatalogue;
    // The firmware check, offer and upgrade job; goes before the connection and the catalogue.
    std::unique_ptr<FirmwareUpdater> firmwareUpdater;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<WindowIcons> windowIcons;   // the icon on every window the program opens
    // The icon store is built once the splash shows and reached through getIcons().
    std::unique_ptr<juce::FileLogger> logger;   // only while logging is on
    std::unique_ptr<Community> communityPage;
    std::unique_ptr<InputTrace> inputTrace;   // only when the environment asks for it
    // Set by the top bar while its model chooser shows; read by the device
    // link on its own thread.
    std::atomic<bool> modelChooserShown { false };
    // The setting createLogs as read at start-up.
    bool loggingOn = false;
    juce::String commandLine;

    static constexpr int startUpDelayMs = 3000;
    // When the windows are built though the splash screen never showed.
    static constexpr int buildWindowsAnywayMs = 1000;

private:
    void timerCallback() override;
    MainViewSources makeViewSources();
    bool claimSingleInstance();
    juce::StringArray registerFileTypes (const std::vector<juce::Image>& icons);
    // Runs the action on the message thread, unless shutdown has run by then.
    static void postToRunningApp (std::function<void (WendlebryApplication&)> action);
    void checkProgramFilesLocation (std::function<void()> then);
    // What initialise leaves until the splash screen shows: the icons, the
    // file types, the main window with every view, the window icons and the
    // sleep inhibitor. Runs once.
    void buildWindows();
    void finishStartUp();
    bool modelIdentified() const;
    AmpConnection::Hooks connectionHooks();
    void createFirmwareUpdater();
    LatestVersionCheckerAndUpdater::Hooks updateCheckerHooks();
    juce::File resolveCommandLinePath (const juce::String& line) const;
    // The file path of this start's command line, as given.
    static juce::String pathFromCommandLine (const juce::String& line);
    // The command line's arguments as given (OsText), and the line as the
    // log shows it.
    static juce::StringArray commandLineArguments();
    static juce::String commandLineText (const juce::String& line);
    HandedFiles::Hooks handedFileHooks();
    // Why a handed file may not be opened now (HandedFiles::Wait).
    HandedFiles::Wait filesWait() const;
    bool deviceReadyForFiles() const { return filesWait() == HandedFiles::Wait::none; }
    // The one rule for what arrives while the device is in use: true while an
    // operation of several messages holds it (the slots being read, a
    // restore from the moment it is confirmed, the cabinet filters on their
    // way or held for their pause, a firmware upgrade). Handed files wait
    // meanwhile and open in order once it ends; what the user opens in the
    // program is refused with the busy box (AmpConnection::refusedWhileHeld).
    bool operationHoldsDevice() const;
    // Routes one handed file to the reader of what it holds. False, with
    // nothing sent, when the device it was judged for is no longer the one
    // ready when it would be sent: the file waits again.
    bool openHandedFile (const juce::File& file);
    void handedFileLoaded (const juce::File& file);
    // Stops the queue for good (the program is closing) and names what waited.
    void closeHandedFiles();

    // Channels to the system; both are ended first in shutdown.
    std::unique_ptr<SingleInstance> singleInstance;
    std::unique_ptr<KeepAwake> keepAwake;
    std::unique_ptr<TerminationSignal> terminationSignal;
    // The files handed to the program, waiting for the device or their turn.
    std::unique_ptr<HandedFiles> handedFiles;
    // Woken after the request to quit, so the message loop sees it; lives
    // until the application object goes, after the loop has ended.
    std::unique_ptr<MessageLoopWaker> loopWaker;
    juce::File launchFolder;
    // The splash screen deletes itself; this only lets shutdown take back
    // its call for the rest of the start.
    juce::Component::SafePointer<WendlebrySplashScreen> splash;
    bool windowsBuilt = false, buildingWindows = false;
    bool closingLinesWritten = false;
    bool shutDown = false;
    // A quit asked for inside a modal loop: shutdown waits for the framework,
    // after the outermost loop has returned.
    bool quitLeftToTheFramework = false;

    JUCE_DECLARE_NON_COPYABLE (WendlebryApplication)
};

// The application object, from anywhere.
WendlebryApplication& getApp();
