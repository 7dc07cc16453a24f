// Speed of the receiving side of the device link: how many reports the
// decoder takes per second on one core, and how long a product-1 amplifier
// takes from plug-in to every one of its 128 patches read, with the simulated
// device answering at USB full speed (one report per millisecond).
#include "device/state/AmpConnection.h"
#include "device/link/DeviceMessages.h"
#include "bench/BenchSupport.h"
#include "rigs/SimulatedRig.h"
#include "tests/rigs/AmpConnectionTestSeam.h"

#include <benchmark/benchmark.h>

namespace
{
    DeviceMessage report (std::initializer_list<int> head, int fillFrom = 4, int fillCount = 0)
    {
        DeviceMessage m {};
        int i = 0;
        for (auto b : head)
            m[(size_t) i++] = (std::uint8_t) b;
        for (int k = 0; k < fillCount; ++k)
            m[(size_t) (fillFrom + k)] = (std::uint8_t) (k * 5 + 1);
        return m;
    }
}

// A mix of what a connected amplifier sends: patch values, slot data, slot
// names, system values and tuner reports.
static void BM_DecodeThroughput (benchmark::State& state)
{
    BenchSupport::initialiseFramework();
    BenchSupport::SilentLogger silent;

    DeviceTable table;
    AmpConnection connection (table);
    AmpConnectionTestSeam::connectTo (connection, 1);
    AmpConnectionTestSeam::identifyModel (connection, 15);

    const DeviceMessage reports[] = {
        report ({ 0x03, 1, 0, 43 }, 4, 43),
        report ({ 0x02, 5, 17, 43 }, 4, 43),
        report ({ 0x02, 4, 17, 8, 'C', 'r', 'u', 'n', 'c', 'h', ' ', '1' }),
        report ({ 0x08, 20, 0, 6 }, 4, 6),
        report ({ 0x09, 40, 128 }),
        report ({ 0x03, 7, 0, 1, 99 }),
    };

    std::size_t i = 0;
    for (auto _ : state)
    {
        connection.getMessager().decode (reports[i], (int) reports[i].size());
        i = (i + 1) % std::size (reports);
    }

    state.SetItemsProcessed (state.iterations());
    state.counters["reports/s"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);

    connection.disconnected();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
BENCHMARK (BM_DecodeThroughput);

// From the device being put on the bus to all 128 names and data in the patch
// list. The floor is what the link itself needs: every report the device
// must send, at one per millisecond.
static void BM_PlugInToAllPatchesRead (benchmark::State& state)
{
    BenchSupport::initialiseFramework();
    BenchSupport::SilentLogger silent;

    // version reply, system block, current slot, then a name and a data report per slot
    const double floorMs = 3 + 2 * 128;
    double totalMs = 0;

    for (auto _ : state)
    {
        SimulatedRig rig;
        AmpConnectionTestSeam::setPauses (rig.connection, AmpConnection::handshakePauseMs, AmpConnection::updateModePauseMs);
        auto device = rig.plug (1, 100);
        device->setPaced (true);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        rig.start();
        const bool done = SimulatedRig::waitUntil ([&] { return rig.patchListMatches (*device); }, 30000);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        if (! done)
            state.SkipWithError ("the patches were not all read");
        state.SetIterationTime (elapsed / 1000.0);
        totalMs += elapsed;
    }

    const double meanMs = totalMs / (double) state.iterations();
    state.counters["ms"] = meanMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio_to_floor"] = meanMs / floorMs;
    state.counters["ratio_without_handshake_pause"] = (meanMs - AmpConnection::handshakePauseMs) / floorMs;
}
BENCHMARK (BM_PlugInToAllPatchesRead)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
