#pragma once

#include "device/state/DeviceTable.h"
#include "device/link/MessageSender.h"
#include "device/link/LinkListener.h"
#include "platform/HidBackend.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

// The program's only path to the device: a thread ("Wendlebry-HIDThread") that
// looks for the maker's device every 100 ms while none is open, opens the first
// one whose product id has a family in the device table, reads its reports with a 10 ms time-out and
// hands each to the decoder on this thread. Opens and losses go to the link's
// listener. Any thread may send.
//
// Who owns what:
//  - the handle is opened, replaced and closed only by the HID thread (a handle
//    dropped by a sender's write error is closed on the thread's next pass);
//  - one lock serialises the senders with each other and with the thread's
//    handle changes; the `writing` flag keeps the reader out of a write.
class HIDClass : public juce::Thread,
                 public MessageSender
{
public:
    static constexpr int searchIntervalMs = 100;
    static constexpr int readTimeoutMs = 10;
    static constexpr int writeWaitMs = 1;
    // How long stop() waits before it logs that the thread is still in a write.
    static constexpr int slowStopMs = 1000;

    // `listener` and `decoder` may be null while nothing listens yet: opens
    // and losses then go unheard, reports are logged and dropped.
    HIDClass (HidBackend& backend, const DeviceTable& deviceTable, LinkListener* listener, ReportDecoder* decoder);

    // Calls stop().
    ~HIDClass() override;

    // Stops the thread (its waits are cut short at once), tells the listener
    // the link is down if a device was open, and closes the handle. From the
    // moment it is called no write starts, on any thread; a write already
    // under way is let finish, and stop() returns once it has (the thread is
    // never killed). Not from the HID thread itself, nor from the listener.
    // Safe to call more than once; the object can then only be deleted.
    void stop();

    // Writes the first `length` message bytes as one full report: report id 0,
    // the bytes, zeros to the report's 65 bytes. Dropped while no device is
    // open. False when it did not go out; a failed write has then taken the
    // link down (linkDown). The listener has been told of the loss by then
    // unless the HID thread noticed it first, by a failed read at the same
    // moment, and is telling it still.
    bool sendMessage (int length, const DeviceMessage& message) override;

    // True from the moment a loss is noticed, on whichever thread, before the
    // listener has been told of it, while no device is open, and once stop()
    // has begun (what is not sent then is cut with the link).
    bool linkDown() const noexcept override { return ! connected.load() || stopping.load(); }

    bool isConnected() const noexcept { return connected.load(); }

    // Looks the open device up among the system's devices; when it is no
    // longer listed the link goes down as after a failed write (the handler
    // is told) and false is returned. For the HID thread while it waits
    // inside a report's handling: it reads nothing then, so no failed read
    // can tell it the device went.
    bool checkDeviceStillPresent();

private:
    void run() override;
    void searchForDevice();
    void readMessage();
    void disconnect();
    void closeDroppedHandle();

    HidBackend& backend;
    const DeviceTable& deviceTable;
    LinkListener* const listener;
    ReportDecoder* const decoder;

    std::atomic<bool> connected { false };
    std::atomic<bool> writing { false };
    std::atomic<bool> listenerToldOpen { false };
    std::atomic<bool> stopping { false };    // set once by stop(): no write starts after it

    std::mutex writeLock;                 // guards `device` changes and every write
    HidBackend::Handle device = nullptr;
    std::string devicePath;               // guarded like `device`: the path it was opened from
    std::set<std::string> failedPaths;    // HID thread only: open failures already logged

    JUCE_DECLARE_NON_COPYABLE (HIDClass)
};
