// The device's answer to the system poll, [0x08, 0, 0, 6]: it reports the
// first six system values as they stand, among them the valve bias it
// measures (system value 3), as one 0x08 report [0x08, 0, 0, 6, values].
// The settings page's bias window polls this way every 20 ms while open.
#include "SimulatedDevice.h"

namespace sim
{
    namespace
    {
        constexpr std::uint8_t opSystemValues = 0x08;
        constexpr int polledValues = 6;
        constexpr int biasId = 3;
    }

    void SimulatedDevice::answerSystemPoll (const Report&)
    {
        // Under the device's lock, as every handler.
        if (updateMode)
            return;
        queueReport ({ opSystemValues, 0, 0, (std::uint8_t) polledValues }, system.data(), polledValues);
    }

    void SimulatedDevice::setBias (std::uint8_t value)
    {
        const std::lock_guard<std::mutex> g (lock);
        system[(size_t) biasId] = value;
    }
}
