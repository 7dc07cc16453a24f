/*
 * Sends one firmware image over FirmwareLink on the upgrade job's thread. run picks the flavour:
 * both sector flavours share runSectors, which streams each selected sector in 60-byte chunks,
 * while runLegacy steps through the boot-loader dialogue as a state machine. Waits, stop checks
 * and link checks all go through Environment callbacks; an absent one means no wait, no stop and a
 * live link.
 */
#include "support/model/FirmwareUpgradeSequence.h"
#include "support/model/FirmwareSectorList.h"
#include "support/model/HexRecordBlockList.h"

FirmwareUpgradeSequence::FirmwareUpgradeSequence (const FirmwareImageRecord& recordToSend, Flavour flavourToUse,
                                                  std::uint32_t sectorMask, int sectorCount,
                                                  Environment environment, Waits waitsToUse)
    : record (recordToSend), flavour (flavourToUse), mask (sectorMask), sectors (sectorCount),
      env (std::move (environment)), waits (waitsToUse)
{
}

FirmwareUpgradeSequence::Outcome FirmwareUpgradeSequence::run()
{
    // The link must be set before run; progress starts at 0 before any wait.
    jassert (env.link != nullptr);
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
    // A 64 KiB sector goes out as 1092 chunks of 60 bytes and one of 16; stop and link are checked
    // before each, and once more after the last.
    for (int offset = 0; offset < length; offset += chunkBytes)
    {
        if (stopRequested() || linkDown())
            return false;
        sleep (pauseBeforeEach);
        env.link->imageData (data + offset, (std::uint16_t) std::min (chunkBytes, length - offset));
    }
    return ! linkDown();
}

FirmwareUpgradeSequence::Outcome FirmwareUpgradeSequence::runSectors (bool singleHeader)
{
    // The singleHeader flag doubles as imageStartsAtSectorOne, so in that flavour the image's
    // first byte belongs to sector 1.
    const FirmwareSectorList list (record, mask, sectors, singleHeader);
    const auto& all = list.sectors();
    const auto total = (double) all.size();

    // One header for the whole run: the first sector's address and CRC with the whole image's
    // size.
    if (singleHeader && ! all.empty())
        env.link->sectorHeader (all.front().address, (std::uint64_t) record.imageSize(), all.front().crc);

    int nextIndex = 0;
    for (const auto& sector : all)
    {
        // A stop here breaks rather than returns, so the singleHeader end message below still goes
        // out; a stop inside sendChunks returns at once.
        if (stopRequested())
            break;
        if (linkDown())
            return Outcome::linkLost;

        if (! singleHeader)
            env.link->sectorHeader (sector.address, FirmwareSectorList::sectorBytes, sector.crc);

        sleep (waits.afterHeader);
        if (! sendChunks (record.imageData() + sector.imageOffset, FirmwareSectorList::sectorBytes,
                          singleHeader ? 0 : waits.beforeChunk))
            return linkDown() ? Outcome::linkLost : Outcome::stopped;

        progress (++nextIndex / total);
        sleep (waits.afterSector);
    }

    if (singleHeader)
    {
        // Sent also when asked to stop, so the boot loader closes its session.
        if (! linkDown())
            env.link->end();
        sleep (waits.afterEnd);
    }

    if (linkDown())
        return Outcome::linkLost;
    return stopRequested() ? Outcome::stopped : Outcome::finished;
}

FirmwareUpgradeSequence::Outcome FirmwareUpgradeSequence::runLegacy()
{
    // The progress scale is the two block counts together, kept at least 1 so an image with no
    // blocks does not divide by zero.
    const WordArrayBlockList wordBlocks (record);
    const HexRecordBlockList hexBlocks (record);
    const double totalBlocks = juce::jmax (1, wordBlocks.size() + hexBlocks.size());

    if (env.enterUpdateMode)
        env.enterUpdateMode();
    sleep (waits.legacyAfterEnter);

    // The steps of the dialogue, named after the message each sends.
    enum class Step { sessionEnd, guard, wordBlock, stageEnd, prepare, begin, data, end, complete };
    // With word-array text the steps run sessionEnd, guard, each word block, stageEnd, sessionEnd
    // again, then prepare, begin, each HEX block and end if the record has an image, and last
    // complete; without it they start at prepare.
    Step nextState = record.hasWordArrayText() ? Step::sessionEnd : Step::prepare;
    Step lastState = nextState;   // the step being run, once run the last one
    int blockIndex = 0, stage = 0;
    bool hexStageDone = false, wordStageDone = false, running = true;

    // A stop ends the loop with running still true, leaving the dialogue mid-way, which maps to
    // stopped below.
    while (running && ! stopRequested())
    {
        if (linkDown())
            return Outcome::linkLost;

        lastState = nextState;
        switch (lastState)
        {
            case Step::sessionEnd:
                sleep (waits.legacySessionEnd);
                if (hexStageDone)
                {
                    running = false;   // nothing is left to send
                    break;
                }
                stage = 2;
                env.link->command (FirmwareLink::Command::sessionEnd);
                nextState = ! wordStageDone ? Step::guard : (record.hasImage() ? Step::prepare : Step::complete);
                break;

            case Step::guard:
                sleep (waits.legacyGuard);
                hexStageDone = false; blockIndex = 0; stage = 2;
                env.link->guard();
                nextState = wordBlocks.size() > 0 ? Step::wordBlock : Step::stageEnd;
                break;

            case Step::wordBlock:
                if (blockIndex == 0)
                    sleep (waits.legacyFirstWordBlock);
                env.link->wordBlock (wordBlocks[blockIndex].data(), (std::uint16_t) wordBlocks[blockIndex].size());
                nextState = ++blockIndex >= wordBlocks.size() ? Step::stageEnd : Step::wordBlock;
                break;

            case Step::stageEnd:
                sleep (waits.legacyStageEnd);
                env.link->command (FirmwareLink::Command::stageEnd);
                wordStageDone = true;
                nextState = Step::sessionEnd;
                break;

            case Step::prepare:
                blockIndex = 0; stage = 1;
                env.link->prepare();
                sleep (waits.legacyAfterPrepare);
                nextState = Step::begin;
                break;

            case Step::begin:
                env.link->command (FirmwareLink::Command::begin);
                nextState = hexBlocks.size() > 0 ? Step::data : Step::end;
                break;

            case Step::data:
                env.link->imageData (hexBlocks[blockIndex].data(), (std::uint16_t) hexBlocks[blockIndex].size());
                nextState = ++blockIndex >= hexBlocks.size() ? Step::end : Step::data;
                break;

            case Step::end:
                env.link->command (FirmwareLink::Command::end);
                nextState = Step::complete;
                break;

            case Step::complete:   // the dialogue is over
                hexStageDone = true; stage = 0; blockIndex = 0;
                running = false;
                break;
        }

        // Stage 2 counts word blocks, stage 1 adds HEX blocks after them: with 3 word and 5 HEX
        // blocks the third HEX block reports (3 + 3) / 8 = 0.75, the last 8 / 8.
        if (stage == 2)
            progress (blockIndex / totalBlocks);
        else if (stage == 1)
            progress ((wordBlocks.size() + blockIndex) / totalBlocks);

        sleep (waits.legacyStep);
    }

    if (linkDown())
        return Outcome::linkLost;
    // A lost link outranks a stop.
    return running ? Outcome::stopped : Outcome::finished;
}
