#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

// The files handed to the running program from outside (its own command line,
// a second start), opened one at a time in the order they came, each once.
// A file that comes before the device is ready waits: it is opened once the
// device is identified and has been read, or, when no device has been
// attached for noDeviceHoldMs, given up with one "no device" message for all
// that waited. While one file's boxes are up (a modal loop), files that come
// meanwhile join the end of the queue instead of being opened inside it.
//
// Message thread only.
class HandedFiles : private juce::Timer
{
public:
    struct Hooks
    {
        // A device is identified and its first reading has ended.
        std::function<bool()> isReady;

        // A device is open, identified or not yet.
        std::function<bool()> isDeviceAttached;

        // Opens one file; may show boxes and run a modal loop.
        std::function<void (const juce::File&)> open;

        // The files given up for want of a device, in order.
        std::function<void (const juce::Array<juce::File>&)> tellNoDevice;
    };

    static constexpr int pollMs = 100;
    static constexpr int noDeviceHoldMs = 4000;

    explicit HandedFiles (Hooks hooks);
    ~HandedFiles() override;

    // Queues the file and opens what can be opened now; queued runs between
    // the two, once the file waits in the queue and before anything of it
    // is opened.
    void add (const juce::File& file, const std::function<void()>& queued = {});

    // The device search has begun: from now on a wait without a device
    // counts towards noDeviceHoldMs. Files wait without limit before it.
    void startSearching();

    // Drops every waiting file and stops looking (the program is closing);
    // returns the files dropped, in order.
    juce::Array<juce::File> clear();

    int waitingCount() const noexcept { return (int) queue.size(); }

    // One look at the device, as the timer takes every pollMs while files
    // wait: opens them, keeps them or gives them up.
    void poll();

private:
    void timerCallback() override { poll(); }
    // timed: a look of the timer, which counts towards the hold.
    void look (bool timed);
    void openWaiting();
    void giveUp();

    Hooks hooks;
    std::deque<juce::File> queue;
    bool searching = false;
    bool busy = false;            // a file is being opened or the message shows
    int pollsWithoutDevice = 0;

    JUCE_DECLARE_NON_COPYABLE (HandedFiles)
};
