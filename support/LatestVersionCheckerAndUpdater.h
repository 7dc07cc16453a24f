#pragma once

#include "base/ServerConversation.h"
#include "base/VersionNumber.h"
#include "support/DownloadAndInstallThread.h"
#include "support/model/ReleaseInfo.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

// The application's own update check: asks the release service for the
// latest release, compares it with the running version and offers a newer
// one, either to download, verify and install it (when the release
// publishes a checksum and the executable's folder is the user's to write)
// or to open its release page. It owns the download job and its "VersionChecker"
// thread.
//
// Threads: on the message thread run checkForNewVersion, the offer, and the
// download job's start and end; the query, the comparison and the
// result boxes run on the checker thread (a box blocks it). isOfferOpen is
// atomic and read by the device link's thread, which never waits on it: each
// end of an offer calls offerClosed, and the device link's held-back
// firmware check runs then.
class LatestVersionCheckerAndUpdater : public juce::DeletedAtShutdown,
                                       private juce::Thread
{
public:
    // One message box; showBox returns once it is answered.
    struct Box
    {
        juce::String title, text, okText;
        int iconType = 0;   // 1 question, 2 warning, 3 information
        bool hasCancel = false;
        std::function<void()> onOk, onCancel;
    };

    // What the application plugs in (message thread, before the first check).
    // Empty hooks have the defaults said beside them.
    struct Hooks
    {
        std::function<juce::String()> releasesUrl;       // the releases endpoint ("…/releases/"); none: no check
        std::function<juce::File()> executable;          // the running executable
        std::function<juce::File()> workFolder;          // where the archive is unpacked: the current folder
        std::function<bool (const juce::File& folder)> folderIsWritable;
        std::function<bool()> forceKeyHeld;               // message thread: Ctrl+F held, offer whatever the version
        std::function<void()> offerClosed;                // message thread, at each end of an offer
        // Message thread, after a successful installation: start the helper
        // and quit. Default: nothing.
        std::function<void (const juce::File& newExecutable, const juce::File& executable)> replaceExecutableAndRestart;
        std::function<void (const juce::String& url)> openPage;   // default: the system's browser
        std::function<void (const Box&)> showBox;                  // default: showMessageBox
    };

    enum class Result
    {
        serverError,    // no answer, or an address that is not allowed
        answerRefused,  // an answer that is no release record, or one larger or more crowded than any
        upToDate,
        noDownload,     // newer, but no archive for this system
        offerInstall,   // newer, archive and checksum published, folder writable
        offerPage       // newer, but only its release page can be offered
    };

    struct Outcome
    {
        Result result = Result::serverError;
        ReleaseInfo release;
        ReleaseAsset asset, checksumAsset;
        juce::String reason;   // for the log: why the page is offered instead
    };

    static LatestVersionCheckerAndUpdater* getInstance();
    // Deletes the one instance (stopping its thread) when there is one.
    static void deleteInstance();

    ~LatestVersionCheckerAndUpdater() override;

    void setHooks (Hooks newHooks);

    // Starts a check unless one runs. In background mode only an offer is
    // shown; the other results are only logged.
    void checkForNewVersion (bool background);
    bool isChecking() const { return isThreadRunning(); }

    // True from the moment an offer is posted until the user has declined
    // it or its download has ended.
    bool isOfferOpen() const noexcept { return offerOpen.load(); }

    // The query and the decisions of one check (any thread; blocks it).
    // forced offers the latest release whatever its version. The query
    // gives up once overallLimitMs has passed, however the server trickles.
    static constexpr int queryTimeoutMs = 1000;
    static constexpr int queryOverallLimitMs = 20000;
    Outcome check (bool forced, int overallLimitMs = queryOverallLimitMs) const;

    // The query for one release by name ("latest" for the newest): none when
    // no address is set, the server does not answer well or the answer is
    // not a release record (the reason is logged, and refused set when
    // given). Blocks the calling thread.
    std::optional<ReleaseInfo> fetchReleaseInfo (const juce::String& releaseName,
                                                 int overallLimitMs = queryOverallLimitMs,
                                                 bool* refused = nullptr) const;

    // The offer of a newer release (message thread).
    void showUpdateOffer (const Outcome& outcome);
    // Creates the download job; a previous one is deleted.
    void startDownload (const ReleaseAsset& asset, const ReleaseAsset& checksumAsset);
    DownloadAndInstallThread* getDownloadJob() const noexcept { return downloadThread.get(); }

    // The installed version: the application's own.
    static VersionNumber installedVersion();

private:
    LatestVersionCheckerAndUpdater();

    void run() override;
    // On the checker thread: logs the outcome and shows its box (unless in
    // background mode), or posts the offer.
    void report (const Outcome& outcome);
    void downloadFinished (const juce::String& error);
    void closeOffer();
    void show (const Box& box) const;
    juce::File executable() const;

    std::atomic<bool> background { true };
    std::atomic<bool> forced { false };   // the force keys, read when the check was asked for
    std::atomic<bool> offerOpen { false };
    std::unique_ptr<DownloadAndInstallThread> downloadThread;
    // Cancelled only when this object goes: ends a running query at once.
    mutable ServerConversation network;
    Hooks hooks;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    static std::atomic<LatestVersionCheckerAndUpdater*> instance;

    JUCE_DECLARE_NON_COPYABLE (LatestVersionCheckerAndUpdater)
};
