#pragma once

#include "base/WendlebryThreadWithProgress.h"
#include "support/model/FirmwareUpgradeSequence.h"
#include "support/model/PacedSleeper.h"

#include <atomic>
#include <functional>
#include <memory>

class AmpConnection;

// The job that sends one firmware image to a device in update mode, behind a
// modal progress window without a cancel button. It checks the image first
// (FirmwareImageCheck) and refuses it, sending nothing, when it is not sound
// or not for the device; then sends it the way the connected product takes
// it (FirmwareUpgradeSequence), only while the device's own word that it is
// in update mode holds on the link it started on. A normal end hands over to
// the connection (firmwareUpgradeFinished: the "Upgrade Finished" box, then
// the finish or restart command); a refused image, a lost link or a stop
// clears the connection's upgrade flags, and the first two tell the user it
// failed.
//
// Created and launched on the message thread by the firmware updater, which
// owns it; the sending runs on the job's own thread. Deleting it stops the
// job and waits for it; no wait of the job outlasts a stop request.
class UpgradeFirmwareThread : public WendlebryThreadWithProgress
{
public:
    enum class Result { running, finished, refused, linkLost, stopped };

    struct Options
    {
        // Waits of the protocol; the default takes them in full without
        // oversleeping (PacedSleeper) on the job's thread and ends early when
        // the job is asked to stop.
        std::function<void (int ms)> sleep;
        FirmwareUpgradeSequence::Waits waits;
        // Tells the user why the upgrade failed; returns once they have read
        // it. The default is a warning box that blocks the job's thread.
        std::function<void (const juce::String& title, const juce::String& text)> tellFailure;
    };

    UpgradeFirmwareThread (const FirmwareImageRecord& record, AmpConnection& connection, Options options = {});
    ~UpgradeFirmwareThread() override;

    Result getResult() const noexcept { return result.load(); }

private:
    void run() override;
    Result send();

    const FirmwareImageRecord& record;
    AmpConnection& connection;
    Options options;
    std::unique_ptr<PacedSleeper> pacer;   // behind the default sleep only
    std::atomic<Result> result { Result::running };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpgradeFirmwareThread)
};
