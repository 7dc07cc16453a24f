#include "support/model/FirmwareUpgradeSequence.h"
#include "support/model/FirmwareSectorList.h"
#include "support/model/HexRecordBlockList.h"
#include "device/DeviceMessages.h"
#include "device/Protocol.h"

FirmwareUpgradeSequence::FirmwareUpgradeSequence (const FirmwareImageRecord& recordToSend, Flavour flavourToUse,
                                                  std::uint32_t sectorMask, int sectorCount,
                                                  Environment environment, Waits waitsToUse)
    : record (recordToSend), flavour (flavourToUse), mask (sectorMask), sectors (sectorCount),
      env (std::move (environment)), waits (waitsToUse)
{
}

FirmwareUpgradeSequence::Outcome FirmwareUpgradeSequence::run()
{
    jassert (env.sender != nullptr);
    progress (0.0);

    switch (flavour)
    {
        case Flavour::perSector:    return runSectors (false);
        case Flavour::singleHeader: return runSectors (true);
        case Flavour::legacy:       return runLegacy();
    }
    return Outcome::stopped;
}

bool FirmwareUpgradeSequence::sendChunks (const std::uint8_t* data, int length, int pauseBeforeEach)
{
    for (int offset = 0; offset < length; offset += chunkBytes)
    {
        if (stopRequested() || linkDown())
            return false;
        sleep (pauseBeforeEach);
        sendFirmwareData (*env.sender, data + offset, (std::uint16_t) std::min (chunkBytes, length - offset),
                          DeviceOpcodes::firmwareData);
    }
    return ! linkDown();
}

FirmwareUpgradeSequence::Outcome FirmwareUpgradeSequence::runSectors (bool singleHeader)
{
    const FirmwareSectorList list (record, mask, sectors, singleHeader);
    const auto& all = list.sectors();
    const auto total = (double) all.size();

    if (singleHeader && ! all.empty())
        sendFirmwareSectorHeader (*env.sender, all.front().address, (std::uint64_t) record.imageSize(), all.front().crc);

    int taken = 0;
    for (const auto& sector : all)
    {
        if (stopRequested())
            break;
        if (linkDown())
            return Outcome::linkLost;

        if (! singleHeader)
            sendFirmwareSectorHeader (*env.sender, sector.address, FirmwareSectorList::sectorBytes, sector.crc);

        sleep (waits.afterHeader);
        if (! sendChunks (record.imageData() + sector.imageOffset, FirmwareSectorList::sectorBytes,
                          singleHeader ? 0 : waits.beforeChunk))
            return linkDown() ? Outcome::linkLost : Outcome::stopped;

        progress (++taken / total);
        sleep (waits.afterSector);
    }

    if (singleHeader)
    {
        // Sent also when asked to stop, so the boot loader closes its session.
        if (! linkDown())
            sendFirmwareEnd (*env.sender);
        sleep (waits.afterEnd);
    }

    if (linkDown())
        return Outcome::linkLost;
    return stopRequested() ? Outcome::stopped : Outcome::finished;
}

FirmwareUpgradeSequence::Outcome FirmwareUpgradeSequence::runLegacy()
{
    const WordArrayBlockList words (record);
    const HexRecordBlockList hex (record);
    const double totalBlocks = juce::jmax (1, words.size() + hex.size());

    if (env.enterUpdateMode)
        env.enterUpdateMode();
    sleep (waits.legacyAfterEnter);

    using namespace DeviceOpcodes;
    int next = record.hasWordArrayText() ? firmwareSessionEnd : firmwarePrepare;
    int blockIndex = 0, stage = 0;
    bool hexDone = false, wordsDone = false, running = true;

    while (running && ! stopRequested())
    {
        if (linkDown())
            return Outcome::linkLost;

        switch (next)
        {
            case firmwareSessionEnd:
                sleep (waits.legacySessionEnd);
                if (hexDone)
                {
                    running = false;   // nothing is left to send
                    break;
                }
                stage = 2;
                sendCommandWithCrc (*env.sender, firmwareSessionEnd);
                next = ! wordsDone ? firmwareGuard : (record.hasImage() ? firmwarePrepare : firmwareComplete);
                break;

            case firmwareGuard:
                sleep (waits.legacyGuard);
                hexDone = false; blockIndex = 0; stage = 2;
                sendFirmwareGuard (*env.sender);
                next = words.size() > 0 ? firmwareBlock : firmwareStageEnd;
                break;

            case firmwareBlock:
                if (blockIndex == 0)
                    sleep (waits.legacyFirstWordBlock);
                sendFirmwareData (*env.sender, words[blockIndex].data(), (std::uint16_t) words[blockIndex].size(), firmwareBlock);
                next = ++blockIndex >= words.size() ? firmwareStageEnd : firmwareBlock;
                break;

            case firmwareStageEnd:
                sleep (waits.legacyStageEnd);
                sendCommandWithCrc (*env.sender, firmwareStageEnd);
                wordsDone = true;
                next = firmwareSessionEnd;
                break;

            case firmwarePrepare:
            {
                blockIndex = 0; stage = 1;
                const std::uint8_t value[2] { 0x74, 0x17 };
                sendFirmwareData (*env.sender, value, 2, firmwarePrepare);
                sleep (waits.legacyAfterPrepare);
                next = firmwareBegin;
                break;
            }

            case firmwareBegin:
                sendCommandWithCrc (*env.sender, firmwareBegin);
                next = hex.size() > 0 ? firmwareData : firmwareEnd;
                break;

            case firmwareData:
                sendFirmwareData (*env.sender, hex[blockIndex].data(), (std::uint16_t) hex[blockIndex].size(), firmwareData);
                next = ++blockIndex >= hex.size() ? firmwareEnd : firmwareData;
                break;

            case firmwareEnd:
                sendCommandWithCrc (*env.sender, firmwareEnd);
                next = firmwareComplete;
                break;

            default:   // firmwareComplete: the dialogue is over
                hexDone = true; stage = 0; blockIndex = 0;
                running = false;
                break;
        }

        if (stage == 2)
            progress (blockIndex / totalBlocks);
        else if (stage == 1)
            progress ((words.size() + blockIndex) / totalBlocks);

        sleep (waits.legacyStep);
    }

    if (linkDown())
        return Outcome::linkLost;
    return running ? Outcome::stopped : Outcome::finished;
}
