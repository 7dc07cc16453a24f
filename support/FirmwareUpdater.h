#pragma once

#include "support/UpgradeFirmwareThread.h"
#include "support/model/FirmwareCatalogue.h"
#include "device/state/DeviceModelRecord.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <mutex>
#include <optional>

class AmpConnection;
class AnimatedToggleButton;

// Judges whether the connected device needs the firmware this build
// carries, offers it, prepares the device and runs the upgrade job once the
// device reports update mode. The application creates the one updater after
// the connection and deletes it before the connection and the catalogue.
//
// Threads: checkForUpdates and startUpgrade may be called on any thread (the
// HID thread, the message thread); the check runs on the updater's own
// thread ("Firmware Updater"), which may block in a message box; the offer
// and the upgrade job live on the message thread. A check asked for while one
// runs is dropped. Destruction (message thread) ends the check, closes an
// open offer and stops the job, waiting for each without limit but never on
// something that waits for it.
class FirmwareUpdater : private juce::Thread
{
public:
    struct Services
    {
        // Message thread: a backup file of every device patch under that
        // name; true when it was written.
        std::function<bool (const juce::String& name)> backupPatches;
        // Message thread: every device patch as a cabinet patch file.
        std::function<bool()> exportCabPatches;
        // Message thread: false while the device's patches are still being
        // read; a backup waits for it. Unset counts as read.
        std::function<bool()> patchesRead;
        // Checker thread: a box with one OK button (icon 2 warning, 3
        // information); returns when closed or the thread is asked to exit.
        std::function<void (const juce::String& title, const juce::String& text, int icon)> tell;
        // Message thread: an OK/Cancel question; true for OK.
        std::function<bool (const juce::String& title, const juce::String& text)> ask;
        // True while F is held with Ctrl alone: the offer is made whatever the versions say.
        std::function<bool()> forceOffer;
        // Handed to every upgrade job.
        UpgradeFirmwareThread::Options upgradeOptions;
    };

    // How often an accepted offer looks again whether the patches are read.
    static constexpr int patchReadPollMs = 50;

    FirmwareUpdater (const FirmwareCatalogue& catalogue, AmpConnection& connection, Services services);
    ~FirmwareUpdater() override;

    // Copies the model and version it is asked about. With automatic set it
    // says nothing when there is nothing to offer.
    void checkForUpdates (const DeviceModelRecord* model, VersionNumber deviceVersion, bool automatic);

    // The device answers in update mode. After an accepted offer the job
    // starts; a device found in update mode without one (plugged in again
    // after a failed upgrade) is offered the image again first. When this
    // build carries no image for it, the user is told so in a box (once each
    // time the device is found in update mode) and it is logged.
    void startUpgrade (const DeviceFamilyRecord& record);

    // Message thread, for the views and tests.
    juce::AlertWindow* getOfferWindow() const noexcept { return offerWindow.get(); }
    AnimatedToggleButton* getBackupToggle() const noexcept { return backupToggle.get(); }
    UpgradeFirmwareThread* getUpgradeThread() const noexcept { return upgradeThread.get(); }
    bool isChecking() const { return isThreadRunning(); }

private:
    struct Request
    {
        std::optional<DeviceFamilyRecord> family;   // the model's family fields; none without a model
        VersionNumber version;
        bool automatic = true;
        bool force = false;
    };

    void run() override;
    void showOffer (const DeviceFamilyRecord& family, VersionNumber deviceVersion, bool deviceInUpdateMode);
    void offerAnswered (int result, const FirmwareImageRecord& record, const DeviceFamilyRecord& family, bool deviceInUpdateMode);
    void prepareUpgrade (const FirmwareImageRecord& record, const DeviceFamilyRecord& family, bool deviceInUpdateMode, bool backupWanted);
    void startJob (const FirmwareImageRecord& record);
    void tellNoImageForUpdateMode (const DeviceFamilyRecord& family);
    void post (std::function<void (FirmwareUpdater&)> action);

    const FirmwareCatalogue& catalogue;
    AmpConnection& connection;
    Services services;

    std::mutex requestLock;
    Request request;

    std::unique_ptr<juce::AlertWindow> offerWindow;
    std::unique_ptr<AnimatedToggleButton> backupToggle;
    std::unique_ptr<UpgradeFirmwareThread> upgradeThread;
    int toldNoImageLink = -1;   // the update-mode link told of (AmpConnection::getUpdateModeLink); message thread

    // Lets calls posted to the message thread see whether the updater still exists.
    std::shared_ptr<FirmwareUpdater*> lifeToken;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpdater)
};
