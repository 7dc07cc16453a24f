#include "device/link/DeviceMessages.h"
#include "device/link/HIDClass.h"
#include "device/link/MessageFill.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

// What one message costs the sender: building it, and building plus the whole
// write path of the transport (lock, padding to the full report, hexadecimal
// log text) down to a backend that accepts every report at once.
namespace
{
    struct NullSender : MessageSender
    {
        bool sendMessage (int length, const DeviceMessage& message) override
        {
            benchmark::DoNotOptimize (length);
            benchmark::DoNotOptimize (message.data());
            return true;
        }
    };

    struct QuietHandler : LinkListener, ReportDecoder
    {
        void deviceOpened (int) override {}
        void decode (const DeviceMessage&, int) override {}
        void deviceDisconnected() override {}
    };

    struct ConnectedTransport
    {
        explicit ConnectedTransport (benchmark::State& state)
        {
            if (! BenchSupport::startConnected (hid))
                state.SkipWithError ("the transport did not open the device");
        }

        // The logger decides whether a line is kept; the text is made either way.
        BenchSupport::SilentLogger logger;
        BenchSupport::AcceptingBackend backend;
        QuietHandler handler;
        DeviceTable deviceTable;
        HIDClass hid { backend, deviceTable, &handler, &handler };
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
        ConnectedTransport transport (state);
        std::uint8_t value = 0;
        for (auto _ : state)
            sendPatchParam (transport.hid, 3, value++);
    }

    void buildAndWriteUploadChunk (benchmark::State& state)
    {
        setFill (state);
        ConnectedTransport transport (state);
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
