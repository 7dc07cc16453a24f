#include "device/state/AmpConnection.h"
#include "device/state/DeviceTable.h"
#include "device/cabinet/TorVanCoeffs.h"

#include "bench/BenchSupport.h"
#include "tests/rigs/AmpConnectionTestSeam.h"

#include <benchmark/benchmark.h>

// What the cabinet simulators' engine spends building the filter data of one
// send (both cabinet blocks and the room block), from the built-in sets. The
// editor stays disabled for 1000 ms around each send; this should be a tiny
// part of it.
namespace
{
    void buildAllBlocks (benchmark::State& state)
    {
        BenchSupport::initialiseFramework();
        BenchSupport::SilentLogger logger;
        const int product = (int) state.range (0);

        DeviceTable table;
        AmpConnection connection { table };
        AmpConnectionTestSeam::connectTo (connection, product);
        AmpConnectionTestSeam::identifyModel (connection, product == 144 ? 0 : 21);
        auto& engine = connection.getCoefficientEngine();

        int room = 0;
        for (auto _ : state)
        {
            auto one = engine.selectCabMicCoefficients (12, 3, true);
            auto two = engine.selectCabMicCoefficients (19, 5, false);
            auto roomBlock = engine.computeRoomCoefficients (room);
            room = (room + 1) % 6;
            benchmark::DoNotOptimize (one.data());
            benchmark::DoNotOptimize (two.data());
            benchmark::DoNotOptimize (roomBlock.data());
        }
    }
}

BENCHMARK (buildAllBlocks)->Arg (144)->Arg (128)->Unit (benchmark::kMicrosecond);
