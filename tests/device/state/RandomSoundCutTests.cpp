#include "device/state/OperationReports.h"
#include "rigs/AmpConnectionTestSeam.h"
#include "rigs/SimulatedRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// The dice pressed as the cable goes, on the device link as the program wires
// it. A pulled cable shows on both threads at once: the message thread's write
// fails and the HID thread's read fails, and either may tell the connection
// first. Each order is forced here by holding one thread at the step where the
// other overtakes it; in every one the random sound did not reach the device,
// so it is put back and the user is told, naming it.

// Helpers and tests of this file keep to a scope of their own: the test
// files are compiled in batches, and their helpers share names.
namespace randomSoundCutTests
{
namespace
{
// Waits without pumping: the threads it waits for never need the message loop.
bool waitFor (const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (TestTime::limitMs());
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

// The order in which the two threads meet the pulled cable.
enum class Order
{
    writeAlone,              // the write fails and tells the loss; the reader comes after
    readerToldDuringWrite,   // the reader tells the loss whole while the write fails
    readerStillTelling,      // the write has failed while the reader is telling the loss
    toldWhileDrawing,        // the reader told it whole before the sound went out
};

// Between the HID thread and the bus: once armed, the HID thread's next read
// waits, holding the reader where the script wants it.
struct HeldReader : HidBackend
{
    explicit HeldReader (sim::SimulatedHidBus& b) : bus (b) {}

    std::vector<Entry> enumerate (int vendorId) override { return bus.enumerate (vendorId); }
    Handle open (const std::string& path) override { return bus.open (path); }
    bool setNonBlocking (Handle device) override { return bus.setNonBlocking (device); }
    void close (Handle device) override { bus.close (device); }

    int read (Handle device, std::uint8_t* buffer, std::size_t length, int timeoutMs) override
    {
        if (hold.exchange (false))
        {
            parked = true;
            waitFor ([this] { return released.load(); });
        }
        return bus.read (device, buffer, length, timeoutMs);
    }

    int write (Handle device, const std::uint8_t* report, std::size_t length) override
    {
        if (onWrite)
            std::exchange (onWrite, nullptr)();
        return bus.write (device, report, length);
    }

    sim::SimulatedHidBus& bus;
    std::atomic<bool> hold { false }, parked { false }, released { false };
    std::function<void()> onWrite;   // message thread, once, before the write reaches the bus
};

// Between the HID thread and the connection: a loss may be held after the
// transport has given the link up and before the connection hears of it.
struct HeldLoss : LinkListener
{
    explicit HeldLoss (AmpConnection& c) : connection (c) {}

    void deviceOpened (int productId) override { static_cast<LinkListener&> (connection).deviceOpened (productId); }

    void deviceDisconnected() override
    {
        telling = true;
        if (hold.load())
            waitFor ([this] { return released.load(); });
        static_cast<LinkListener&> (connection).deviceDisconnected();
    }

    AmpConnection& connection;
    std::atomic<bool> hold { false }, telling { false }, released { false };
};

// The draws of a fixed seed; the first one runs `first` (the loss told while
// the sound is drawn).
struct SourceWithAMoment : Randomiser::Source
{
    explicit SourceWithAMoment (std::function<void()> f) : first (std::move (f)) {}
    int nextInt (int n) override { moment(); return inner.nextInt (n); }
    bool nextBool() override { moment(); return inner.nextBool(); }
    void moment() { if (first) std::exchange (first, nullptr)(); }

    Randomiser::JuceSource inner { 7 };
    std::function<void()> first;
};
} // namespace

TEST (RandomSoundCut, TheUserIsToldWhicheverThreadNoticesTheLossFirst)
{
    struct Row { const char* name; Order order; };
    const Row rows[] = {
        { "the write fails alone", Order::writeAlone },
        { "the reader tells the loss during the write", Order::readerToldDuringWrite },
        { "the reader is still telling the loss as the write returns", Order::readerStillTelling },
        { "the reader told the loss while the sound was drawn", Order::toldWhileDrawing },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        std::vector<std::pair<juce::String, juce::String>> told;

        // The stand-ins outlive the rig, whose HID thread uses them.
        std::unique_ptr<HeldReader> reader;
        std::unique_ptr<HeldLoss> loss;
        SimulatedRig rig;
        reader = std::make_unique<HeldReader> (rig.bus);
        loss = std::make_unique<HeldLoss> (rig.connection);
        rig.backend = reader.get();
        rig.listener = loss.get();
        rig.hooks.tellIncomplete = [&told] (const juce::String& title, const juce::String& text) { told.emplace_back (title, text); };

        auto device = rig.plug (1);
        rig.start();
        auto& c = rig.connection;
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] {
            return c.getModelRecord() != nullptr && rig.patchListMatches (*device) && c.getCurrentSlot() != 0;
        }));
        ASSERT_TRUE (rig.waitForReportsHandled());

        c.getPatchParams().setValue (2, 5, false);   // a gain below every drawn one
        const auto before = c.getPatchParams().getValues (0);
        const auto receivedBefore = device->receivedCount();

        // The HID thread waits inside a read from now on, as it does when the
        // cable is pulled while it reads.
        reader->hold = true;
        ASSERT_TRUE (waitFor ([&] { return reader->parked.load(); }));

        // The reader finds the device gone and tells the loss whole.
        auto readerTellsWhole = [&] {
            device->unplug();
            reader->released = true;
            EXPECT_TRUE (waitFor ([&] { return ! c.isLinkOpen(); }));
        };

        switch (row.order)
        {
            case Order::writeAlone:
                reader->onWrite = [&] { device->unplug(); };
                break;
            case Order::readerToldDuringWrite:
                reader->onWrite = readerTellsWhole;
                break;
            case Order::readerStillTelling:
                // The reader has given the link up and is held before the
                // connection hears of it; the write fails meanwhile.
                loss->hold = true;
                reader->onWrite = [&] {
                    device->unplug();
                    reader->released = true;
                    EXPECT_TRUE (waitFor ([&] { return loss->telling.load(); }));
                };
                break;
            case Order::toldWhileDrawing:
                AmpConnectionTestSeam::setRandomSourceFactory (c, [&] { return std::make_unique<SourceWithAMoment> (readerTellsWhole); });
                break;
        }
        if (row.order != Order::toldWhileDrawing)
            AmpConnectionTestSeam::setRandomSourceFactory (c, [] { return std::make_unique<Randomiser::JuceSource> (7); });

        c.randomiseAmp();

        // Whatever was held goes on now.
        loss->released = true;
        reader->released = true;
        ASSERT_TRUE (SimulatedRig::waitUntil ([&] { return ! c.isLinkOpen() && c.getModelRecord() == nullptr; }));

        EXPECT_EQ (device->receivedCount(), receivedBefore) << "the random sound reached the device";
        EXPECT_EQ (c.getPatchParams().getValues (0), before) << "the random sound stayed in the list";
        EXPECT_EQ (told.size(), 1u) << "the user was not told (once) that the random sound did not arrive";
        if (! told.empty())
        {
            EXPECT_EQ (told[0].first, OperationReports::patchNotLoadedTitle());
            EXPECT_EQ (told[0].second, OperationReports::patchNotLoaded (OperationReports::randomSoundName()));
        }

        rig.hid.reset();
    }
}
} // namespace randomSoundCutTests
