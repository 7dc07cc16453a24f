/*
 * Tests HIDClass against a simulated HID bus: finding and opening one device by vendor and
 * product, moving on past entries that fail to open, reconnecting after an unplug, padding and
 * logging writes, passing reports on, and stopping. RecordingHandler acts as both the listener and
 * the decoder. It logs each callback with the calling thread and the bus's enumeration count at
 * that moment, so a test can tell which thread and which search produced an event. The fixture
 * builds the HIDClass only in start(), after a test has plugged its devices, and TearDown destroys
 * it before `unexpectedCheck` is verified. StallingBackend holds every write at a gate, so a test
 * can stop the link while a write is still in the backend.
 */
#include "device/link/DeviceMessages.h"
#include "device/link/HIDClass.h"
#include "device/link/MessageFill.h"
#include "rigs/ScopedLogCapture.h"
#include "rigs/TestTime.h"
#include "rigs/UnexpectedMessageCheck.h"
#include "SimulatedHidBus.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <regex>
#include <thread>

namespace
{
    // Only bounds a failing test, never asserted.
    const int patience = TestTime::limitMs();

    // Records what the transport tells it, with the thread it was told on and
    // how many enumerations the bus had seen by then.
    class RecordingHandler : public LinkListener,
                             public ReportDecoder
    {
    public:
        // One record per listener callback; subtracting the `enumerations` of two events gives how
        // many searches the bus ran between them.
        struct Event
        {
            std::string what;
            std::thread::id thread;
            int enumerations;
        };

        explicit RecordingHandler (sim::SimulatedHidBus& b) : bus (b) {}

        // Called after the event is recorded and waiters are notified, so a test can see "opened"
        // before the callback has finished.
        std::function<void (int productId)> onOpened;   // e.g. send a handshake

        void deviceOpened (int productId) override
        {
            add ("opened " + std::to_string (productId));
            if (onOpened)
                onOpened (productId);
        }

        // The length argument is ignored and the whole fixed-size message is stored. The notify
        // happens after the lock is released, so woken waiters do not block on it at once.
        void decode (const DeviceMessage& report, int) override
        {
            {
                const std::lock_guard<std::mutex> guard (lock);
                reports.push_back (report);
            }
            changed.notify_all();
        }

        void deviceDisconnected() override { add ("disconnected"); }

        // Returns copies made under the lock, so a test can inspect them while the HID thread
        // keeps appending.
        std::vector<Event> events() const { const std::lock_guard<std::mutex> g (lock); return log; }
        std::vector<DeviceMessage> received() const { const std::lock_guard<std::mutex> g (lock); return reports; }

        std::vector<std::string> eventNames() const
        {
            std::vector<std::string> names;
            for (const auto& e : events())
                names.push_back (e.what);
            return names;
        }

        // Events and reports share one condition variable, so the predicate re-checks the right
        // count. Returns false if `count` is not reached within `patience` ms.
        bool waitForEvents (size_t count) const
        {
            std::unique_lock<std::mutex> guard (lock);
            return changed.wait_for (guard, std::chrono::milliseconds (patience), [&] { return log.size() >= count; });
        }

        bool waitForReports (size_t count) const
        {
            std::unique_lock<std::mutex> guard (lock);
            return changed.wait_for (guard, std::chrono::milliseconds (patience), [&] { return reports.size() >= count; });
        }

    private:
        // The bus is queried before the lock is taken, so the handler's lock is held only for the
        // push.
        void add (const std::string& what)
        {
            const auto enumerations = bus.enumerations();
            {
                const std::lock_guard<std::mutex> guard (lock);
                log.push_back ({ what, std::this_thread::get_id(), enumerations });
            }
            changed.notify_all();
        }

        sim::SimulatedHidBus& bus;
        // Mutable so the const accessors and waits can lock it.
        mutable std::mutex lock;
        mutable std::condition_variable changed;
        std::vector<Event> log;
        std::vector<DeviceMessage> reports;
    };

    // Polls about once a millisecond for `patience` rounds, then checks one last time, so a
    // condition that turns true during the final sleep still counts.
    bool waitUntil (std::function<bool()> condition)
    {
        for (int i = 0; i < patience; ++i)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return condition();
    }

    class HIDClassTest : public ::testing::Test
    {
    protected:
        void SetUp() override { MessageFill::setLoggingOn (true); }
        // `hid` is destroyed first, so its thread has ended and its handle is closed before the
        // unexpected-message check runs.
        void TearDown() override
        {
            hid = nullptr;
            unexpectedCheck.verify();
            MessageFill::setLoggingOn (false);
        }

        // The handler is passed twice, as the link listener and as the report decoder.
        void start()
        {
            hid = std::make_unique<HIDClass> (bus, deviceTable, &handler, &handler);
            hid->startThread();
        }

        ScopedLogCapture log;
        DeviceTable deviceTable;
        // Declared before `handler` and `hid`, which keep references to it, so it is built before
        // them and destroyed after them.
        sim::SimulatedHidBus bus;
        RecordingHandler handler { bus };
        std::unique_ptr<HIDClass> hid;
        UnexpectedMessageCheck unexpectedCheck { bus };
    };

    // The bus behind a gate: while it is shut every write waits in the
    // backend, as one does in the kernel while the device does not take it.
    class StallingBackend : public HidBackend
    {
    public:
        explicit StallingBackend (sim::SimulatedHidBus& b) : bus (b) {}
        // Opens the gate, so a write still parked in `write` is released rather than left waiting.
        ~StallingBackend() override { open(); }

        std::vector<Entry> enumerate (int vendorId) override          { return bus.enumerate (vendorId); }
        Handle open (const std::string& path) override                { return bus.open (path); }
        bool setNonBlocking (Handle device) override                  { return bus.setNonBlocking (device); }
        int read (Handle d, std::uint8_t* b, std::size_t n, int t) override { return bus.read (d, b, n, t); }
        void close (Handle device) override                           { bus.close (device); }

        // `begun` is counted and announced before the wait, so `waitForBegun` knows a write has
        // reached the backend. The lock is dropped around the real write. `ended` is counted only
        // after the write returns, which lets a test tell whether a stop returned before the
        // stalled write did.
        int write (Handle device, const std::uint8_t* report, std::size_t length) override
        {
            std::unique_lock<std::mutex> guard (lock);
            ++begun;
            changed.notify_all();
            changed.wait (guard, [this] { return ! shut; });
            guard.unlock();
            const auto result = bus.write (device, report, length);
            guard.lock();
            ++ended;
            return result;
        }

        // Once opened the gate never shuts again, so every later write passes straight through.
        void open()
        {
            { const std::lock_guard<std::mutex> guard (lock); shut = false; }
            changed.notify_all();
        }

        bool waitForBegun (int count)
        {
            std::unique_lock<std::mutex> guard (lock);
            return changed.wait_for (guard, std::chrono::milliseconds (patience), [&] { return begun >= count; });
        }

        int writesBegun() const { const std::lock_guard<std::mutex> g (lock); return begun; }
        int writesEnded() const { const std::lock_guard<std::mutex> g (lock); return ended; }

    private:
        sim::SimulatedHidBus& bus;
        mutable std::mutex lock;
        std::condition_variable changed;
        // Starts shut: the first write stalls until `open()` is called.
        bool shut = true;
        int begun = 0, ended = 0;
    };

    // One byte per group, separated by spaces, e.g. `{ 0x03, 0x04 }` gives "03 04".
    std::string hex (const std::uint8_t* bytes, int count)
    {
        return juce::String::toHexString (bytes, count, 1).toStdString();
    }
}

// Among another vendor's device, an unserved product, and two served ones, only product 16 is
// opened: exactly one open, none failing.
TEST_F (HIDClassTest, OpensTheFirstOfOurDevicesAmongSeveralEntries)
{
    bus.plug (1, 0x1234, "/dev/hidraw0");                 // another vendor
    bus.plug (112, tarnowickVendorId, "/dev/hidraw1");    // ours, but a product we do not serve
    bus.plug (16, tarnowickVendorId, "/dev/hidraw2");
    bus.plug (17, tarnowickVendorId, "/dev/hidraw3");     // second listed device: ignored
    start();

    ASSERT_TRUE (handler.waitForEvents (1));
    EXPECT_EQ (handler.eventNames(), std::vector<std::string> { "opened 16" });
    EXPECT_EQ (bus.opens(), 1);
    EXPECT_EQ (bus.failedOpens(), 0);
    EXPECT_EQ (log.messagesOf ("HID"), juce::StringArray ("Device opened: /dev/hidraw2 (product id 16)"));
    EXPECT_TRUE (hid->isConnected());
}

// The failed entry is logged and the next entry is opened within the same search, which is why the
// enumeration count stays at 1.
TEST_F (HIDClassTest, AnEntryThatFailsToOpenFallsThroughToTheNextOne)
{
    bus.plug (1, tarnowickVendorId, "/dev/hidraw0");
    bus.failOpens ("/dev/hidraw0", -1);
    bus.plug (17, tarnowickVendorId, "/dev/hidraw1");
    start();

    ASSERT_TRUE (handler.waitForEvents (1));
    EXPECT_EQ (handler.eventNames(), std::vector<std::string> { "opened 17" });
    EXPECT_EQ (bus.enumerations(), 1);
    EXPECT_EQ (log.messagesOf ("HID")[0], "Cannot open device /dev/hidraw0 (product id 1)");
}

// Four or more failed opens give one log line and no listener event. Clearing the failure with 0
// lets a later attempt open the device.
TEST_F (HIDClassTest, AnOpenThatKeepsFailingIsLoggedOnceAndIsNotAStateChange)
{
    bus.plug (48, tarnowickVendorId, "/dev/hidraw0");
    bus.failOpens ("/dev/hidraw0", -1);
    start();

    ASSERT_TRUE (waitUntil ([&] { return bus.failedOpens() >= 4; }));
    EXPECT_TRUE (handler.eventNames().empty());
    EXPECT_EQ (log.messagesOf ("HID"), juce::StringArray ("Cannot open device /dev/hidraw0 (product id 48)"));

    bus.failOpens ("/dev/hidraw0", 0);
    ASSERT_TRUE (handler.waitForEvents (1));
    EXPECT_EQ (handler.eventNames(), std::vector<std::string> { "opened 48" });
}

// The read error is noticed on the HID thread, and the next search reopens the device on a new
// handle. The old handle is closed once, on that thread, and `onOpened` sends the 0x81 handshake
// again.
TEST_F (HIDClassTest, UnplugAndReplugIsFoundAgainOnTheNextSearchOnAFreshHandleAndTheOldOneIsClosed)
{
    auto device = bus.plug (18, tarnowickVendorId);
    handler.onOpened = [this] (int) { sendBootQuery (*hid); };   // as the connection's handshake would
    start();
    ASSERT_TRUE (handler.waitForEvents (1));
    ASSERT_TRUE (device->waitForReceived (1, patience));

    device->unplug();
    device->replug();

    ASSERT_TRUE (handler.waitForEvents (3));
    const auto events = handler.events();
    EXPECT_EQ (handler.eventNames(), (std::vector<std::string> { "opened 18", "disconnected", "opened 18" }));
    EXPECT_EQ (events[2].enumerations - events[1].enumerations, 1) << "found again on the first search after the loss";
    EXPECT_EQ (events[1].thread, events[0].thread);   // the reader noticed, on the HID thread

    const auto handles = bus.openedHandles();
    ASSERT_EQ (handles.size(), 2u);
    EXPECT_NE (handles[0], handles[1]);
    ASSERT_EQ (bus.closes().size(), 1u);
    EXPECT_EQ (bus.closes()[0].thread, events[0].thread);
    EXPECT_TRUE (log.messagesOf ("HID").contains ("ERROR READING DEVICE, disconnecting..."));

    ASSERT_TRUE (device->waitForReceived (2, patience));   // the handshake went out again
    EXPECT_EQ (device->received()[1].message[0], 0x81);
    EXPECT_EQ (bus.useAfterClose(), 0);
}

// Each write is 65 bytes: byte 0 is zero, then the message. `sendPatchParam(3, 200)` gives 03 03
// 00 01 c8 (200 is 0xc8). The log shows all 64 message bytes for the parameter but only four for
// the restart.
TEST_F (HIDClassTest, WritesArePaddedToTheFullReportAndLoggedWithTheMessageBytesOnly)
{
    auto device = bus.plug (1, tarnowickVendorId);
    start();
    ASSERT_TRUE (handler.waitForEvents (1));

    sendPatchParam (*hid, 3, 200);
    sendRestart (*hid);
    ASSERT_TRUE (device->waitForReceived (2, patience));

    const auto received = device->received();
    std::vector<std::uint8_t> param (65, 0), restart (65, 0);
    param[1] = 0x03; param[2] = 3; param[4] = 1; param[5] = 200;
    restart[1] = 0x9F;
    EXPECT_EQ (received[0].written, param);
    EXPECT_EQ (received[1].written, restart);   // only four message bytes, the rest zeros

    const auto sending = log.linesOf ("HID");
    // Three lines: the open message, then one per send.
    ASSERT_EQ (sending.size(), 3);
    // Checks the timestamp prefix and that the parameter line holds exactly 64 hex bytes.
    const std::regex line (R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d{2}:\d{2}[ap]m -- HID -- SENDING message --> ([0-9a-f]{2} ){63}[0-9a-f]{2})");
    EXPECT_TRUE (std::regex_match (sending[1].toStdString(), line)) << sending[1];
    EXPECT_TRUE (sending[1].endsWith ("SENDING message --> 03 03 00 01 c8 " + juce::String::repeatedString ("00 ", 58) + "00"));
    EXPECT_TRUE (sending[2].endsWith (" -- HID -- SENDING message --> 9f 00 00 00")) << sending[2];
}

// A full report of 0xee is followed by a three-byte one; that one must compare equal to a
// zero-filled message, proving no 0xee is left over. `turnKnob(4, 99)` gives 03 04 00 01 63 (99 is
// 0x63).
TEST_F (HIDClassTest, ReportsReachTheHandlerAndAShortOneCarriesNoStaleBytes)
{
    auto device = bus.plug (16, tarnowickVendorId);
    start();
    ASSERT_TRUE (handler.waitForEvents (1));

    device->sendRaw (std::vector<std::uint8_t> (64, 0xee));
    device->sendRaw ({ 0x09, 0x05, 0x07 });
    device->turnKnob (4, 99);
    ASSERT_TRUE (handler.waitForReports (3));

    const auto reports = handler.received();
    DeviceMessage shortReport {};
    shortReport[0] = 0x09; shortReport[1] = 5; shortReport[2] = 7;
    EXPECT_EQ (reports[1], shortReport);
    EXPECT_EQ (hex (reports[2].data(), 5), "03 04 00 01 63");

    const auto parsing = log.messagesOf ("HID");
    EXPECT_TRUE (parsing.contains ("PARSING message <-- 09 05 07")) << parsing.joinIntoString ("\n");
    EXPECT_TRUE (parsing.contains ("PARSING message <-- " + juce::String::repeatedString ("ee ", 63) + "ee"));
}

// A write to an unplugged device reports the disconnect on the sender's thread. Sends while the
// link is down are dropped without logging, the HID thread closes the handle, and a replug
// reconnects.
TEST_F (HIDClassTest, AWriteErrorDisconnectsOnceAndTheHidThreadClosesTheHandle)
{
    auto device = bus.plug (32, tarnowickVendorId);
    start();
    ASSERT_TRUE (handler.waitForEvents (1));
    const auto hidThread = handler.events()[0].thread;

    device->unplugAtMessage (1);
    sendPatchParam (*hid, 1, 2);            // fails: the device goes away
    ASSERT_TRUE (handler.waitForEvents (2));
    EXPECT_EQ (handler.events()[1].thread, std::this_thread::get_id());   // told on the sender's thread
    EXPECT_TRUE (log.messagesOf ("HID").contains ("ERROR WRITING TO DEVICE, disconnecting..."));
    EXPECT_FALSE (hid->isConnected());

    const auto linesBefore = log.getLines().size();
    sendPatchParam (*hid, 1, 3);            // dropped without a trace while the link is down
    EXPECT_EQ (log.getLines().size(), linesBefore);

    ASSERT_TRUE (waitUntil ([&] { return bus.closes().size() == 1; }));
    EXPECT_EQ (bus.closes()[0].thread, hidThread);
    EXPECT_EQ (handler.eventNames(), (std::vector<std::string> { "opened 32", "disconnected" }));

    device->replug();
    ASSERT_TRUE (handler.waitForEvents (3));
    EXPECT_EQ (handler.eventNames().back(), "opened 32");
    EXPECT_EQ (bus.useAfterClose(), 0);
}

TEST_F (HIDClassTest, SendersOnSeveralThreadsNeverOverlapAndEveryMessageArrivesWhole)
{
    auto device = bus.plug (1, tarnowickVendorId);
    // The write delay widens the window in which two senders could overlap.
    device->setWriteDelay (std::chrono::microseconds (100));
    start();
    ASSERT_TRUE (handler.waitForEvents (1));

    // 4 threads × 40 messages = 160 writes. Each carries t, i and t^i, so a message mixed from two
    // senders breaks the XOR check.
    constexpr int threads = 4, perThread = 40;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t)
        senders.emplace_back ([this, t] {
            for (int i = 0; i < perThread; ++i)
            {
                const std::uint8_t values[3] { (std::uint8_t) t, (std::uint8_t) i, (std::uint8_t) (t ^ i) };
                sendPatchParams (*hid, 1, values, 3);
            }
        });
    for (auto& s : senders)
        s.join();

    ASSERT_TRUE (device->waitForReceived (threads * perThread, patience));
    EXPECT_EQ (device->overlappingWrites(), 0);
    for (const auto& r : device->received())
    {
        EXPECT_EQ (r.written.size(), 65u);
        EXPECT_EQ (r.message[6], r.message[4] ^ r.message[5]);
    }
    // The open line plus one SENDING line per message: 1 + 160 = 161.
    EXPECT_EQ (log.messagesOf ("HID").size(), 1 + threads * perThread);
}

// Calling stop twice is harmless. Destruction after stop still ends in a single disconnect and a
// single close.
TEST_F (HIDClassTest, DestroyingWhileConnectedTellsTheHandlerAndClosesTheHandle)
{
    bus.plug (90, tarnowickVendorId);
    start();
    ASSERT_TRUE (handler.waitForEvents (1));

    hid->stop();     // the thread's waits end at once; no forced stop
    hid->stop();
    hid = nullptr;

    EXPECT_EQ (handler.eventNames(), (std::vector<std::string> { "opened 90", "disconnected" }));
    EXPECT_EQ (bus.closes().size(), 1u);
    EXPECT_EQ (bus.useAfterClose(), 0);
    EXPECT_FALSE (log.messagesOf ("HID").contains ("Waiting for the HID thread to end its write"));
}

// Destroying the link while no device has been found gives no events and no log lines.
TEST_F (HIDClassTest, StopsWhileSearchingWithoutTellingAnything)
{
    start();
    ASSERT_TRUE (waitUntil ([&] { return bus.enumerations() >= 1; }));
    hid = nullptr;
    EXPECT_TRUE (handler.eventNames().empty());
    EXPECT_TRUE (log.getLines().isEmpty());
}

// With a null listener and decoder, a report is still logged as parsed; destroying the link closes
// the handle.
TEST_F (HIDClassTest, WithNoHandlerYetReportsAreLoggedAndDropped)
{
    auto device = bus.plug (128, tarnowickVendorId);
    hid = std::make_unique<HIDClass> (bus, deviceTable, nullptr, nullptr);
    hid->startThread();
    ASSERT_TRUE (waitUntil ([&] { return hid->isConnected(); }));

    device->sendTuner (1, 2);
    ASSERT_TRUE (waitUntil ([&] { return log.messagesOf ("HID").size() == 2; }));
    EXPECT_TRUE (log.messagesOf ("HID")[1].startsWith ("PARSING message <-- 09 01 02"));
    hid = nullptr;
    EXPECT_EQ (bus.closes().size(), 1u);
}

TEST_F (HIDClassTest, AStopDuringAStalledWriteWaitsForThatWriteAndStartsNoOther)
{
    // A run of five messages whose first write stalls, sent by the handshake
    // on the HID thread or by an operation's own thread. The stop begins
    // while the write is in the backend: the thread is not killed, stop()
    // returns only once the write has returned, and the rest of the run is
    // not written.
    constexpr int run = 5;
    // `onHidThread` chooses whether the run is sent from `onOpened` on the HID thread or from a
    // separate worker.
    struct Case { const char* sender; bool onHidThread; };
    for (const auto& c : { Case { "the handshake on the HID thread", true }, Case { "a worker thread", false } })
    {
        SCOPED_TRACE (c.sender);
        sim::SimulatedHidBus stalledBus;
        auto device = stalledBus.plug (1, tarnowickVendorId);
        StallingBackend backend (stalledBus);
        RecordingHandler listener (stalledBus);
        // A fresh bus, backend and link per case, so counts of writes and closes start at zero.
        HIDClass link (backend, deviceTable, &listener, &listener);

        const auto sendRun = [&link]
        {
            for (int i = 0; i < run; ++i)
            {
                const std::uint8_t values[1] { (std::uint8_t) i };
                sendPatchParams (link, 1, values, 1);
            }
        };
        if (c.onHidThread)
            listener.onOpened = [&] (int) { sendRun(); };

        std::thread worker;
        // A failed check still lets the write go and the sender end.
        const std::unique_ptr<void, std::function<void (void*)>> release (&backend, [&] (void*) {
            backend.open();
            if (worker.joinable())
                worker.join();
        });

        link.startThread();
        ASSERT_TRUE (listener.waitForEvents (1));
        if (! c.onHidThread)
            worker = std::thread (sendRun);
        ASSERT_TRUE (backend.waitForBegun (1));

        // Captures `writesEnded` at the moment `stop()` returns. A result of 1 shows stop waited
        // for the stalled write.
        auto stopped = std::async (std::launch::async, [&] { link.stop(); return backend.writesEnded(); });
        // The stop has begun once the link counts as down while the write still stalls.
        EXPECT_TRUE (waitUntil ([&] { return link.linkDown(); }));
        // Still stalled, so stop must not have returned yet.
        EXPECT_NE (stopped.wait_for (std::chrono::milliseconds (0)), std::future_status::ready);
        EXPECT_EQ (backend.writesEnded(), 0);

        backend.open();
        ASSERT_EQ (stopped.wait_for (std::chrono::milliseconds (patience)), std::future_status::ready);
        EXPECT_EQ (stopped.get(), 1) << "stop() returned before the stalled write did";
        if (worker.joinable())
            worker.join();

        EXPECT_FALSE (link.isThreadRunning());
        // Only the first of the five writes ever began; the other four were never written.
        EXPECT_EQ (backend.writesBegun(), 1);
        EXPECT_EQ (device->received().size(), 1u);
        EXPECT_EQ (listener.eventNames(), (std::vector<std::string> { "opened 1", "disconnected" }));
        EXPECT_EQ (stalledBus.closes().size(), 1u);
    }
}
