#pragma once

#include "support/model/FirmwareImageRecord.h"
#include "device/link/FirmwareLink.h"

#include <functional>

// The waits the device's boot loader needs, in milliseconds.
struct FirmwareUpgradeWaits
{
    int afterHeader = 5, beforeChunk = 1, afterSector = 500, afterEnd = 500;
    int legacyAfterEnter = 5000, legacyStep = 3, legacySessionEnd = 100, legacyGuard = 3000,
        legacyFirstWordBlock = 5000, legacyStageEnd = 1000, legacyAfterPrepare = 100;
};

// The messages that carry a firmware image to a device in update mode, in
// their order and with their waits. Nothing waits for the device to answer:
// each pause is fixed and goes through the sleeper, so tests run the
// whole exchange at once. After every message the sequence asks whether the
// link still stands and stops with linkLost when it does not.
//
// Three ways of sending:
//  - perSector: a header before each selected 64 KiB sector, chunks 1 ms apart;
//  - singleHeader: one header for all sectors, chunks back to back, an end message;
//  - legacy: a boot-loader dialogue of CRC-protected commands, the word-array
//    blocks first, then the Intel HEX records.
// Runs on the upgrade job's thread; holds nothing after run returns.
class FirmwareUpgradeSequence
{
public:
    enum class Flavour { perSector, singleHeader, legacy };
    enum class Outcome { finished, stopped, linkLost };

    struct Environment
    {
        FirmwareLink* link = nullptr;                   // the connection's, opened in update mode
        std::function<void (int ms)> sleep;            // may return early when asked to stop
        std::function<bool()> shouldStop;
        std::function<bool()> linkAlive;
        std::function<void (double)> progress;         // 0..1
        std::function<void()> enterUpdateMode;         // legacy: the request that opens the dialogue
    };

    using Waits = FirmwareUpgradeWaits;

    static constexpr int chunkBytes = 60;

    FirmwareUpgradeSequence (const FirmwareImageRecord& record, Flavour flavour, std::uint32_t sectorMask,
                             int sectorCount, Environment environment, Waits waits = {});

    Outcome run();

private:
    bool stopRequested() const { return env.shouldStop && env.shouldStop(); }
    bool linkDown() const      { return env.linkAlive && ! env.linkAlive(); }
    void sleep (int ms)        { if (ms > 0 && env.sleep) env.sleep (ms); }
    void progress (double p)   { if (env.progress) env.progress (p); }
    bool sendChunks (const std::uint8_t* data, int length, int pauseBeforeEach);

    Outcome runSectors (bool singleHeader);
    Outcome runLegacy();

    const FirmwareImageRecord& record;
    const Flavour flavour;
    const std::uint32_t mask;
    const int sectors;
    Environment env;
    Waits waits;
};
