#pragma once

#include "patches/model/CommunityFetch.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// Runs one patch download at a time on a thread of its own and hands the
// result to the message thread. The community page owns it; start() and the
// finished callback belong to the message thread. Destroying it cancels a
// running download and waits for its thread, and drops a result not yet
// delivered.
class CommunityDownloader : private juce::Thread,
                            private juce::AsyncUpdater
{
public:
    using Finished = std::function<void (const juce::URL& link, CommunityFetch::Result result)>;

    CommunityDownloader (juce::URL communityPage, CommunityFetch::Limits limits, Finished onFinished);
    ~CommunityDownloader() override;

    // False, starting nothing, while a download runs or waits for delivery.
    bool start (const juce::URL& link);

    bool isBusy() const noexcept  { return busy; }

private:
    void run() override;
    void handleAsyncUpdate() override;

    const juce::URL communityPage;
    const CommunityFetch::Limits limits;
    Finished onFinished;

    bool busy = false;                          // message thread
    juce::URL link;                             // set before the thread starts
    std::unique_ptr<CommunityFetch> fetch;      // likewise
    CommunityFetch::Result result;              // written by the thread before it posts

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommunityDownloader)
};
