// How long a whole firmware upgrade takes against what the protocol's own
// waits add up to. For each way of sending (a header per sector, one header,
// the boot-loader dialogue) a synthetic image of the real size is sent to the
// simulated device, paced at one report per millisecond, with the waits taken
// as the upgrade job takes them (a PacedSleeper whose whole milliseconds wait
// on an event); the prescribed time is the sum of the waits, counted on a
// virtual clock. Prints both and their ratio
// (goal: at most 1.1), the median of the runs asked for (default 1).
//
//   pellmarch_firmware_bench [RUNS] [--quick]   (--quick: an eighth of the sizes)
#include "device/link/DeviceMessages.h"
#include "device/link/FirmwareLink.h"
#include "support/model/FirmwareUpgradeSequence.h"
#include "support/model/HexRecordBlockList.h"
#include "support/model/PacedSleeper.h"
#include "rigs/SyntheticFirmware.h"
#include "sim/DirectWriter.h"
#include "sim/FirmwareReceiver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
    using Flavour = FirmwareUpgradeSequence::Flavour;
    constexpr int sector = 65536;

    struct Case
    {
        const char* name;
        int product;
        Flavour flavour;
        std::uint32_t mask;
        int sectors;
        FirmwareImageRecord record;
    };

    struct NullSender : MessageSender { bool sendMessage (int, const DeviceMessage&) override { return true; } };

    double prescribedMs (const Case& c)
    {
        long total = 0;
        NullSender none;
        FirmwareLink link (none, 1);
        FirmwareUpgradeSequence::Environment env;
        env.link = &link;
        env.sleep = [&total] (int ms) { total += ms; };
        FirmwareUpgradeSequence (c.record, c.flavour, c.mask, c.sectors, env).run();
        return (double) total;
    }

    double measuredMs (const Case& c, std::string& outcome)
    {
        sim::SimulatedDevice device (c.product);
        device.setPaced (true);
        device.acceptFirmware (true);
        sim::DirectWriter writer (device);
        sendEnterUpdateMode (writer);   // the device restarts into its boot loader
        writer.replies();

        juce::WaitableEvent never;
        PacedSleeper pacer (PacedSleeper::systemClock ([&never] (int ms) { never.wait ((double) ms); }), {});
        FirmwareLink link (writer, 1);
        FirmwareUpgradeSequence::Environment env;
        env.link = &link;
        env.sleep = [&pacer] (int ms) { pacer.wait (ms); };
        env.linkAlive = [&device] { return device.isPlugged(); };

        const auto start = std::chrono::steady_clock::now();
        const auto result = FirmwareUpgradeSequence (c.record, c.flavour, c.mask, c.sectors, env).run();
        const auto end = std::chrono::steady_clock::now();

        // The job's end: the finish command, as the connection sends it.
        sendCommandWithCrc (writer, 0x87);
        outcome = result == FirmwareUpgradeSequence::Outcome::finished ? device.firmwareResult() : "not finished";
        return std::chrono::duration<double, std::milli> (end - start).count();
    }
}

int main (int argc, char** argv)
{
    int runs = 1;
    bool quick = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp (argv[i], "--quick") == 0) quick = true;
        else runs = std::max (1, std::atoi (argv[i]));
    }
    const int scale = quick ? 8 : 1;

    // Sizes of the real images: 31 sectors, 7 sectors, 28,525 words and
    // about 22,900 HEX records.
    const auto hex = SyntheticFirmware::intelHexFrom (SyntheticFirmware::rawImage (366336 / scale, { 1, 6, 1 }), 0x1D000000);
    if (hex.isEmpty())
    {
        std::fprintf (stderr, "objcopy failed\n");
        return 1;
    }

    std::vector<Case> cases;
    cases.push_back ({ "header per sector (18)", 18, Flavour::perSector, 0x7FFFFFFFu >> (quick ? 27 : 0) << (quick ? 27 : 0), 32,
                       SyntheticFirmware::record (18, "1.1.4", FirmwareImageRecord::Format::raw,
                                                  SyntheticFirmware::block (SyntheticFirmware::rawImage (32 * sector, { 1, 1, 4 }))) });
    cases.push_back ({ "one header (144)", 144, Flavour::singleHeader, 0x7F, 8,
                       SyntheticFirmware::record (144, "1.1.0", FirmwareImageRecord::Format::raw,
                                                  SyntheticFirmware::block (SyntheticFirmware::rawImage (7 * sector, { 1, 1, 0 }))) });
    cases.push_back ({ "boot-loader dialogue (1)", 1, Flavour::legacy, 0, 32,
                       SyntheticFirmware::record (1, "1.6.1", FirmwareImageRecord::Format::intelHex, SyntheticFirmware::block (hex),
                                                  SyntheticFirmware::block (SyntheticFirmware::wordArrayText (28525 / scale))) });

    std::printf ("%-26s %14s %14s %8s  %s\n", "flavour", "prescribed ms", "measured ms", "ratio", "device");
    for (const auto& c : cases)
    {
        const auto prescribed = prescribedMs (c);
        std::vector<double> times;
        std::string outcome;
        for (int r = 0; r < runs; ++r)
            times.push_back (measuredMs (c, outcome));
        std::sort (times.begin(), times.end());
        const auto median = times[times.size() / 2];
        std::printf ("%-26s %14.0f %14.0f %8.3f  %s\n", c.name, prescribed, median, median / prescribed, outcome.c_str());
    }
    return 0;
}
