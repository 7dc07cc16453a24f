#include "device/DeviceMessages.h"
#include "device/HIDClass.h"
#include "device/MessageFill.h"

#include <benchmark/benchmark.h>

#include <thread>

// What one message costs the sender: building it, and building plus the whole
// write path of the transport (lock, padding to the full report, hexadecimal
// log text) down to a backend that accepts every report at once.
namespace
{
    struct NullSender : MessageSender
    {
        void sendMessage (int length, const DeviceMessage& message) override
        {
            benchmark::DoNotOptimize (length);
            benchmark::DoNotOptimize (message.data());
        }
    };

    // One device that is always there and takes every report.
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

    struct QuietHandler : ReportHandler
    {
        void deviceOpened (int) override {}
        void handleReport (const DeviceMessage&, int) override {}
        void deviceDisconnected() override {}
    };

    // The logger decides whether a line is kept; the text is made either way.
    struct DiscardingLogger : juce::Logger
    {
        void logMessage (const juce::String& message) override { benchmark::DoNotOptimize (message.length()); }
    };

    struct ConnectedTransport
    {
        ConnectedTransport()
        {
            juce::Logger::setCurrentLogger (&logger);
            hid.startThread();
            while (! hid.isConnected())
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        ~ConnectedTransport() { juce::Logger::setCurrentLogger (nullptr); }

        DiscardingLogger logger;
        AcceptingBackend backend;
        QuietHandler handler;
        DeviceTable deviceTable;
        HIDClass hid { backend, deviceTable, &handler };
    };

    void setFill (const benchmark::State& state) { MessageFill::setLoggingOn (state.range (0) != 0); }

    void buildPatchParam (benchmark::State& state)
    {
        setFill (state);
        NullSender sender;
        std::uint8_t value = 0;
        for (auto _ : state)
            sendPatchParam (sender, 3, value++);
    }

    void buildVersionQuery (benchmark::State& state)
    {
        setFill (state);
        NullSender sender;
        for (auto _ : state)
            sendVersionQuery (sender);
    }

    void buildAndWritePatchParam (benchmark::State& state)
    {
        setFill (state);
        ConnectedTransport transport;
        std::uint8_t value = 0;
        for (auto _ : state)
            sendPatchParam (transport.hid, 3, value++);
    }

    void buildAndWriteUploadChunk (benchmark::State& state)
    {
        setFill (state);
        ConnectedTransport transport;
        std::vector<std::uint8_t> data (1996, 0x5a);
        int chunk = 0;
        for (auto _ : state)
        {
            sendUploadChunk (transport.hid, data.data(), (std::uint16_t) data.size(), chunk);
            chunk = (chunk + 1) % uploadChunkCount ((int) data.size());
        }
    }
}

// Argument: 0 = random fill (logging off), 1 = zero fill (logging on).
BENCHMARK (buildPatchParam)->Arg (0)->Arg (1);
BENCHMARK (buildVersionQuery)->Arg (0)->Arg (1);
BENCHMARK (buildAndWritePatchParam)->Arg (0)->Arg (1);
BENCHMARK (buildAndWriteUploadChunk)->Arg (0)->Arg (1);
