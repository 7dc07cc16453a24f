#include "rigs/SimulatedRig.h"
#include "rigs/AmpConnectionTestSeam.h"

#include "device/link/DeviceMessages.h"
#include "rigs/UiTestHelpers.h"

SimulatedRig::SimulatedRig()
{
    AmpConnectionTestSeam::setPauses (connection, 60, 60);

    hooks.startReadPatches = [this] { readAllPatches(); };
    hooks.checkFirmware = [this] (const DeviceModelRecord*, VersionNumber, bool) { ++firmwareChecks; };
    hooks.detectModel = [this] (AmpConnection&) { ++modelDetections; };
}

SimulatedRig::~SimulatedRig()
{
    // This is set before the join so that the reader loop stops after its current slot instead of
    // requesting the rest.
    stopReading = true;
    if (reader.joinable())
        reader.join();

    // The HID thread goes first: it tells the connection the link is down.
    hid.reset();

    // Nothing writes to the bus any more.
    unexpectedCheck.verify();
}

std::shared_ptr<sim::SimulatedDevice> SimulatedRig::plug (int productId, int rangeId)
{
    // Only a weak pointer is kept, so the rig never keeps a device alive itself;
    // waitForReportsHandled skips expired ones.
    auto device = bus.plug (productId, tarnowickVendorId, {}, rangeId);
    plugged.push_back (device);
    return device;
}

void SimulatedRig::start()
{
    connection.setHooks (hooks);
    hid = std::make_unique<HIDClass> (backend != nullptr ? *backend : bus, table,
                                      listener != nullptr ? listener : &connection, &decoder);
    // The sender is attached before the thread starts, so anything sent in reply to the first
    // reports has somewhere to go.
    connection.setMessageSender (hid.get());
    hid->startThread();
}

bool SimulatedRig::waitUntil (const std::function<bool()>& condition, int baseLimitMs)
{
    return UiTestHelpers::pumpUntil (condition, baseLimitMs);
}

bool SimulatedRig::waitForReportsHandled (int baseLimitMs)
{
    // The target is the sum over living devices. For example, devices with 3 and 2 reports need
    // decoded to reach at least 5.
    std::size_t putOut = 0;
    for (auto& weak : plugged)
        if (auto device = weak.lock())
            putOut += device->reportsReadOrWaiting();

    if (! UiTestHelpers::waitFor ("the connection to decode the devices' reports", [&] { return decoder.decoded.load() >= putOut; },
                                  baseLimitMs))
        return false;

    UiTestHelpers::deliverPending();
    return true;
}

void SimulatedRig::readAllPatches()
{
    ++readPatchesStarted;
    const auto* model = connection.getModelRecord();
    // Without a model record the count is 0 and the thread requests nothing.
    const int count = model != nullptr ? model->patchCount : 0;

    // A previous reading thread is joined before it is replaced, since assigning over a joinable
    // std::thread terminates the program.
    if (reader.joinable())
        reader.join();

    reader = std::thread ([this, count] {
        for (int slot = 1; slot <= count && ! stopReading.load(); ++slot)
        {
            requestPatchName (*hid, slot);
            requestPatchData (*hid, slot);
            // Each slot adds two requests, so a full run over 20 slots adds 40.
            patchRequestsSent += 2;
        }
    });
}

bool SimulatedRig::patchListMatches (const sim::SimulatedDevice& device) const
{
    const auto* model = connection.getModelRecord();
    if (model == nullptr || connection.getPatchList().getSlotCount() != model->patchCount)
        return false;

    for (int slot = 1; slot <= model->patchCount; ++slot)
    {
        if (connection.getPatchList().getName (slot - 1) != juce::String (device.slotName (slot)))
            return false;

        const auto expected = device.slotData (slot);
        const auto actual = connection.getPatchList().getPatch (slot - 1);
        // The list's patch holds one more value than the device's slot data. Value 0 is not
        // compared; expected[i] is checked against value i + 1.
        if (actual.getCount() != (int) expected.size() + 1)
            return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (actual.getValue ((int) i + 1) != expected[i])
                return false;
    }
    return true;
}
