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

    // Runs the message loop until the messages pending now, and those they
    // post in turn, have arrived (UiTestHelpers::deliverPending).
    static void pump();

private:
    juce::ChangeBroadcaster& broadcaster;
    std::atomic<int> callCount { 0 };
    std::atomic<bool> offMessageThread { false };
};
