#include "support/FirmwareUpdater.h"
#include "support/model/FirmwareOfferText.h"
#include "base/UiStrings.h"
#include "base/UserSettings.h"
#include "base/WriteLog.h"
#include "device/state/AmpConnection.h"
#include "device/state/DeviceModelRecord.h"
#include "widgets/AnimatedToggleButton.h"
#include "widgets/DeviceQuestion.h"
#include "widgets/WendlebryLookAndFeel.h"

FirmwareUpdater::FirmwareUpdater (const FirmwareCatalogue& catalogueToUse, AmpConnection& connectionToUse, Services servicesToUse)
    : juce::Thread ("Firmware Updater"),
      catalogue (catalogueToUse), connection (connectionToUse), services (std::move (servicesToUse)),
      lifeToken (std::make_shared<FirmwareUpdater*> (this))
{
}

FirmwareUpdater::~FirmwareUpdater()
{
    lifeToken.reset();
    // The check may wait in a box; its box gives up once the thread is asked to exit.
    signalThreadShouldExit();
    waitForThreadToExit (-1);

    if (offerWindow != nullptr)
        offerWindow->exitModalState (-1);
    offerWindow = nullptr;
    backupToggle = nullptr;
    upgradeThread = nullptr;   // stops the job and waits for it
}

void FirmwareUpdater::post (std::function<void (FirmwareUpdater&)> action)
{
    std::weak_ptr<FirmwareUpdater*> alive = lifeToken;
    juce::MessageManager::callAsync ([alive, action = std::move (action)]
    {
        if (auto self = alive.lock())
            action (**self);
    });
}

void FirmwareUpdater::checkForUpdates (const DeviceModelRecord* model, VersionNumber deviceVersion, bool automatic)
{
    std::lock_guard<std::mutex> l (requestLock);
    if (isThreadRunning())
        return;

    // A version reply while an upgrade runs comes from the boot loader; the
    // device is checked again once it is back with its new firmware.
    if (automatic && connection.isUpgradeRunning())
        return;

    {
        request = {};
        if (model != nullptr)
            request.family = static_cast<const DeviceFamilyRecord&> (*model);
        request.version = deviceVersion;
        request.automatic = automatic;
        request.force = services.forceOffer && services.forceOffer();
    }

    startThread (juce::Thread::Priority::low);
}

void FirmwareUpdater::run()
{
    Request r;
    {
        std::lock_guard<std::mutex> l (requestLock);
        r = request;
    }

    const auto tell = [this] (const juce::String& title, const juce::String& text, int icon)
    {
        if (services.tell && ! threadShouldExit())
            services.tell (title, text, icon);
    };

    if (! r.family.has_value())
    {
        if (! r.automatic)
            tell (TRANS (UiStrings::error), TRANS (UiStrings::invalidFWModel), 2);
        return;
    }

    const auto family = *r.family;
    const auto* record = catalogue.findForProduct (family.productId);

    if (record == nullptr)
    {
        // Never "up to date": this build simply has nothing to compare with.
        if (! r.automatic)
            tell (TRANS (UiStrings::noNewFW), FirmwareOfferText::noImage (family.familyName), 3);
        return;
    }

    if (r.force || record->getFirmwareVersion().isNewerThan (r.version))
    {
        post ([family, version = r.version] (FirmwareUpdater& self)
        {
            self.showOffer (family, version, false);
        });
        return;
    }

    if (! r.automatic)
        tell (TRANS (UiStrings::noNewFW), FirmwareOfferText::upToDate (family.familyName, r.version), 3);
}

void FirmwareUpdater::showOffer (const DeviceFamilyRecord& family, VersionNumber deviceVersion, bool deviceInUpdateMode)
{
    const auto* record = catalogue.findForProduct (family.productId);
    if (record == nullptr || offerWindow != nullptr)
        return;

    // A mandatory image cannot be declined, also when the offer was forced.
    const bool mandatory = record->isMandatory();
    auto& lf = juce::LookAndFeel::getDefaultLookAndFeel();
    offerWindow.reset (lf.createAlertWindow (family.familyName, FirmwareOfferText::offer (deviceVersion, *record),
                                             TRANS (UiStrings::upgrade), mandatory ? juce::String() : TRANS (UiStrings::cancel), {},
                                             juce::MessageBoxIconType::QuestionIcon, mandatory ? 1 : 2, nullptr));
    offerWindow->setEscapeKeyCancels (false);

    // A device in its boot loader cannot give its patches, and what the
    // program still holds may be stale or empty: a backup made now could
    // only replace a good one, so the offer has no backup toggle then.
    if (! deviceInUpdateMode)
    {
        backupToggle = std::make_unique<AnimatedToggleButton>();
        backupToggle->setButtonText (TRANS (connection.isCabSimFamily() ? UiStrings::storePatchesBeforeUpgrade
                                                                        : UiStrings::backupPatchesBeforeUpgrade));
        backupToggle->setSize (300, 22);
        backupToggle->setToggleState (currentSettingFlag (SettingsKeys::exportOnFWUpgrade, true), juce::dontSendNotification);
        offerWindow->addCustomComponent (backupToggle.get());
    }
    layoutAlertButtons (*offerWindow, true);

    std::weak_ptr<FirmwareUpdater*> alive = lifeToken;
    offerWindow->enterModalState (true, juce::ModalCallbackFunction::create (
        [alive, record, family, deviceInUpdateMode] (int result)
        {
            if (auto self = alive.lock())
                (*self)->offerAnswered (result, *record, family, deviceInUpdateMode);
        }));
}

void FirmwareUpdater::offerAnswered (int result, const FirmwareImageRecord& record, const DeviceFamilyRecord& family,
                                     bool deviceInUpdateMode)
{
    if (result < 0)   // closed at shutdown
        return;

    const bool oneButton = offerWindow != nullptr && offerWindow->getNumButtons() == 1;
    const bool accepted = result == 1 || (result == 0 && oneButton);
    const bool backupWanted = backupToggle != nullptr && backupToggle->getToggleState();
    if (backupToggle != nullptr)
        storeCurrentSetting (SettingsKeys::exportOnFWUpgrade, backupWanted);

    // The window goes after its callback has returned, before its toggle.
    std::shared_ptr<juce::AlertWindow> window (offerWindow.release());
    std::shared_ptr<AnimatedToggleButton> toggle (backupToggle.release());
    juce::MessageManager::callAsync ([window, toggle]() mutable { window.reset(); toggle.reset(); });

    if (! accepted)
        return;

    // The rest runs after the offer's modal callback has returned: the backup
    // may open and close modal windows of its own, and changing the modal
    // stack while its callbacks are being run corrupts the framework's walk
    // over it.
    post ([image = &record, family, deviceInUpdateMode, backupWanted] (FirmwareUpdater& self)
    {
        self.prepareUpgrade (*image, family, deviceInUpdateMode, backupWanted);
    });
}

void FirmwareUpdater::prepareUpgrade (const FirmwareImageRecord& record, const DeviceFamilyRecord& family,
                                      bool deviceInUpdateMode, bool backupWanted)
{
    // A device gone meanwhile can neither be backed up nor asked for update mode.
    if (backupWanted && connection.getModelRecord() == nullptr)
        return;

    // Accepted while the device's patches are still being read: a backup now
    // would hold only the slots read so far, so it waits for the reading.
    if (backupWanted && services.patchesRead && ! services.patchesRead())
    {
        std::weak_ptr<FirmwareUpdater*> alive = lifeToken;
        juce::Timer::callAfterDelay (patchReadPollMs, [alive, image = &record, family, deviceInUpdateMode]
        {
            if (auto self = alive.lock())
                (*self)->prepareUpgrade (*image, family, deviceInUpdateMode, true);
        });
        return;
    }

    if (backupWanted)
    {
        const bool cabinetFiles = connection.getTraits().firmwareSingleHeader;
        const bool saved = cabinetFiles ? (services.exportCabPatches && services.exportCabPatches())
                                        : (services.backupPatches && services.backupPatches (FirmwareOfferText::backupName (juce::Time::getCurrentTime())));
        if (! saved && ! (services.ask && services.ask (family.familyName, TRANS (UiStrings::backupFailedBeforeUpgrade))))
            return;
    }

    if (deviceInUpdateMode)
    {
        // Plugged in again in update mode: the device waits for the image already.
        connection.setUpgradeRunning (true);
        startJob (record);
    }
    else if (connection.getModelRecord() != nullptr)
    {
        connection.enterUpdateMode();
    }
}

void FirmwareUpdater::startUpgrade (const DeviceFamilyRecord& record)
{
    const auto family = record;   // the caller's record may go with the link
    post ([family] (FirmwareUpdater& self)
    {
        const auto* image = self.catalogue.findForProduct (family.productId);
        if (image == nullptr)
        {
            self.tellNoImageForUpdateMode (family);
            return;
        }

        // A device that announces update mode again while its image is still
        // being sent keeps the running job: replacing it would cut the upload.
        if (self.upgradeThread != nullptr && self.upgradeThread->getResult() == UpgradeFirmwareThread::Result::running)
            return;

        if (self.connection.isUpgradeRunning())
            self.startJob (*image);
        else
            self.showOffer (family, self.connection.getFirmwareVersion().value_or (VersionNumber (0, 0, 0)), true);
    });
}

void FirmwareUpdater::tellNoImageForUpdateMode (const DeviceFamilyRecord& family)
{
    // Once for each time the device is found in update mode; a device that
    // went meanwhile is told of when it comes back and says so again.
    const auto link = connection.getUpdateModeLink();
    if (link == AmpConnection::noLink || link == toldNoImageLink)
        return;
    toldNoImageLink = link;

    writeLog ("Firmware", "The " + family.familyName + " is in update mode and waits for firmware; this build carries no image for it");

    // Told without holding up the posted call: the box waits for the user.
    // It is about that plug-in only: it closes when the device goes (or is
    // never shown when it has gone by then), so boxes of plug-ins that have
    // ended never pile up.
    if (auto tell = services.tell)
    {
        std::weak_ptr<FirmwareUpdater*> alive = lifeToken;
        juce::MessageManager::callAsync ([alive, tell, name = family.familyName]
        {
            auto self = alive.lock();
            if (self == nullptr)
                return;

            const DeviceQuestion plugIn ((*self)->connection);
            if (! plugIn.deviceWent())
                tell (TRANS (UiStrings::deviceInUpdateMode), FirmwareOfferText::updateModeWithoutImage (name), 2);
        });
    }
}

void FirmwareUpdater::startJob (const FirmwareImageRecord& record)
{
    // The device's word that it is in update mode was given on a link that
    // is gone by now: the device says it again when it is found again, and
    // that starts the job.
    if (! connection.isUpdateModeConfirmed())
        return;

    upgradeThread = nullptr;   // the previous job stops first
    upgradeThread = std::make_unique<UpgradeFirmwareThread> (record, connection, services.upgradeOptions);
}
