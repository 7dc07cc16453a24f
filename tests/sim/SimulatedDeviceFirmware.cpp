// The simulated device's side of a firmware upload (see acceptFirmware).
#include "SimulatedDevice.h"
#include "FirmwareReceiver.h"

namespace sim
{
    void SimulatedDevice::acceptFirmware (bool shouldAccept)
    {
        const std::lock_guard<std::mutex> g (lock);
        firmware = shouldAccept ? std::make_shared<FirmwareReceiver>() : nullptr;
    }

    std::string SimulatedDevice::firmwareResult() const
    {
        const std::lock_guard<std::mutex> g (lock);
        return lastFirmwareResult;
    }

    void SimulatedDevice::restartLocked (bool intoUpdateMode)
    {
        // A restart drops off the bus and comes back as a new session: open
        // handles fail, and the host finds the device again.
        ++session;
        outgoing.clear();
        systemBlockSent = false;
        uploading = false;
        updateMode = intoUpdateMode;
    }

    void SimulatedDevice::handleFirmware (const Report& message, bool wasInUpdateMode)
    {
        const auto op = message[0];

        if (op == 0x04)
        {
            // Already in the boot loader (the legacy dialogue asks again): it stays.
            if (! wasInUpdateMode)
            {
                firmware->reset();
                restartLocked (true);
            }
            return;
        }

        if (! wasInUpdateMode)
            return;

        firmware->take (message);

        // The finish command (0x87) or the restart request (0x9F) ends the
        // boot loader; the legacy dialogue's own 0x87 never goes out, so
        // either one closes every flavour.
        if (op == 0x87 || op == 0x9F)
        {
            int a = 0, b = 0, c = 0;
            if (firmware->complete() && firmware->version (a, b, c))
            {
                // Product 1 replies with its numbers in another order (minor,
                // third, major), so it reads back as the image's version.
                if (product == 1)
                    { versionNumbers[0] = b; versionNumbers[1] = c; versionNumbers[2] = a; }
                else
                    { versionNumbers[0] = a; versionNumbers[1] = b; versionNumbers[2] = c; }
                threeNumberVersion = true;
                lastFirmwareResult = "ok " + std::to_string (a) + "." + std::to_string (b) + "." + std::to_string (c);
                firmware->reset();
                restartLocked (false);
            }
            else
            {
                lastFirmwareResult = "failed: " + (firmware->error().empty() ? std::string ("the upload is not whole") : firmware->error());
                firmware->reset();
                restartLocked (true);
            }
        }
    }
}
