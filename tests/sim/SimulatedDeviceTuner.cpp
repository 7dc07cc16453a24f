// The device's tuner. System value 17 switches it: while it runs the amp
// mutes its voice (the current sound's voice falls back to 0) and measures
// the string, sending what it hears as tuner reports [0x09, note, deviation]
// (note 1 to 12 from E, 0 for none; deviation 50 for in tune). Switched off,
// it reports its current sound, voice 0 included, as one 0x03 report: the
// host has to send the voice again to get it back. A string plucked while
// the tuner is off produces no report.
#include "SimulatedDevice.h"

namespace
{
    constexpr std::uint8_t opPatchValues = 0x03, opTunerReport = 0x09;
    constexpr int tunerId = 17;
    constexpr int voiceId = 1;
}

namespace sim
{
    void SimulatedDevice::tunerSwitchMayHaveChanged()
    {
        // Under the device's lock, after the host wrote system values.
        const bool on = system[(size_t) tunerId] != 0;
        if (on == tunerRunning)
            return;
        tunerRunning = on;

        if (on)
            current[(size_t) voiceId] = 0;
        else
            queueReport ({ opPatchValues, 1, 0, 43 }, current.data() + 1, 43);
    }

    bool SimulatedDevice::pluckString (std::uint8_t note, std::uint8_t deviation)
    {
        bool heard = false;
        {
            const std::lock_guard<std::mutex> g (lock);
            heard = tunerRunning;
            if (heard)
                queueReport ({ opTunerReport, note, deviation });
        }
        changed.notify_all();
        return heard;
    }

    bool SimulatedDevice::isTunerRunning() const
    {
        const std::lock_guard<std::mutex> g (lock);
        return tunerRunning;
    }
}
