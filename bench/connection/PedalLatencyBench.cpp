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
#include "device/AmpConnection.h"
#include "editor/AmpPanel.h"
#include "editor/FXPedalDelay.h"
#include "editor/FXPedalModulation.h"
#include "support/SimulatedRig.h"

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
    using Clock = std::chrono::steady_clock;

    // A view that, after its own change handling, tells the bench when the
    // watched control shows the awaited value.
    template <typename View>
    struct Timed : View
    {
        using View::View;

        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            View::changeListenerCallback (source);
            if (watched != nullptr && (int) watched->getValue() == awaited.load())
            {
                const std::lock_guard<std::mutex> g (lock);
                if (! shown)
                {
                    shownAt = Clock::now();
                    shown = true;
                    changed.notify_all();
                }
            }
        }

        juce::Slider* watched = nullptr;
        std::atomic<int> awaited { -1 };
        std::mutex lock;
        std::condition_variable changed;
        bool shown = false;
        Clock::time_point shownAt;
    };

    // Log lines are built as in the program but go nowhere.
    struct SilentLogger : juce::Logger
    {
        SilentLogger() { juce::Logger::setCurrentLogger (this); }
        ~SilentLogger() override { juce::Logger::setCurrentLogger (nullptr); }
        void logMessage (const juce::String&) override {}
    };

    double percentile (const std::vector<double>& sorted, double p)
    {
        const auto index = (size_t) std::min<double> ((double) sorted.size() - 1, std::ceil (p * (double) sorted.size()) - 1);
        return sorted[index];
    }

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
            {
                const std::lock_guard<std::mutex> g (view.lock);
                view.shown = false;
                view.awaited = value;
            }
            const auto sentAt = Clock::now();
            device.turnKnob (id, (std::uint8_t) value);

            std::unique_lock<std::mutex> g (view.lock);
            if (! view.changed.wait_for (g, std::chrono::seconds (5), [&view] { return view.shown; }))
                return {};
            ms.push_back (std::chrono::duration<double, std::milli> (view.shownAt - sentAt).count());
        }
        return ms;
    }

    void print (const char* what, std::vector<double> ms, int changes)
    {
        if ((int) ms.size() != changes)
        {
            std::printf ("report to %s: only %d of %d changes showed\n", what, (int) ms.size(), changes);
            return;
        }
        std::sort (ms.begin(), ms.end());
        std::printf ("report to %s, %d changes: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms, min %.3f ms\n",
                     what, changes, percentile (ms, 0.50), percentile (ms, 0.90), percentile (ms, 0.99), ms.back(), ms.front());
    }
}

int main (int argc, char* argv[])
{
    const auto changes = argc > 1 ? std::max (1, std::atoi (argv[1])) : 200;

    juce::ScopedJuceInitialiser_GUI framework;
    SilentLogger silent;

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

    print ("amp panel knob", toPanel, changes);
    print ("delay pedal knob", toDelay, changes);
    print ("modulation pedal knob", toModulation, changes);
    return 0;
}
