#pragma once

#include "base/WendlebryThreadWithProgress.h"
#include "base/ServerConversation.h"
#include "support/UpdateInstaller.h"
#include "support/model/ReleaseInfo.h"

#include <functional>

// The download of an accepted application update: fetches the release's
// archive and its published checksum, verifies size and SHA-256, unpacks it
// and puts the new executable beside the running one, while a modal
// progress window with a Cancel button shows how far it is.
//
// Created, launched and deleted on the message thread by the update checker,
// which owns it; the work runs on the job's own thread. onInstalled runs on
// the message thread once the job has returned and its window has closed,
// with the error text (empty on success); the object may be deleted in it.
class DownloadAndInstallThread : public WendlebryThreadWithProgress
{
public:
    struct Job
    {
        ReleaseAsset asset;           // the archive
        ReleaseAsset checksumAsset;   // its ".sha256" file
        juce::File executableFile;    // the running executable
        UpdateInstaller::Target target;
    };

    using Finished = std::function<void (const juce::String& error)>;

    // Launches the job at once.
    DownloadAndInstallThread (Job job, Finished onInstalled);
    ~DownloadAndInstallThread() override;

    // The downloaded archive into data; error text, empty on success.
    juce::String download (juce::MemoryBlock& data);
    // The published SHA-256 into digest; error text, empty on success.
    juce::String downloadChecksum (juce::String& digest);
    // Verifies and installs the archive; error text, empty on success.
    juce::String install (const juce::MemoryBlock& data, const juce::String& digest);

    // How long the restart notice stays before the window closes.
    static constexpr int restartNoticeMs = 3000;
    static constexpr int connectionTimeoutMs = 5000;

private:
    void run() override;
    void threadComplete (bool userPressedCancel) override;
    void stopRequested() override;
    juce::String failedFrom (const juce::String& url) const;
    // A GET of one of the release's files.
    ServerConversation::Request assetRequest (const juce::String& url);

    const Job job;
    Finished onInstalled;
    ServerConversation network;   // a Cancel ends a transfer at once, not after its next piece
    juce::String result;   // written by the job before it returns, read after
};
