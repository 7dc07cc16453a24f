/*
 * Runs one accepted update on its own thread: run downloads the archive, then its checksum file,
 * then verifies and installs, and the first non-empty error text ends the chain. Both transfers go
 * through the one network member, so stopRequested's cancel ends whichever is in flight, while
 * each request's shouldStop also watches threadShouldExit. The final text is kept in result, which
 * threadComplete reads after the job returns and hands to onInstalled.
 */
#include "support/DownloadAndInstallThread.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "support/model/UpdateRules.h"

namespace
{
    // A checksum file is one line; anything much longer is not one.
    constexpr juce::int64 maxChecksumBytes = 4096;
}

DownloadAndInstallThread::DownloadAndInstallThread (Job jobToRun, Finished finished)
    : WendlebryThreadWithProgress (TRANS (UiStrings::downloading), true, {}),
      job (std::move (jobToRun)),
      onInstalled (std::move (finished))
{
    // Launched only in the body, after job and onInstalled have been set, because run reads them
    // as soon as the thread starts.
    launchThread (juce::Thread::Priority::low);
}

DownloadAndInstallThread::~DownloadAndInstallThread()
{
    stopJob();
}

void DownloadAndInstallThread::run()
{
    setProgress (0.0);

    juce::MemoryBlock data;
    juce::String digest;
    auto error = download (data);

    // Each step runs only while no earlier step has left error text, so the first failure is the
    // one reported.
    if (error.isEmpty())
        error = downloadChecksum (digest);

    // A job asked to stop never goes on to install.
    if (error.isEmpty() && threadShouldExit())
        error = TRANS (UiStrings::cancelled);

    if (error.isEmpty())
    {
        // Reached only with the archive and digest in hand and no stop asked for.
        error = install (data, digest);

        if (error.isEmpty())
        {
            setStatusMessage (juce::String (JUCE_APPLICATION_NAME_STRING) + TRANS (UiStrings::restartToCompleteUpdate));
            // A stop during the restart notice counts as a cancel, so the executable just
            // installed is removed again.
            if (! waitUnlessStopping (restartNoticeMs))
                error = TRANS (UiStrings::cancelled);

            // Stopped after all: nothing of the update is left behind.
            if (error.isNotEmpty())
                job.target.newExecutable.deleteFile();
        }
    }

    result = error;
}

juce::String DownloadAndInstallThread::failedFrom (const juce::String& url) const
{
    return TRANS (UiStrings::failedDownloadFrom) + url;
}

juce::String DownloadAndInstallThread::download (juce::MemoryBlock& data)
{
    setStatusMessage (TRANS (UiStrings::downloading));

    auto request = assetRequest (job.asset.url);
    // Never more than the release says: a longer answer is not this asset.
    request.maxBytes = juce::jmax<juce::int64> (0, job.asset.size);
    request.onProgress = [this] (juce::int64 bytes)
    {
        setStatusMessage (juce::File::descriptionOfSizeInBytes (bytes) + " / "
                          + juce::File::descriptionOfSizeInBytes (job.asset.size));
        // For example, 512 of 2048 bytes shows 0.25; with no size known the bar stays at 0.
        setProgress (job.asset.size > 0 ? (double) bytes / (double) job.asset.size : 0.0);
    };

    auto answer = network.exchange (request);

    using Outcome = ServerConversation::Outcome;
    switch (answer.outcome)
    {
        case Outcome::ok:               data = std::move (answer.body); return {};
        case Outcome::cancelled:        return TRANS (UiStrings::cancelledByUser);
        case Outcome::tooLarge:         return TRANS (UiStrings::updateSizeMismatch) + job.asset.name;
        case Outcome::refused:
        // These name answer.url, the address that refused, which may differ from the asset's own
        // address after a redirect.
        case Outcome::redirectRefused:  return failedFrom (answer.url);
        case Outcome::serverError:
        case Outcome::tooManyRedirects:
        case Outcome::cannotConnect:
        case Outcome::timedOut:
        case Outcome::cutShort:
        // These fall through to be logged and reported against the asset's address.
        case Outcome::tooSlow:          break;
    }
    // The box names the address; the log says what happened there.
    writeLog (UiStrings::autoUpdater, "Download of " + job.asset.name + " failed: " + ServerConversation::describe (answer.outcome)
                                          + (answer.status != 0 ? " (status " + juce::String (answer.status) + ")" : juce::String()));
    return failedFrom (job.asset.url);
}

juce::String DownloadAndInstallThread::downloadChecksum (juce::String& digest)
{
    auto request = assetRequest (job.checksumAsset.url);
    // Capped at 4096 bytes, far smaller than the archive's own cap.
    request.maxBytes = maxChecksumBytes;

    const auto answer = network.exchange (request);

    if (answer.outcome == ServerConversation::Outcome::cancelled)
        return TRANS (UiStrings::cancelledByUser);
    // A refusal names the address that refused; any other failure names the checksum file's
    // address.
    if (answer.wasRefused())
        return failedFrom (answer.url);
    if (! answer.isOk())
        return failedFrom (job.checksumAsset.url);

    const auto found = UpdateRules::checksumFromText (answer.body.toString());
    if (! found.has_value())
        return TRANS (UiStrings::updateChecksumMismatch) + job.asset.name;

    digest = *found;
    return {};
}

ServerConversation::Request DownloadAndInstallThread::assetRequest (const juce::String& url)
{
    ServerConversation::Request request;
    request.url = url;
    request.extraHeaders = "Accept: application/octet-stream";
    request.connectionTimeoutMs = connectionTimeoutMs;
    // At most one redirect is followed for either file.
    request.maxRedirects = 1;
    request.shouldStop = [this] { return threadShouldExit(); };
    return request;
}

juce::String DownloadAndInstallThread::install (const juce::MemoryBlock& data, const juce::String& digest)
{
    setStatusMessage (TRANS (UiStrings::installing));

    if (const auto error = UpdateInstaller::verify (data, job.asset, digest); error.isNotEmpty())
        return error;

    // The installer gets the same stop check, so a stop can still end the install.
    return UpdateInstaller (job.target).install (data, [this] { return threadShouldExit(); });
}

void DownloadAndInstallThread::stopRequested()
{
    network.cancel();
}

void DownloadAndInstallThread::threadComplete (bool userPressedCancel)
{
    auto error = result;
    // A Cancel press with no error from the job is still reported as a cancel.
    if (userPressedCancel && error.isEmpty())
        error = TRANS (UiStrings::cancelledByUser);

    // May delete this object.
    if (auto finished = onInstalled)
        finished (error);
}
