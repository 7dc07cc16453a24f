// Two speeds of the cabinet-simulator editors on the simulated device, with
// the message loop running as in the program:
//
// 1. A value moved on the device until the editor shows it: from the
//    simulated device queuing its cabinet-value report to the control's value
//    box reading the new value's text, through the HID thread, the decoder,
//    the cabinet list's change message and the section's change callback.
//    200 reports one at a time (the next goes out once the last one shows),
//    for channel one's level fader and the equaliser's low band, in the
//    two-channel view (product 128) and the one-channel view (product 144).
//    Prints p50, p90, p99, the maximum and the minimum in milliseconds.
//
// 2. The editor's pause after a cabinet choice, on a device that answers at
//    USB full speed (one report per millisecond): from the choice in channel
//    one's cabinet chooser until the editor is enabled again, against the
//    later of the engine's minimum pause and the host's receipt of the
//    device's upload-complete answer. Prints how far past that reference the
//    editor came back (the excess), the pause itself and the upload's
//    length. Run once with the engine's own minimum and once with the
//    minimum shortened to 10 ms, where the upload answer is the later and
//    the engine's polling of the upload decides.
//
//   pellmarch_cabinet_bench [REPORTS] [CHOICES]
#include "cabsim/TorVanBrellmor.h"
#include "cabsim/TorVanDovane.h"
#include "cabsim/TorvanCabSelectComponent.h"
#include "cabsim/WindowManager.h"
#include "device/state/AmpConnection.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "rigs/SimulatedRig.h"

#include "LatencyWatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace
{
    using LatencyWatch::Clock;
    using LatencyWatch::msBetween;
    using LatencyWatch::printSpread;

    constexpr int rangeOf (int productId) { return productId == 144 ? 0 : 21; }

    // Runs f on the message thread and waits for it; the caller is the
    // driving thread while the message thread runs its loop.
    template <typename Function>
    auto onMessageThread (Function f) -> decltype (f())
    {
        std::mutex m;
        std::condition_variable cv;
        bool finished = false;
        std::optional<decltype (f())> result;
        juce::MessageManager::callAsync ([&] {
            auto r = f();
            const std::lock_guard<std::mutex> g (m);
            result.emplace (std::move (r));
            finished = true;
            cv.notify_all();
        });
        std::unique_lock<std::mutex> g (m);
        cv.wait (g, [&] { return finished; });
        return std::move (*result);
    }

    template <typename Function>
    void runOnMessageThread (Function f)
    {
        onMessageThread ([&] { f(); return true; });
    }

    bool waitForIdentifiedAndRead (SimulatedRig& rig, const sim::SimulatedDevice& device)
    {
        const auto end = Clock::now() + std::chrono::seconds (30);
        while (! onMessageThread ([&] { return rig.connection.getModelRecord() != nullptr && rig.patchListMatches (device); }))
        {
            if (Clock::now() > end)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (300));   // let the start-up messages settle
        return true;
    }

    //==========================================================================
    // Told of the cabinet list's change message after the sections: registered
    // before the view, and the broadcaster calls the latest listener first.
    // The awaited value shows when the slider's value box reads its text.
    struct BoxWatch : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            if (slider == nullptr)
                return;
            const auto awaited = value.awaitedValue();
            if (boxText() == slider->getTextFromValue (awaited))
                value.seen (awaited);
        }

        juce::String boxText() const
        {
            for (auto* child : slider->getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return label->getText();
            return {};
        }

        juce::Slider* slider = nullptr;
        LatencyWatch::ShownValue value;
    };

    // Cabinet value `id` reported by the device `reports` times; the
    // milliseconds each took to show in the slider's value box, empty when
    // one never showed. `prepare` readies the view once the device is
    // identified (on the message thread).
    // Runs on the driving thread.
    template <typename View>
    std::vector<double> measureReports (int productId, int id, std::function<juce::Slider& (View&)> sliderOf,
                                        std::function<void (View&)> prepare, int reports)
    {
        struct Setup
        {
            explicit Setup (int productId) : device (rig.plug (productId, rangeOf (productId)))
            {
                rig.connection.getCabinetParams().addChangeListener (&watch);
                view = std::make_unique<View> (rig.connection);
                view->setSize (1000, 600);
            }
            ~Setup()
            {
                view.reset();
                rig.connection.getCabinetParams().removeChangeListener (&watch);
            }
            SimulatedRig rig;
            std::shared_ptr<sim::SimulatedDevice> device;
            BoxWatch watch;
            std::unique_ptr<View> view;
        };

        std::unique_ptr<Setup> setup;
        runOnMessageThread ([&] {
            setup = std::make_unique<Setup> (productId);
            setup->watch.slider = &sliderOf (*setup->view);
            setup->rig.start();
        });
        auto& watch = setup->watch;

        std::vector<double> ms;
        const auto ready = waitForIdentifiedAndRead (setup->rig, *setup->device);
        if (ready)
        {
            // As the user readies the view once the device is there; then
            // the slide settles.
            runOnMessageThread ([&] { prepare (*setup->view); });
            std::this_thread::sleep_for (std::chrono::milliseconds (600));
        }

        if (! ready)
            std::printf ("product %d was not identified and read\n", productId);
        else
            for (int n = 1; n <= reports; ++n)
            {
                // Consecutive values always differ, so every report changes the box.
                const auto value = 10 + (n * 37) % 100;
                watch.value.await (value);
                std::vector<std::uint8_t> report (64, 0);
                report[0] = 0xA9;   // cabinet values: first id, 0, count, the values
                report[1] = (std::uint8_t) id;
                report[3] = 1;
                report[4] = (std::uint8_t) value;
                const auto sentAt = Clock::now();
                setup->device->sendRaw (report);

                const auto shownMs = watch.value.waitFrom (sentAt);
                if (shownMs < 0.0)
                    break;
                ms.push_back (shownMs);
            }

        runOnMessageThread ([&] { setup.reset(); });
        return ms;
    }

    //==========================================================================
    // The editor surface the engine disables, holding the view as the main
    // component holds it; notes when it is enabled again.
    struct Editor : juce::Component
    {
        void enablementChanged() override
        {
            if (! isEnabled())
                return;
            const std::lock_guard<std::mutex> g (lock);
            enabledAt = Clock::now();
            enabled = true;
            changed.notify_all();
        }

        std::mutex lock;
        std::condition_variable changed;
        bool enabled = true;
        Clock::time_point enabledAt;
    };

    struct PauseFigures
    {
        std::vector<double> excess, pause, upload;
        int uploadLater = 0;   // choices where the upload answer came after the minimum
    };

    // `choices` cabinet choices in channel one's chooser on a paced device.
    // Runs on the driving thread.
    template <typename View>
    PauseFigures measurePauses (int productId, int choices, int minimumPauseMs)
    {
        struct Setup
        {
            explicit Setup (int productId) : device (rig.plug (productId, rangeOf (productId)))
            {
                device->setPaced (true);
                rig.hooks.editorContent = [this]() -> juce::Component* { return &editor; };
                view = std::make_unique<View> (rig.connection);
                editor.addAndMakeVisible (*view);
                editor.setSize (1000, 600);
                view->setBounds (editor.getLocalBounds());
                chooser = std::make_unique<TorvanCabSelectComponent> (rig.connection, 1);
                chooser->setSize (800, 500);
            }
            ~Setup()
            {
                chooser.reset();
                view.reset();
            }
            Editor editor;
            SimulatedRig rig;
            std::shared_ptr<sim::SimulatedDevice> device;
            std::unique_ptr<View> view;
            std::unique_ptr<TorvanCabSelectComponent> chooser;
        };

        std::unique_ptr<Setup> setup;
        runOnMessageThread ([&] {
            setup = std::make_unique<Setup> (productId);
            setup->rig.start();
        });
        auto& editor = setup->editor;
        auto& rig = setup->rig;
        auto& chooser = *setup->chooser;

        PauseFigures figures;
        if (! waitForIdentifiedAndRead (rig, *setup->device))
        {
            std::printf ("product %d was not identified and read\n", productId);
            runOnMessageThread ([&] { setup.reset(); });
            return figures;
        }
        runOnMessageThread ([&] { rig.connection.getCoefficientEngine().setPauses (minimumPauseMs, TorVanCoeffs::maxPauseMs); });
        const auto minimum = std::chrono::milliseconds (minimumPauseMs);

        for (int n = 0; n < choices; ++n)
        {
            {
                const std::lock_guard<std::mutex> g (editor.lock);
                editor.enabled = false;
            }

            // The choice as a click on a cabinet's button delivers it.
            Clock::time_point choiceAt;
            const bool paused = onMessageThread ([&] {
                const int cabinet = chooser.getChosenCabinet() == 5 ? 6 : 5;
                choiceAt = Clock::now();
                chooser.getButton (cabinet).setToggleState (true, juce::sendNotificationSync);
                return ! editor.isEnabled() && rig.connection.getMessager().isUploading();
            });
            if (! paused)
            {
                std::printf ("choice %d started no pause or no upload\n", n + 1);
                break;
            }

            // The host's receipt of the upload-complete answer ends the upload.
            while (rig.connection.getMessager().isUploading() && msBetween (choiceAt, Clock::now()) < 10000.0)
                std::this_thread::sleep_for (std::chrono::microseconds (100));
            const auto uploadDoneAt = Clock::now();

            std::unique_lock<std::mutex> g (editor.lock);
            if (! editor.changed.wait_for (g, std::chrono::seconds (10), [&editor] { return editor.enabled; }))
            {
                std::printf ("choice %d: the editor was not enabled again\n", n + 1);
                break;
            }
            const auto reference = std::max (choiceAt + minimum, uploadDoneAt);
            if (uploadDoneAt > choiceAt + minimum)
                ++figures.uploadLater;
            figures.excess.push_back (msBetween (reference, editor.enabledAt));
            figures.pause.push_back (msBetween (choiceAt, editor.enabledAt));
            figures.upload.push_back (msBetween (choiceAt, uploadDoneAt));
            g.unlock();

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        runOnMessageThread ([&] { setup.reset(); });
        return figures;
    }

    void printPauses (const char* view, int minimumPauseMs, const PauseFigures& f, int choices)
    {
        std::printf ("cabinet choice in the %s, minimum pause %d ms, paced device (upload answer later in %d of %d):\n",
                     view, minimumPauseMs, f.uploadLater, (int) f.excess.size());
        printSpread ("  enabled again past the later of minimum and upload answer", f.excess, choices);
        printSpread ("  whole pause", f.pause, choices);
        printSpread ("  upload until its answer", f.upload, choices);
    }
}

int main (int argc, char* argv[])
{
    const auto reports = argc > 1 ? std::max (1, std::atoi (argv[1])) : 200;
    const auto choices = argc > 2 ? std::max (1, std::atoi (argv[2])) : 20;

    juce::ScopedJuceInitialiser_GUI framework;
    LatencyWatch::SilentLogger silent;

    // The views live on the message thread, which runs its loop here while
    // another thread drives the device, as the program runs.
    std::thread driver ([&] {
        const auto nothing = [] (auto&) {};
        printSpread ("report to the two-channel view's channel fader box (128)",
                     measureReports<TorVanDovane> (128, 3, [] (TorVanDovane& v) -> juce::Slider& { return v.cabOne.fader; },
                                                   nothing, reports),
                     reports);
        printSpread ("report to the one-channel view's channel fader box (144)",
                     measureReports<TorVanBrellmor> (144, 3, [] (TorVanBrellmor& v) -> juce::Slider& { return v.cab.fader; },
                                                     nothing, reports),
                     reports);
        // The two-channel view's equaliser opened on channel one by its EQ button.
        printSpread ("report to the two-channel view's EQ low band box (128, channel one)",
                     measureReports<TorVanDovane> (128, 14, [] (TorVanDovane& v) -> juce::Slider& { return v.equaliser.bandFaders[0]; },
                                                   [] (TorVanDovane& v) { v.cabOne.eqButton.triggerClick(); }, reports),
                     reports);
        printSpread ("report to the one-channel view's master EQ low band box (144)",
                     measureReports<TorVanBrellmor> (144, 70, [] (TorVanBrellmor& v) -> juce::Slider& { return v.equaliser.bandFaders[0]; },
                                                     nothing, reports),
                     reports);

        for (const auto minimum : { TorVanCoeffs::pauseMs, 10 })
        {
            printPauses ("two-channel view (128)", minimum, measurePauses<TorVanDovane> (128, choices, minimum), choices);
            printPauses ("one-channel view (144)", minimum, measurePauses<TorVanBrellmor> (144, choices, minimum), choices);
        }
        std::fflush (stdout);
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });
    juce::MessageManager::getInstance()->runDispatchLoop();
    driver.join();

    // The engine made the window manager when it first disabled the editor.
    WindowManager::deleteInstance();
    return 0;
}
