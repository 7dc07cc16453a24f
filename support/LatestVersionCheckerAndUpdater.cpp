/*
 * Runs one update check at a time on its own low-priority thread: run fetches the latest release
 * record, check picks one of the results, and report logs that result and either shows a box or
 * posts the offer to the message thread. The offer's OK starts a download job, and the job's
 * completion calls downloadFinished, which closes the offer and, on success, calls the restart
 * hook. A shared token is reset first in the destructor, so no callback posted earlier can reach a
 * deleted object. offerOpen is raised before the offer is posted and lowered only by closeOffer.
 */
#include "support/LatestVersionCheckerAndUpdater.h"

#include "base/ShownDate.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "platform/InstallLocation.h"
#include "support/model/UpdateRules.h"
#include "widgets/OKCancelBox.h"

// The single published instance: null until getInstance wins the exchange, and set back to null by
// the destructor only while it still points at that object.
std::atomic<LatestVersionCheckerAndUpdater*> LatestVersionCheckerAndUpdater::instance { nullptr };

namespace
{
    // The wait handed to stopThread in the destructor.
    constexpr int stopWaitMs = 6000;

    void log (const juce::String& message)
    {
        writeLog (UiStrings::autoUpdater, message);
    }
}

LatestVersionCheckerAndUpdater* LatestVersionCheckerAndUpdater::getInstance()
{
    // Once an instance is published, every caller gets it without allocating.
    if (auto* existing = instance.load())
        return existing;

    auto* created = new LatestVersionCheckerAndUpdater();
    LatestVersionCheckerAndUpdater* expected = nullptr;
    // Only the first thread to swap null for its object publishes it; a losing thread finds the
    // winner's pointer written back into expected.
    if (instance.compare_exchange_strong (expected, created))
        return created;

    // Another thread published one first.
    delete created;
    return expected;
}

void LatestVersionCheckerAndUpdater::deleteInstance()
{
    // The destructor clears instance itself, so a later getInstance makes a fresh object; when
    // there is no instance, this deletes null and does nothing.
    delete instance.load();
}

LatestVersionCheckerAndUpdater::LatestVersionCheckerAndUpdater()
    : juce::Thread ("VersionChecker")
{
}

LatestVersionCheckerAndUpdater::~LatestVersionCheckerAndUpdater()
{
    // Expiring the token first makes every lambda already posted with callAsync, and the
    // download's completion, skip its body instead of using this object while it is torn down.
    alive.reset();
    // A box the thread waits on gives up once the thread is asked to exit;
    // a query ends at once when cancelled, whatever pace the server keeps.
    signalThreadShouldExit();
    network.cancel();
    stopThread (stopWaitMs);
    auto* self = this;
    // Clears the published pointer only when it still names this object, so an instance published
    // by another thread is left alone.
    instance.compare_exchange_strong (self, nullptr);
    // The download job goes last, after the checker thread has stopped; its completion can no
    // longer reach this object because the token has expired.
    downloadThread = nullptr;
}

void LatestVersionCheckerAndUpdater::setHooks (Hooks newHooks)
{
    JUCE_ASSERT_MESSAGE_THREAD
    jassert (! isThreadRunning());
    // Hooks are replaced only while no check runs, because the checker thread reads them without a
    // lock.
    hooks = std::move (newHooks);
}

VersionNumber LatestVersionCheckerAndUpdater::installedVersion()
{
    return VersionNumber (JUCE_APPLICATION_VERSION_STRING);
}

juce::File LatestVersionCheckerAndUpdater::executable() const
{
    // Like every hook here, an empty one falls back to the platform default.
    return hooks.executable ? hooks.executable() : InstallLocation::executable();
}

void LatestVersionCheckerAndUpdater::checkForNewVersion (bool inBackground)
{
    // A request made while a check runs is dropped, not queued, so background and forced keep the
    // values of the running check.
    if (isThreadRunning())
        return;

    background = inBackground;
    // Read here, on the message thread, where the key state is kept.
    forced = hooks.forceKeyHeld && hooks.forceKeyHeld();
    // Both flags are set before the thread starts, so run reads the values of this request.
    startThread (juce::Thread::Priority::low);

    log (TRANS (UiStrings::checkingForNew) + JUCE_APPLICATION_NAME_STRING + TRANS (UiStrings::versionWithBackground)
         + (inBackground ? TRANS (UiStrings::t) : TRANS (UiStrings::f)));
}

void LatestVersionCheckerAndUpdater::run()
{
    // The whole check runs here with the force flag captured at request time; report runs on this
    // same thread, so a result box shown outside background mode blocks it until it is answered.
    report (check (forced.load()));
}

std::optional<ReleaseInfo> LatestVersionCheckerAndUpdater::fetchReleaseInfo (const juce::String& releaseName, int overallLimitMs,
                                                                             bool* refused) const
{
    const auto base = hooks.releasesUrl ? hooks.releasesUrl() : juce::String();
    // With no releases address no query is made, and refused stays false, so check reports
    // serverError.
    if (base.isEmpty())
        return {};

    ServerConversation::Request request;
    // The release name is appended as it is, so the base must end with its separator: a base
    // '…/releases/' plus 'latest' asks for '…/releases/latest'.
    request.url = base + releaseName;
    request.connectionTimeoutMs = queryTimeoutMs;
    request.maxRedirects = 5;
    request.overallTimeoutMs = overallLimitMs;
    request.maxBytes = (juce::int64) ReleaseInfo::maxBytes;
    // Lets the exchange end early once the destructor has asked this thread to exit.
    request.shouldStop = [this] { return threadShouldExit(); };

    const auto answer = network.exchange (request);
    // A refused address is only logged; refused stays false, so check reports it as a server
    // error, not as a refused answer.
    if (answer.wasRefused())
        log ("Release address refused, only https is asked: " + answer.url);
    // The server answered, with more than any release record holds: the
    // answer is refused as such, not taken for a failed connection.
    if (answer.outcome == ServerConversation::Outcome::tooLarge)
    {
        log ("Release record refused: the answer is larger than a release record can be ("
             + juce::String ((juce::int64) ReleaseInfo::maxBytes) + " bytes at most)");
        if (refused != nullptr)
            *refused = true;
    }
    // Any other failure, such as a bad status or a stop, returns empty and leaves refused
    // untouched.
    if (! answer.isOk())
        return {};

    juce::String whyNot;
    // A record that does not parse sets refused, so a server that was reached but sent an
    // unreadable record leads to answerRefused.
    auto release = ReleaseInfo::parse (answer.body.toString(), &whyNot);
    if (! release.has_value())
    {
        log ("Release record refused: " + whyNot);
        if (refused != nullptr)
            *refused = true;
    }
    return release;
}

LatestVersionCheckerAndUpdater::Outcome LatestVersionCheckerAndUpdater::check (bool forceOffer, int overallLimitMs) const
{
    // The default result is serverError, so every early return without a refusal reports a failed
    // connection.
    Outcome outcome;

    bool refused = false;
    const auto release = fetchReleaseInfo ("latest", overallLimitMs, &refused);
    if (! release.has_value())
    {
        if (refused)
            outcome.result = Result::answerRefused;
        return outcome;
    }

    outcome.release = *release;
    // shouldOffer compares the release with the running version; forceOffer lets the release
    // through whatever its version.
    if (! UpdateRules::shouldOffer (release->version, installedVersion(), forceOffer))
    {
        outcome.result = Result::upToDate;
        return outcome;
    }

    // The archive for this application and version is found by its expected name; without it
    // nothing can be installed.
    const auto* asset = release->findAsset (UpdateRules::expectedAssetName (JUCE_APPLICATION_NAME_STRING, release->version));
    if (asset == nullptr)
    {
        outcome.result = Result::noDownload;
        return outcome;
    }

    outcome.asset = *asset;
    outcome.result = Result::offerInstall;

    const auto folder = executable().getParentDirectory();
    // Writability is asked even when no checksum is published, but only the first reason is kept:
    // a missing checksum is logged in place of an unwritable folder.
    const auto writable = hooks.folderIsWritable ? hooks.folderIsWritable (folder) : InstallLocation::folderIsWritable (folder);

    if (const auto* checksum = release->findAsset (UpdateRules::checksumAssetName (asset->name)))
        outcome.checksumAsset = *checksum;
    else
        outcome.reason = "no checksum is published for " + asset->name;

    if (outcome.reason.isEmpty() && ! writable)
        outcome.reason = "the folder " + folder.getFullPathName() + " is not writable";

    // Any reason turns the install offer into a page offer; the asset stays filled in, but the
    // page offer does not use it.
    if (outcome.reason.isNotEmpty())
        outcome.result = Result::offerPage;

    return outcome;
}

void LatestVersionCheckerAndUpdater::report (const Outcome& outcome)
{
    const auto appName = juce::String (JUCE_APPLICATION_NAME_STRING);
    const auto installed = installedVersion().toString();

    switch (outcome.result)
    {
        case Result::serverError:
        case Result::answerRefused:
            // A refused answer was logged as such where it was read: the
            // server was reached, so it is not called a failed connection.
            if (outcome.result == Result::serverError)
                log (TRANS (UiStrings::serverConnectionError));
            // In background mode failures only go to the log; otherwise the box is shown from this
            // thread and blocks it until it is answered.
            if (! background)
                show ({ TRANS (UiStrings::serverCommsError), TRANS (UiStrings::serverCommsFailure), {}, 2, false, {}, {} });
            return;

        case Result::upToDate:
            log (TRANS (UiStrings::noNewVersion));
            if (! background)
                show ({ appName + TRANS (UiStrings::upToDate),
                        TRANS (UiStrings::noNewVersion_Current) + installed + TRANS (UiStrings::buildDate)
                            + ShownDate::dayMonthYearTime (juce::Time::getCompilationDate()) + "\n\n" + TRANS (UiStrings::rightsNotice),
                        {}, 3, false, {}, {} });
            return;

        case Result::noDownload:
            log ("Version " + outcome.release.version.toString() + " has no download named "
                 + UpdateRules::expectedAssetName (appName, outcome.release.version));
            if (! background)
                show ({ TRANS (UiStrings::downloadFailed), TRANS (UiStrings::tryAgain), {}, 2, false, {}, {} });
            return;

        case Result::offerInstall:
        case Result::offerPage:
            break;
    }

    // Only the two offer results reach this point; for offerPage the reason tells why installation
    // is not offered.
    log ("Current version " + installed + ", latest version " + outcome.release.version.toString()
         + (outcome.result == Result::offerPage ? ", offered as a page: " + outcome.reason : juce::String()));

    // Open from here on, so that a device identified before the offer shows
    // already holds back its firmware check.
    offerOpen = true;
    // The offer is posted to the message thread, and the weak token drops it if this object is
    // destroyed before the queue reaches it.
    std::weak_ptr<bool> token = alive;
    juce::MessageManager::callAsync ([this, token, outcome]
    {
        if (token.lock() != nullptr)
            showUpdateOffer (outcome);
    });
}

void LatestVersionCheckerAndUpdater::showUpdateOffer (const Outcome& outcome)
{
    JUCE_ASSERT_MESSAGE_THREAD
    offerOpen = true;

    const auto versionText = outcome.release.version.toString();
    auto text = TRANS (UiStrings::currentVersion) + installedVersion().toString()
              + TRANS (UiStrings::latestVersion) + versionText + "\n\n" + outcome.release.notes;

    Box box;
    box.title = TRANS (UiStrings::n) + JUCE_APPLICATION_NAME_STRING + TRANS (UiStrings::versionAvailable);
    box.iconType = 1;
    box.hasCancel = true;
    // Declining ends the offer, which lowers offerOpen and calls offerClosed.
    box.onCancel = [this] { closeOffer(); };

    if (outcome.result == Result::offerInstall)
    {
        box.okText = TRANS (UiStrings::downloadInstall);
        // The assets are copied into the lambda, so the OK button still works after outcome is
        // gone.
        box.onOk = [this, asset = outcome.asset, checksum = outcome.checksumAsset] { startDownload (asset, checksum); };
    }
    else
    {
        text += TRANS (UiStrings::manualInstallOnly);
        box.okText = TRANS (UiStrings::openReleasePage);
        box.onOk = [this, page = outcome.release.pageUrl]
        {
            // The page address is checked before it is opened; a disallowed address is skipped
            // without a message, and the offer still closes.
            if (UpdateRules::isAllowedAddress (page))
            {
                if (hooks.openPage)
                    hooks.openPage (page);
                else
                    juce::URL (page).launchInDefaultBrowser();
            }
            closeOffer();
        };
    }

    box.text = text;
    show (box);
}

void LatestVersionCheckerAndUpdater::startDownload (const ReleaseAsset& asset, const ReleaseAsset& checksumAsset)
{
    JUCE_ASSERT_MESSAGE_THREAD
    offerOpen = true;

    const auto exe = executable();
    DownloadAndInstallThread::Job job;
    job.asset = asset;
    job.checksumAsset = checksumAsset;
    job.executableFile = exe;
    job.target.appName = JUCE_APPLICATION_NAME_STRING;
    job.target.workFolder = hooks.workFolder ? hooks.workFolder() : juce::File::getCurrentWorkingDirectory();
    // The new executable's name comes from newExecutableFile, the same name downloadFinished later
    // passes to the restart hook.
    job.target.newExecutable = UpdateRules::newExecutableFile (exe);

    // The previous job goes first: its window must not outlive it.
    downloadThread = nullptr;
    std::weak_ptr<bool> token = alive;
    // The completion goes through the token, so a job that finishes while this object is being
    // destroyed calls nothing.
    downloadThread = std::make_unique<DownloadAndInstallThread> (job, [this, token] (const juce::String& error)
    {
        if (token.lock() != nullptr)
            downloadFinished (error);
    });
}

void LatestVersionCheckerAndUpdater::downloadFinished (const juce::String& error)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // This runs inside the job's own completion: the job goes afterwards.
    std::weak_ptr<bool> token = alive;
    juce::MessageManager::callAsync ([this, token]
    {
        // Whatever job downloadThread holds by then is deleted only once it is no longer active.
        if (token.lock() != nullptr && downloadThread != nullptr && ! downloadThread->isActive())
            downloadThread = nullptr;
    });

    // The offer ends here either way, so a firmware check held back for it
    // runs while the user reads what follows.
    closeOffer();

    // A failure is logged at once, but its box is posted, so it is shown after this completion has
    // returned.
    if (error.isNotEmpty())
    {
        log (TRANS (UiStrings::installationFailed) + ": " + error);
        juce::MessageManager::callAsync ([this, token, error]
        {
            if (token.lock() != nullptr)
                show ({ TRANS (UiStrings::installationFailed), error, {}, 2, false, {}, {} });
        });
        return;
    }

    // Last: the hook may end the application.
    if (hooks.replaceExecutableAndRestart)
    {
        // The restart hook gets the new file's path and the running executable's path, the pair
        // the job wrote next to each other.
        const auto exe = executable();
        hooks.replaceExecutableAndRestart (UpdateRules::newExecutableFile (exe), exe);
    }
}

void LatestVersionCheckerAndUpdater::closeOffer()
{
    // The flag is lowered before the hook runs, so a firmware check started from offerClosed
    // already sees the offer as ended.
    offerOpen = false;
    if (hooks.offerClosed)
        hooks.offerClosed();
}

void LatestVersionCheckerAndUpdater::show (const Box& box) const
{
    // With no showBox hook, the box's fields go to showMessageBox.
    if (hooks.showBox)
        hooks.showBox (box);
    else
        showMessageBox (box.title, box.text, box.iconType, box.okText, box.hasCancel, true, box.onOk, box.onCancel);
}
