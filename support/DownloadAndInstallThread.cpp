#include "support/DownloadAndInstallThread.h"

#include "base/UiStrings.h"
#include "support/UpdateHttp.h"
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

    if (error.isEmpty())
        error = downloadChecksum (digest);

    // A job asked to stop never goes on to install.
    if (error.isEmpty() && threadShouldExit())
        error = TRANS (UiStrings::cancelled);

    if (error.isEmpty())
    {
        error = install (data, digest);

        if (error.isEmpty())
        {
            setStatusMessage (juce::String (JUCE_APPLICATION_NAME_STRING) + TRANS (UiStrings::restartToCompleteUpdate));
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

    UpdateHttp::Request request;
    request.url = job.asset.url;
    request.extraHeaders = "Accept: application/octet-stream";
    request.connectionTimeoutMs = connectionTimeoutMs;
    request.redirectsToFollow = 1;
    // Never more than the release says: a longer answer is not this asset.
    request.maxBytes = juce::jmax<juce::int64> (0, job.asset.size);
    request.shouldStop = [this] { return threadShouldExit(); };
    request.cancel = &network;
    request.onProgress = [this] (juce::int64 bytes)
    {
        setStatusMessage (juce::File::descriptionOfSizeInBytes (bytes) + " / "
                          + juce::File::descriptionOfSizeInBytes (job.asset.size));
        setProgress (job.asset.size > 0 ? (double) bytes / (double) job.asset.size : 0.0);
    };

    auto response = UpdateHttp::get (request);

    switch (response.outcome)
    {
        case UpdateHttp::Outcome::ok:       data = std::move (response.body); return {};
        case UpdateHttp::Outcome::stopped:  return TRANS (UiStrings::cancelledByUser);
        case UpdateHttp::Outcome::tooLarge: return TRANS (UiStrings::updateSizeMismatch) + job.asset.name;
        case UpdateHttp::Outcome::refused:
            return failedFrom (response.refusedUrl);
        case UpdateHttp::Outcome::noStream:
        case UpdateHttp::Outcome::badStatus: break;
    }
    return failedFrom (job.asset.url);
}

juce::String DownloadAndInstallThread::downloadChecksum (juce::String& digest)
{
    UpdateHttp::Request request;
    request.url = job.checksumAsset.url;
    request.extraHeaders = "Accept: application/octet-stream";
    request.connectionTimeoutMs = connectionTimeoutMs;
    request.redirectsToFollow = 1;
    request.maxBytes = maxChecksumBytes;
    request.shouldStop = [this] { return threadShouldExit(); };
    request.cancel = &network;

    const auto response = UpdateHttp::get (request);

    if (response.outcome == UpdateHttp::Outcome::stopped)
        return TRANS (UiStrings::cancelledByUser);
    if (response.outcome == UpdateHttp::Outcome::refused)
        return failedFrom (response.refusedUrl);
    if (response.outcome != UpdateHttp::Outcome::ok)
        return failedFrom (job.checksumAsset.url);

    const auto found = UpdateRules::checksumFromText (response.body.toString());
    if (! found.has_value())
        return TRANS (UiStrings::updateChecksumMismatch) + job.asset.name;

    digest = *found;
    return {};
}

juce::String DownloadAndInstallThread::install (const juce::MemoryBlock& data, const juce::String& digest)
{
    setStatusMessage (TRANS (UiStrings::installing));

    if (const auto error = UpdateInstaller::verify (data, job.asset, digest); error.isNotEmpty())
        return error;

    return UpdateInstaller (job.target).install (data, [this] { return threadShouldExit(); });
}

void DownloadAndInstallThread::stopRequested()
{
    network.cancel();
}

void DownloadAndInstallThread::threadComplete (bool userPressedCancel)
{
    auto error = result;
    if (userPressedCancel && error.isEmpty())
        error = TRANS (UiStrings::cancelledByUser);

    // May delete this object.
    if (auto finished = onInstalled)
        finished (error);
}
