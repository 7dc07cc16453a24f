#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

// Listens to one broadcaster and counts its change callbacks, noting whether
// any arrived off the message thread.
class ChangeCounter : public juce::ChangeListener
{
public:
    explicit ChangeCounter (juce::ChangeBroadcaster& source);
    ~ChangeCounter() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    int calls() const noexcept { return callCount.load(); }
    bool allOnMessageThread() const noexcept { return ! offMessageThread.load(); }

    // Runs the message loop for a while so that pending messages arrive.
    static void pump (int milliseconds = 50);

private:
    juce::ChangeBroadcaster& broadcaster;
    std::atomic<int> callCount { 0 };
    std::atomic<bool> offMessageThread { false };
};
