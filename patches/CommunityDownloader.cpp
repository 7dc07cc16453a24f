#include "patches/CommunityDownloader.h"

CommunityDownloader::CommunityDownloader (juce::URL page, CommunityFetch::Limits l, Finished finished)
    : juce::Thread ("Community download"), communityPage (std::move (page)), limits (l), onFinished (std::move (finished))
{
}

CommunityDownloader::~CommunityDownloader()
{
    cancelPendingUpdate();
    signalThreadShouldExit();
    if (fetch != nullptr)
        fetch->cancel();
    // The network layer returns promptly once cancelled; never killed.
    waitForThreadToExit (-1);
}

bool CommunityDownloader::start (const juce::URL& address)
{
    if (busy)
        return false;

    // The previous run has posted its result and is ending, if not ended.
    waitForThreadToExit (-1);

    busy = true;
    // Assigned from a fresh copy: the framework's copy assignment copies an
    // empty POST body with memcpy from a null pointer.
    link = juce::URL (address);
    result = {};
    fetch = std::make_unique<CommunityFetch> (communityPage, limits);
    startThread (juce::Thread::Priority::low);
    return true;
}

void CommunityDownloader::run()
{
    result = fetch->run (link);
    triggerAsyncUpdate();
}

void CommunityDownloader::handleAsyncUpdate()
{
    // The thread is past its last write once it has posted.
    waitForThreadToExit (-1);
    busy = false;

    auto delivered = std::move (result);
    result = {};
    if (onFinished)
        onFinished (link, std::move (delivered));
}
