#pragma once

#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "device/link/HIDClass.h"
#include "sim/SimulatedHidBus.h"
#include "rigs/TestTime.h"
#include "rigs/UnexpectedMessageCheck.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// The device link as the application wires it (decoder, device table,
// connection, HID thread), with the simulated device on the bus in place of
// USB. The patch reading that a later part of the program starts after
// identification is stood in for by a plain loop that asks for every slot's
// name and data, as that reading does.
//
// At tear-down the rig fails the running test when a device on its bus got a
// message it did not expect, unless the test declared it (expectUnexpected).
class SimulatedRig
{
public:
    SimulatedRig();
    ~SimulatedRig();

    // Puts a device of that product on the bus (range -1: the product's default).
    std::shared_ptr<sim::SimulatedDevice> plug (int productId, int rangeId = -1);

    // Starts the HID thread; hooks must be set before, and so must the
    // stand-ins below when a test puts its own between the HID thread and
    // the bus or the connection (they must outlive the rig).
    void start();
    HidBackend* backend = nullptr;      // null: the bus
    LinkListener* listener = nullptr;   // null: the connection

    // Pumps the message loop until the condition holds or the limit (a base
    // stretched by TestTime's scale) passes.
    static bool waitUntil (const std::function<bool()>& condition, int baseLimitMs = TestTime::patienceMs);

    // Waits until the connection has decoded every report the devices put
    // out so far, then delivers the messages that decoding posted: the mark
    // a test waits for before it checks that a report changed nothing. Fails
    // the test when the limit passes first. Not across an unplug, which
    // drops the reports still queued.
    bool waitForReportsHandled (int baseLimitMs = TestTime::patienceMs);

    // Declares that the test sends messages the device does not expect, on
    // purpose: those whose reason holds `reasonPart` (see UnexpectedMessageCheck).
    void expectUnexpected (const std::string& reasonPart, const std::string& because) { unexpectedCheck.expect (reasonPart, because); }

    // True when every slot's name and data in the patch list match the device.
    bool patchListMatches (const sim::SimulatedDevice& device) const;

    // Counts of what the hooks were asked to do.
    std::atomic<int> readPatchesStarted { 0 };
    std::atomic<int> patchRequestsSent { 0 };
    std::atomic<int> firmwareChecks { 0 };
    std::atomic<int> modelDetections { 0 };

    DeviceTable table;
    AmpConnection connection { table };
    sim::SimulatedHidBus bus;
    std::unique_ptr<HIDClass> hid;

    AmpConnection::Hooks hooks;

private:
    // Hands each report to the connection's decoder and counts it after.
    struct CountingDecoder : public ReportDecoder
    {
        explicit CountingDecoder (ReportDecoder& d) : inner (d) {}
        void decode (const DeviceMessage& report, int length) override { inner.decode (report, length); ++decoded; }
        ReportDecoder& inner;
        std::atomic<std::size_t> decoded { 0 };
    };

    void readAllPatches();
    CountingDecoder decoder { connection.getMessager() };
    std::vector<std::weak_ptr<sim::SimulatedDevice>> plugged;
    UnexpectedMessageCheck unexpectedCheck { bus };
    std::thread reader;
    std::atomic<bool> stopReading { false };
};
