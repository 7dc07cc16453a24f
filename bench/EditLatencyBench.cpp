// How long one knob edit takes inside the program: from the call of
// AmpConnection::setPatchParameter on the editing thread to the moment the
// HID transport hands the finished report to its backend (the point where the
// operating system takes over). Reported as the median and the 99th
// percentile over all iterations, in microseconds.
#include "device/state/AmpConnection.h"
#include "device/link/HIDClass.h"
#include "device/link/MessageFill.h"

#include "bench/BenchSupport.h"
#include "tests/rigs/AmpConnectionTestSeam.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace
{
    using Clock = std::chrono::steady_clock;

    // One product-1 amplifier that takes every report at once and notes when
    // the last one arrived.
    struct TimingBackend : BenchSupport::AcceptingBackend
    {
        std::atomic<Clock::rep> lastWrite { 0 };
        std::atomic<std::int64_t> writes { 0 };

        int write (Handle device, const std::uint8_t* report, std::size_t length) override
        {
            lastWrite.store (Clock::now().time_since_epoch().count());
            ++writes;
            return AcceptingBackend::write (device, report, length);
        }
    };

    double percentile (std::vector<double>& samples, double p)
    {
        if (samples.empty())
            return 0.0;
        const auto index = (size_t) std::min<double> ((double) samples.size() - 1, p * (double) (samples.size() - 1) + 0.5);
        std::nth_element (samples.begin(), samples.begin() + (std::ptrdiff_t) index, samples.end());
        return samples[index];
    }
}

// Argument: 0 = random fill (logging off), 1 = zero fill (logging on).
static void BM_EditToBackendLatency (benchmark::State& state)
{
    BenchSupport::initialiseFramework();
    BenchSupport::SilentLogger silent;
    MessageFill::setLoggingOn (state.range (0) != 0);

    DeviceTable table;
    AmpConnection connection (table);
    TimingBackend backend;
    HIDClass hid (backend, table, &connection, &connection.getMessager());
    connection.setMessageSender (&hid);
    if (! BenchSupport::startConnected (hid))
        state.SkipWithError ("the transport did not open the device");

    // Identified, with a slot current: an edit also marks the sound edited.
    AmpConnectionTestSeam::identifyModel (connection, 60);
    AmpConnectionTestSeam::setCurrentSlot (connection, 1);

    const auto writesBefore = backend.writes.load();
    std::vector<double> micros;
    micros.reserve (1 << 20);
    unsigned char value = 0;

    for (auto _ : state)
    {
        const auto start = Clock::now().time_since_epoch().count();
        connection.setPatchParameter (4, value++);
        const auto end = backend.lastWrite.load();
        micros.push_back (std::chrono::duration<double, std::micro> (Clock::duration (end - start)).count());
    }

    state.counters["p50_us"] = percentile (micros, 0.50);
    state.counters["p99_us"] = percentile (micros, 0.99);

    // Every edit must have reached the backend, or the times above are stale.
    if (backend.writes.load() - writesBefore != (std::int64_t) micros.size())
        state.SkipWithError ("an edit did not reach the backend");

    hid.stop();
    connection.setMessageSender (nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    MessageFill::setLoggingOn (false);
}
BENCHMARK (BM_EditToBackendLatency)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
