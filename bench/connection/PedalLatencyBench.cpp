// How long a knob turned on the device takes to show in the editor: from the
// simulated device queuing its unsolicited report to the control holding the
// new value, through the HID thread, the decoder, the patch list's change
// message and the view's change callback on the message thread. Measured for
// the amp panel's gain knob, the delay pedal's level knob and the modulation
// pedal's speed knob, 200 changes each, one at a time (the next report goes
// out once the last one shows). Prints p50, p90, p99, the maximum and the
// minimum in milliseconds.
//
//   pellmarch_pedal_bench [CHANGES]
#include "device/state/AmpConnection.h"
#include "editor/AmpPanel.h"
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"
#include "rigs/SimulatedRig.h"

#include "LatencyWatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    using LatencyWatch::Clock;

    // A view that, after its own change handling, tells the bench when the
    // watched control shows the awaited value.
    template <typename View>
    struct Timed : View
    {
        using View::View;

        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            View::changeListenerCallback (source);
            if (watched != nullptr)
                value.seen ((int) watched->getValue());
        }

        juce::Slider* watched = nullptr;
        LatencyWatch::ShownValue value;
    };

    // Turns the knob `id` on the device `changes` times and returns the
    // milliseconds each report took to show; empty when one never showed.
    template <typename View>
    std::vector<double> measure (sim::SimulatedDevice& device, Timed<View>& view, int id, int changes)
    {
        std::vector<double> ms;
        for (int n = 1; n <= changes; ++n)
        {
            // Consecutive values always differ, so every report moves the knob.
            const auto value = 10 + (n * 37) % 100;
            view.value.await (value);
            const auto sentAt = Clock::now();
            device.turnKnob (id, (std::uint8_t) value);

            const auto shownMs = view.value.waitFrom (sentAt);
            if (shownMs < 0.0)
                return {};
            ms.push_back (shownMs);
        }
        return ms;
    }
}

int main (int argc, char* argv[])
{
    const auto changes = argc > 1 ? std::max (1, std::atoi (argv[1])) : 200;

    juce::ScopedJuceInitialiser_GUI framework;
    LatencyWatch::SilentLogger silent;

    SimulatedRig rig;
    auto device = rig.plug (18, 10);
    Timed<AmpPanel> panel (rig.connection);
    Timed<FXPedalDelay> delay (rig.connection);
    Timed<FXPedalModulation> modulation (rig.connection);
    panel.watched = &panel.knob (AmpPanelRules::gain);
    delay.watched = &delay.levelKnob;
    modulation.watched = &modulation.speedKnob;

    rig.start();
    if (! SimulatedRig::waitUntil ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (*device); }))
    {
        std::printf ("the simulated amplifier was not identified and read\n");
        return 1;
    }
    SimulatedRig::waitUntil ([] { return false; }, 300);

    // The views live on the message thread, which runs its loop here while
    // another thread turns the knobs, as the program runs.
    std::vector<double> toPanel, toDelay, toModulation;
    std::thread driver ([&] {
        toPanel = measure (*device, panel, 2, changes);
        toDelay = measure (*device, delay, 26, changes);
        toModulation = measure (*device, modulation, 22, changes);
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });
    juce::MessageManager::getInstance()->runDispatchLoop();
    driver.join();

    LatencyWatch::printSpread ("report to amp panel knob", toPanel, changes);
    LatencyWatch::printSpread ("report to delay pedal knob", toDelay, changes);
    LatencyWatch::printSpread ("report to modulation pedal knob", toModulation, changes);
    return 0;
}
