/*
 * Sends one firmware image to the connected device on the job's own thread and reports the outcome
 * to the connection. The constructor fills in any default the caller left out and then launches
 * the job. run calls send, stores the result and tells the connection whether the upgrade finished
 * or was abandoned. send picks the protocol flavour and sector mask from the device's traits and
 * version, and refuses an image the check rejects before opening the link. It then runs
 * FirmwareUpgradeSequence with callbacks bound to this job and to the number of the link it
 * opened.
 */
#include "support/UpgradeFirmwareThread.h"
#include "support/model/FirmwareImageCheck.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "widgets/OKCancelBox.h"

UpgradeFirmwareThread::UpgradeFirmwareThread (const FirmwareImageRecord& recordToSend, AmpConnection& connectionToUse,
                                              Options optionsToUse)
    : WendlebryThreadWithProgress (TRANS (UiStrings::updatingFW), false, {}),
      record (recordToSend), connection (connectionToUse), options (std::move (optionsToUse))
{
    if (! options.sleep)
    {
        // Whole milliseconds wait on the job's own event, which a stop
        // request signals, so even a long wait ends at once.
        pacer = std::make_unique<PacedSleeper> (PacedSleeper::systemClock ([this] (int ms) { wait (ms); }),
                                                [this] { return threadShouldExit(); });
        // The lambda reaches pacer through this on every call. The pacer therefore has to live as
        // long as the job, and as a member it outlives the stopJob call in the destructor.
        options.sleep = [this] (int ms) { pacer->wait (ms); };
    }
    // Only filled in when the caller gave no reporter, so a caller can supply its own and avoid
    // the blocking box.
    if (! options.tellFailure)
        options.tellFailure = [] (const juce::String& title, const juce::String& text) { showMessageBox (title, text, 2, {}, false, true); };

    setStatusMessage (TRANS (UiStrings::doNotUnplug));
    // Launched last, once options is complete, because run reads options from the job's thread.
    launchThread (juce::Thread::Priority::normal);
}

UpgradeFirmwareThread::~UpgradeFirmwareThread()
{
    // Stops and joins the job before any member goes. The running callbacks capture this and use
    // connection, pacer and options.
    stopJob();
}

void UpgradeFirmwareThread::run()
{
    const auto outcome = send();
    // Stored before the connection is told, so getResult, read from another thread, already shows
    // the outcome.
    result = outcome;

    switch (outcome)
    {
        // Only a finished sequence hands over to the connection; every other value clears the
        // upgrade instead.
        case Result::finished:
            connection.firmwareUpgradeFinished();
            break;

        case Result::refused:
        case Result::linkLost:
        case Result::stopped:
        case Result::running:
            connection.firmwareUpgradeAbandoned();
            break;
    }

    // A refused image is reported inside send, so only a lost link is reported here. No box is
    // shown once the job has been asked to stop.
    if (outcome == Result::linkLost && ! threadShouldExit())
        options.tellFailure (TRANS (UiStrings::firmwareUpgradeFailed), TRANS (UiStrings::firmwareLinkLost));
}

UpgradeFirmwareThread::Result UpgradeFirmwareThread::send()
{
    const auto traits = connection.getTraits();
    // The legacy trait wins over singleHeader. A device with neither trait takes perSector.
    const auto flavour = traits.firmwareLegacyDialogue ? FirmwareUpgradeSequence::Flavour::legacy
                       : traits.firmwareSingleHeader   ? FirmwareUpgradeSequence::Flavour::singleHeader
                                                       : FirmwareUpgradeSequence::Flavour::perSector;
    // The mask depends on the firmware the device runs now as well as on its sector count.
    const auto mask = record.getSectorMask (connection.getFirmwareVersion(), traits.firmwareSectorCount);

    const auto check = FirmwareImageCheck::check (record, connection.getProductId(),
                                                  { mask, traits.firmwareSectorCount, traits.firmwareSingleHeader });
    if (check.failed())
    {
        writeLog ("Firmware", "image refused: " + check.getErrorMessage());
        if (! threadShouldExit())
            options.tellFailure (TRANS (UiStrings::firmwareUpgradeFailed),
                                 TRANS (UiStrings::firmwareImageRefused) + "\n\n" + check.getErrorMessage());
        return Result::refused;
    }

    // Only a device that has said it is in update mode on the open link gets
    // a byte of the image; a new link (the device plugged in again) must say
    // so again, and this job does not follow it there.
    auto firmwareLink = connection.openFirmwareLink();
    if (firmwareLink == nullptr)
    {
        writeLog ("Firmware", "the device has not confirmed update mode on the open link: nothing is sent");
        return Result::linkLost;
    }

    const auto link = firmwareLink->linkNumber();
    FirmwareUpgradeSequence::Environment env;
    env.link = firmwareLink.get();
    env.sleep = options.sleep;
    env.shouldStop = [this] { return threadShouldExit(); };
    env.linkAlive = [this, link] { return connection.isLinkOpen() && connection.getUpdateModeLink() == link; };
    env.progress = [this] (double p) { setProgress (p); };
    env.enterUpdateMode = [this] { connection.sendEnterUpdateMode(); };

    switch (FirmwareUpgradeSequence (record, flavour, mask, traits.firmwareSectorCount, env, options.waits).run())
    {
        case FirmwareUpgradeSequence::Outcome::finished: return Result::finished;
        case FirmwareUpgradeSequence::Outcome::linkLost: return Result::linkLost;
        case FirmwareUpgradeSequence::Outcome::stopped:  return Result::stopped;
    }
    // Reached only for a value outside the three outcomes, which is then treated as a stop.
    return Result::stopped;
}
