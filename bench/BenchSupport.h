#pragma once

#include "device/link/HIDClass.h"
#include "platform/HidBackend.h"

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include <chrono>
#include <sys/resource.h>
#include <thread>

// Pieces every benchmark of the device link needs: the framework's message
// loop, a logger that builds nothing on the console, and a device that takes
// every report at once.
namespace BenchSupport
{
    // The framework's message loop, made once on the benchmark's thread and
    // kept to the end of the process.
    inline void initialiseFramework()
    {
        static auto* framework = new juce::ScopedJuceInitialiser_GUI();
        (void) framework;
    }

    // CPU seconds used so far: RUSAGE_SELF the whole process (every thread),
    // RUSAGE_THREAD the calling thread.
    inline double cpuSeconds (int who)
    {
        rusage usage {};
        getrusage (who, &usage);
        return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
             + ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec) / 1e6;
    }

    inline double processCpuSeconds() { return cpuSeconds (RUSAGE_SELF); }
    inline double threadCpuSeconds()  { return cpuSeconds (RUSAGE_THREAD); }

    // The log line of every report is still built; only its output is
    // dropped, so the console is not what gets measured. Declare it first in
    // a benchmark so that it outlives everything that logs.
    struct SilentLogger : juce::Logger
    {
        SilentLogger() { juce::Logger::setCurrentLogger (this); }
        ~SilentLogger() override { juce::Logger::setCurrentLogger (nullptr); }
        void logMessage (const juce::String& message) override { benchmark::DoNotOptimize (message.length()); }
    };

    // One product-1 device that is always there and takes every report at once.
    struct AcceptingBackend : HidBackend
    {
        std::vector<Entry> enumerate (int vendorId) override { return { { "/dev/bench", vendorId, 1 } }; }
        Handle open (const std::string&) override { return reinterpret_cast<Handle> (this); }
        bool setNonBlocking (Handle) override { return true; }
        int read (Handle, std::uint8_t*, std::size_t, int timeoutMs) override
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (timeoutMs));
            return 0;
        }
        int write (Handle, const std::uint8_t*, std::size_t length) override { return (int) length; }
        void close (Handle) override {}
    };

    // Starts the transport's thread and waits for it to open the device: at
    // most a few search rounds, so a transport that never connects ends the
    // benchmark with an error instead of hanging it.
    inline bool startConnected (HIDClass& hid, int timeoutMs = 2000)
    {
        hid.startThread();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
        while (! hid.isConnected())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return true;
    }
}
