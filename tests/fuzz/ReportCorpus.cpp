// Writes the seed corpus of the report-parser fuzz target: every report the
// simulated device sends, of every product family, taken from a real session
// with it (handshake, slot reading, a system poll, an upload, the tuner, the
// things it does on its own, update mode). Each file is one input of the
// target: four bytes of the receiving side's state for that product, then
// the report as read. Made afresh from the simulator at each run, so the
// corpus follows it.
//
// Usage: report_corpus <folder>
#include "SimulatedDevice.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
    using Message = std::array<std::uint8_t, 64>;

    // The check bytes 1 and 2 over span bytes of the payload, as the device checks them.
    Message withCrc (Message m, int span)
    {
        const int crc = sim::crc16 (m.data() + 4, (std::size_t) span);
        m[1] = (std::uint8_t) (crc >> 8);
        m[2] = (std::uint8_t) (crc & 0xff);
        return m;
    }

    Message message (std::initializer_list<std::uint8_t> head)
    {
        Message m {};
        std::copy (head.begin(), head.end(), m.begin());
        return m;
    }

    struct Session
    {
        sim::SimulatedDevice& device;
        std::set<std::vector<std::uint8_t>> reports;

        void write (const Message& m)
        {
            std::vector<std::uint8_t> bytes { 0 };   // report id
            bytes.insert (bytes.end(), m.begin(), m.end());
            device.write (bytes.data(), bytes.size(), device.currentSession());
            drain();
        }

        void drain()
        {
            std::uint8_t buffer[64];
            for (;;)
            {
                const int n = device.read (buffer, sizeof (buffer), 0, device.currentSession());
                if (n <= 0)
                    return;
                reports.insert (std::vector<std::uint8_t> (buffer, buffer + n));
            }
        }
    };

    // A whole upload of size bytes: the header, then every chunk the device asks for.
    void upload (Session& s, int size)
    {
        std::vector<std::uint8_t> data ((std::size_t) size);
        for (int i = 0; i < size; ++i)
            data[(std::size_t) i] = (std::uint8_t) (i * 13);
        const int chunks = (size + 59) / 60;
        const int crc = sim::crc16 (data.data(), data.size());

        auto header = message ({ 0xAA, 0, 0, 12, (std::uint8_t) (crc & 0xff), (std::uint8_t) (crc >> 8),
                                 (std::uint8_t) (size & 0xff), (std::uint8_t) (size >> 8),
                                 (std::uint8_t) (chunks & 0xff), (std::uint8_t) (chunks >> 8), 1 });
        header[14] = 10;
        header[15] = 20;
        s.write (withCrc (header, 12));

        for (int chunk = 0; chunk < chunks; ++chunk)
        {
            const int count = std::min (60, size - chunk * 60);
            auto m = message ({ 0xAC, 0, 0, (std::uint8_t) count });
            std::copy (data.begin() + chunk * 60, data.begin() + chunk * 60 + count, m.begin() + 4);
            s.write (withCrc (m, count));
        }
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;

    for (const auto& family : sim::families())
    {
        sim::SimulatedDevice device (family.productId, -1);
        device.setRequestCabBlockAfterUpload (true);
        device.setVersion (2, 7, 1, true);
        Session s { device, {} };

        const auto handshake = withCrc (message ({ 0x07, 0, 0, 4 }), 60);
        s.write (handshake);
        device.setVersion (2, 7, 0, false);
        s.write (handshake);

        for (int slot = 1; slot <= device.slotCount() && slot <= 3; ++slot)
        {
            s.write (message ({ 0x02, 4, (std::uint8_t) slot }));
            s.write (message ({ 0x02, 5, (std::uint8_t) slot }));
        }
        s.write (message ({ 0x02, 1, 2 }));
        s.write (message ({ 0x02, 6 }));
        s.write (message ({ 0x08, 0, 0, 6 }));             // system poll

        s.write (message ({ 0x08, 17, 0, 1, 1 }));         // tuner on
        device.pluckString (5, 50);
        s.write (message ({ 0x08, 17, 0, 1, 0 }));         // tuner off: the current sound

        device.turnKnob (2, 99);
        device.sendCurrentSound();
        device.changeSetting (5, 1);
        device.sendTuner (7, 42);
        device.sendLiteWord();
        device.sendGlobalBlock();
        device.sendStatus ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
        s.drain();

        upload (s, 150);

        device.enterUpdateMode();
        s.drain();
        s.write (withCrc (message ({ 0x81, 0, 0, 4 }), 60));

        // The receiving side as it is for this product: its slots, its slot
        // lists, and an upload of three chunks under way for the chunk requests.
        const std::uint8_t state[4] { (std::uint8_t) device.slotCount(),
                                      (std::uint8_t) (sim::isCabinetProduct (family.productId) ? 1 : 0), 3, 0 };

        for (const auto& report : s.reports)
        {
            const auto path = folder + "/sim-" + std::to_string (family.productId) + "-" + std::to_string (++written);
            std::ofstream out (path, std::ios::binary);
            out.write ((const char*) state, sizeof (state));
            out.write ((const char*) report.data(), (std::streamsize) report.size());
            if (! out)
            {
                std::fprintf (stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }

    std::printf ("%d reports written\n", written);
    return written > 0 ? 0 : 1;
}
