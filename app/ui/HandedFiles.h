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
// Once the program is closing (close), nothing more is opened: not the file
// after the one whose box the quit closed, nor one handed over later.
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

        // Opens one file; may show boxes and run a modal loop. False when
        // the device it was judged for is no longer the one ready at the
        // moment of sending: the file, untouched, waits again at the front.
        std::function<bool (const juce::File&)> open;

        // The files given up for want of a device, in order.
        std::function<void (const juce::Array<juce::File>&)> tellNoDevice;

        // The device attached can take no file (it waits in update mode for
        // firmware, no upgrade of ours runs) and nothing else is being told:
        // the files waiting are given up to tellDeviceUnusable, in order,
        // instead of waiting without a word.
        std::function<bool()> isDeviceUnusable;
        std::function<void (const juce::Array<juce::File>&)> tellDeviceUnusable;
    };

    static constexpr int pollMs = 100;
    static constexpr int noDeviceHoldMs = 4000;

    explicit HandedFiles (Hooks hooks);
    ~HandedFiles() override;

    // Queues the file and opens what can be opened now; queued runs between
    // the two, once the file waits in the queue and before anything of it
    // is opened. False, with queued not run, once the queue is closed.
    bool add (const juce::File& file, const std::function<void()>& queued = {});

    // The device search has begun: from now on a wait without a device
    // counts towards noDeviceHoldMs. Files wait without limit before it.
    void startSearching();

    // The program is closing: drops every waiting file, opens nothing from
    // now on (a file whose box is up when it is called is the last) and
    // takes no more; returns the files dropped, in order, each once however
    // often it is called.
    juce::Array<juce::File> close();
    bool isClosed() const noexcept { return closed; }

    int waitingCount() const noexcept { return (int) queue.size(); }

    // Why a file may not be opened now, as asked in this order: no device
    // identified and read (none, or another since), an operation holding
    // it, a box or dialog of the program's own up or on its way.
    enum class Wait { none, deviceNotRead, operationHolds, ownBoxOpen };

    // The log's words for a file judged for a device that stopped being
    // ready before it was sent (linkLost: the link it was judged on went):
    // the device is said to have changed only when it did. Empty for none.
    static juce::String whyWaits (bool linkLost, Wait wait);

    // What the user is told of files given up because the device waits in
    // update mode: one file by its name, several as a list of names
    // ("a", "b"), in the language installed.
    struct Told
    {
        juce::String title, text;
    };
    static Told notOpenedInUpdateMode (const juce::StringArray& names);

    // One look at the device, as the timer takes every pollMs while files
    // wait: opens them, keeps them or gives them up.
    void poll();

private:
    void timerCallback() override { poll(); }
    // timed: a look of the timer, which counts towards the hold.
    void look (bool timed);
    void openWaiting();
    void giveUp (const std::function<void (const juce::Array<juce::File>&)>& tell);

    Hooks hooks;
    std::deque<juce::File> queue;
    bool searching = false;
    bool closed = false;
    bool busy = false;            // a file is being opened or the message shows
    int pollsWithoutDevice = 0;

    JUCE_DECLARE_NON_COPYABLE (HandedFiles)
};
