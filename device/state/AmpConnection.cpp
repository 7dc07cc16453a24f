#include "device/state/AmpConnection.h"

#include "base/Capitals.h"
#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/link/DeviceMessages.h"
#include "device/state/AmpValues.h"
#include "device/state/ProductRules.h"
#include "device/state/SystemValues.h"

#include <chrono>

namespace
{
    void logConnection (const juce::String& message)
    {
        writeLog (TRANS (UiStrings::ampConnection), message);
    }

    const juce::String connectionHidCategory { "HID" };
}

AmpConnection::AmpConnection (const DeviceTable& deviceTable)
    : table (deviceTable),
      lifeToken (std::make_shared<AmpConnection*> (this)),
      cabinetUpload (*this, [this]() -> juce::Component* { return hooks.editorContent ? hooks.editorContent() : nullptr; },
                     messager)
{
    // 200 empty slots of values 0 to 10 until a model sizes them: whoever
    // reads the patch list before any identification finds empty slots, not none.
    constexpr int unidentifiedSlotCount = 200, unidentifiedBlockSize = 10;
    patchList.setup (unidentifiedSlotCount, unidentifiedBlockSize);
}

AmpConnection::~AmpConnection()
{
    pauses.close();

    // Nobody is told of a load the program itself ends.
    {
        std::lock_guard<std::mutex> l (stateLock);
        cabinetLoad.reset();
    }

    // A device still held is let go; with none there is nothing to announce.
    if (productId.load() != 0 || modelRecord.load() != nullptr)
        disconnected();

    lifeToken.reset();
}

void AmpConnection::setHooks (Hooks newHooks)
{
    hooks = std::move (newHooks);
}

void AmpConnection::setMessageSender (MessageSender* sender) noexcept
{
    // The counting sender handed out is never its own next.
    if (sender != &countingSender)
        countingSender.next = sender;
}

bool AmpConnection::CountingSender::sendMessage (int length, const DeviceMessage& message)
{
    auto* to = next.load();
    if (to == nullptr)
        return false;

    // A failed write takes the link down before the transport returns, but
    // the loss is told to the connection by whichever thread noticed it
    // first: a read error on the HID thread in the same moment may still be
    // on its way here when the write returns, and a loss told while the
    // message was being built leaves nothing to write to. The transport
    // knows the link is down in each case.
    const auto lossesBefore = connection.losses.load();
    const bool openBefore = connection.linkOpen.load();
    const bool sent = to->sendMessage (length, message);

    if (! sent && (connection.losses.load() != lossesBefore || (openBefore && ! connection.linkOpen.load()) || to->linkDown()))
        ++dropped;

    return sent;
}

MessageSender* AmpConnection::getMessageSender() const noexcept
{
    return countingSender.next.load() != nullptr ? const_cast<CountingSender*> (&countingSender) : nullptr;
}

AmpConnection::LinkWatch AmpConnection::watchLink() const noexcept
{
    return LinkWatch (*this, linkNumber.load(), countingSender.dropped.load());
}

bool AmpConnection::LinkWatch::held() const noexcept
{
    return connection->countingSender.dropped.load() == drops && connection->linkNumber.load() == link;
}

void AmpConnection::tellIncomplete (const juce::String& title, const juce::String& text) const
{
    logConnection (title + ": " + text);
    if (hooks.tellIncomplete)
        hooks.tellIncomplete (title, text);
}

bool AmpConnection::mayEdit() const
{
    return ! hooks.mayEdit || hooks.mayEdit();
}

bool AmpConnection::refusedWhileHeld (const juce::String& fileName) const
{
    if (! hooks.deviceHeld || ! hooks.deviceHeld())
        return false;

    tellIncomplete (TRANS (UiStrings::deviceBusy), TRANS (UiStrings::deviceBusyText).replace ("%1", fileName));
    return true;
}

void AmpConnection::setPauses (int handshakeMs, int updateModeMs) noexcept
{
    handshakePause = handshakeMs;
    updateModePause = updateModeMs;
}

//==============================================================================
void AmpConnection::deviceOpened (int newProductId)
{
    // A new link: whatever the device said about update mode was said on the old one.
    updateModeLink = noLink;
    ++linkNumber;

    // The sound a device before this one played is none of this one's: the
    // patch list starts again as at the first connection (the views show no
    // sound until this device reports its own, holdsCurrentSound), so
    // nothing that reads it finds the earlier sound.
    const std::vector<unsigned char> noSound ((size_t) devicePatchList.getCount(), 0);
    devicePatchList.setValues (0, noSound.data(), (int) noSound.size(), false);

    linkOpen = true;
    connectTo (newProductId);
}

std::optional<ReportParser::Limits> AmpConnection::reportLimits() const
{
    // A report is read as the identified model's; before identification as
    // the first family's with the product id; with neither it is dropped
    // and changes nothing.
    const auto* model = modelRecord.load();
    if (model == nullptr)
    {
        const auto product = productId.load();
        if (product == 0 || table.findFamily (product) == nullptr)
            return std::nullopt;
    }

    ReportParser::Limits limits;
    limits.cabSimFamily = isCabSimFamily();
    limits.patchListEntries = devicePatchList.getCount();
    limits.systemListEntries = systemList.getCount();
    limits.cabinetListEntries = cabinetList.getCount();

    // Slot replies are taken only for the identified model, whose size the
    // patch list was set up with.
    if (model != nullptr)
    {
        limits.patchCount = juce::jmin (model->patchCount, patchList.getSlotCount());
        limits.patchEntries = ProductRules::patchBlockSize (model->productId) + 1;
    }

    return limits;
}

void AmpConnection::apply (const ReportParser::Result& r, const std::uint8_t* report)
{
    using Kind = ReportParser::Kind;
    const auto* payload = report + r.payload;

    switch (r.kind)
    {
        case Kind::patchName:
        {
            const auto name = juce::String::createStringFromData (payload, r.count);
            setPatchName (r.slot, name);
            writeLog (inCapitals (UiStrings::patch) + inCapitals (UiStrings::name),
                      UiStrings::slot + ": " + juce::String (r.slot) + " - " + UiStrings::name + ": " + name);
            break;
        }

        case Kind::patchData:
            if (isCabSimFamily())
                setPatchDataChunk (r.slot, payload, r.start, r.count);
            else
                setPatchData (r.slot, payload, r.count);
            break;

        case Kind::currentSlot:
            // After program start, some products also select the slot they report.
            if (getTraits().selectsReportedSlotAtStart && firstSlotReport.exchange (false))
                selectPatch (r.slot);
            setCurrentSlot (r.slot);
            writeLog (inCapitals (UiStrings::currentPatch), UiStrings::slot + ": " + juce::String (r.slot));
            break;

        case Kind::patchValues:
            if (! upgradeRunning.load())
                handlePatchValues (r.start, r.count, payload);
            break;

        case Kind::version:
            setFirmwareVersion (r.numbers[0], r.numbers[1], r.numbers[2]);
            setHandshakeDone (true);
            if (versionReplyMeansUpdateMode())
                startFirmwareUpgrade();
            break;

        case Kind::systemValues:
            handleSystemValues (r.start, r.count, payload);
            break;

        case Kind::tuner:
            setTunerReport (r.numbers[0], r.numbers[1]);
            break;

        case Kind::updateMode:
            // A device that has already answered from its own firmware on
            // this link, and was not asked into update mode, is not in it.
            if (! updateMode.load() && firmwareAnswerLink.load() == linkNumber.load())
            {
                writeLog (connectionHidCategory, "IGNORED update-mode report: the device answered from its own firmware on this link and was not asked into update mode");
                break;
            }
            pause (updateModePause.load());
            startFirmwareUpgrade();
            break;

        case Kind::cabValues:
            handleCabValues (r.start, r.count, payload);
            break;

        case Kind::blockRequest:
            if (sendCabBlockOnRequest.exchange (false))
                messager.sendBlockAfterPause();
            break;

        case Kind::uploadFinished:
            if (const auto upload = messager.completedBy(); upload != 0)
            {
                // The load is told first: while it is pending an upload is under way.
                cabinetUploadFinished (upload);
                messager.forget (upload);
            }
            else
            {
                writeLog (connectionHidCategory, "DROPPED upload-complete report: the device has not asked for every chunk of the upload under way");
            }
            break;

        case Kind::liteWord:
            setLiteWordReport (payload);
            break;

        case Kind::globalBlock:
            setGlobalBlock (payload);
            break;

        case Kind::statusBlock:
            setStatusBlock (payload);
            break;

        case Kind::chunkRequest:    // answered by the Messager, whose upload it asks for
        case Kind::ignored:
        case Kind::rejected:
            break;
    }
}

Messager::CabinetBlock AmpConnection::cabinetBlock() const
{
    // The device asked for the cabinet block: values 0 to 83 as they are now.
    const auto values = cabinetList.getValues (0);
    Messager::CabinetBlock block {};
    std::copy_n (values.begin(), juce::jmin ((int) values.size(), (int) block.size()), block.begin());
    return block;
}

void AmpConnection::deviceDisconnected()
{
    ++losses;
    updateModeLink = noLink;
    linkOpen = false;

    // A device that reported update mode on its own (no upgrade of ours runs)
    // takes that state with it; the next device must say so itself.
    if (! upgradeRunning.load())
        updateMode = false;

    disconnected();
}

//==============================================================================
bool AmpConnection::connectTo (int newProductId)
{
    const auto* family = table.findFamily (newProductId);
    if (family == nullptr)
        return false;

    productId = newProductId;
    logConnection (TRANS (UiStrings::sendingHandshake) + family->familyName);
    sendHandshake (*family);
    return true;
}

void AmpConnection::sendHandshake (const DeviceFamilyRecord& family)
{
    for (const auto query : ProductRules::handshakeQueries (family.productId))
        send ([query] (MessageSender& to) {
            if (query == ProductRules::versionQuery)
                sendVersionQuery (to);
            else
                sendBootQuery (to);
        });
}

void AmpConnection::setHandshakeDone (bool done)
{
    if (handshakeDone.exchange (done) != done)
        writeLog ("PC HANDSHAKE", "Handshake Successful!");

    // The device sends its system values after the version reply; the pause
    // gives it time, as it expects, before the next report is read.
    pause (handshakePause.load());
}

void AmpConnection::setFirmwareVersion (int a, int b, int c)
{
    if (upgradeRunning.load())
    {
        // The device answers again after the reboot of an upgrade: the
        // updater decides what comes next from the version it already has.
        if (! chooserShown() && hooks.checkFirmware)
            hooks.checkFirmware (modelRecord.load(), getFirmwareVersion().value_or (VersionNumber (0, 0, 0)), true);
    }
    else if (updateMode.load())
    {
        // The boot loader's answer: the device waits for an image, so it is
        // neither identified nor asked for its patches.
    }
    else
    {
        const auto product = productId.load();
        {
            std::lock_guard<std::mutex> l (stateLock);
            firmwareVersion = ProductRules::firmwareVersionFromReply (product, a, b, c);
        }

        if (ProductRules::identifiedByVersionReply (product))
            identifyModel (0);
    }

    logConnection (TRANS (UiStrings::version) + getFirmwareVersionString());
}

void AmpConnection::handleSystemValues (int startId, int count, const unsigned char* values)
{
    // Only the device's own firmware reports its settings; its boot loader never does.
    if (! updateMode.load() && linkOpen.load())
        firmwareAnswerLink = linkNumber.load();

    // Marked before the change message goes out, so that its listeners find it.
    systemValuesLink = linkNumber.load();
    systemList.setValues (startId, values, count, true);

    const auto product = productId.load();
    const auto rangeId = ProductRules::rangeSystemId (product);

    // Only a report that carries the range identifies: a single changed
    // setting must not identify from a range left behind by an earlier device.
    // A device in update mode waits for an image and is not identified (as
    // with its version reply).
    if (rangeId >= startId && rangeId < startId + count && ! updateMode.load())
    {
        const int range = values[rangeId - startId];

        if (ProductRules::acceptsRange (product, range))
            identifyModel (range);
        else if (ProductRules::hasRangeTable (product) && hooks.detectModel)
            hooks.detectModel (*this);
    }

    setTunerActive (systemList.getValue (SystemValue::tuner.id) != 0);
}

void AmpConnection::identifyModel (int rangeId)
{
    const auto* model = table.findModel (productId.load(), rangeId);

    if (model == nullptr)
    {
        resetIdentity();
        return;
    }

    // Identified on the open link: its own firmware runs there.
    if (linkOpen.load() && ! updateMode.load())
        firmwareAnswerLink = linkNumber.load();

    if (model == modelRecord.load())
        return;

    // The list is sized before the model is published: whoever finds the
    // new model (another thread may look at once) finds its slots too, not
    // the previous model's or the unidentified 200.
    patchList.setup (model->patchCount, ProductRules::patchBlockSize (model->productId));

    modelRecord = model;
    productId = model->productId;

    logConnection (TRANS (UiStrings::model) + model->modelName);
    logConnection (TRANS (UiStrings::range) + model->familyName);

    sendChangeMessage();

    if (hooks.startReadPatches)
    {
        std::weak_ptr<AmpConnection*> alive = lifeToken;
        juce::MessageManager::callAsync ([alive, start = hooks.startReadPatches] {
            if (alive.lock() != nullptr)
                start();
        });
    }

    send ([] (MessageSender& to) { requestCurrentPatch (to); });

    if (chooserShown())
        return;

    // The firmware check must not start while the user still has to answer
    // an application-update offer; it waits for offerAnswered instead of
    // holding this thread, which keeps reading the patch replies meanwhile.
    if (hooks.isUpdateOfferOpen && hooks.isUpdateOfferOpen())
    {
        firmwareCheckPending = true;
        return;
    }

    runFirmwareCheck();
}

void AmpConnection::offerAnswered()
{
    if (firmwareCheckPending.exchange (false) && modelRecord.load() != nullptr && ! chooserShown())
        runFirmwareCheck();
}

void AmpConnection::runFirmwareCheck()
{
    VersionNumber version (0, 0, 0);
    {
        std::lock_guard<std::mutex> l (stateLock);
        if (! firmwareVersion.has_value())
            firmwareVersion = version;
        version = *firmwareVersion;
    }

    if (hooks.checkFirmware)
        hooks.checkFirmware (modelRecord.load(), version, true);
}

bool AmpConnection::chooserShown() const
{
    return hooks.isModelChooserShown && hooks.isModelChooserShown();
}

void AmpConnection::resetIdentity()
{
    // An identification that found no model: the connection falls back to
    // "not connected" as on a loss. When the link is still open it keeps the
    // product, so the device's next report (or a handshake sent again) can
    // still identify it instead of being dropped until the next plug-in.
    const auto product = productId.load();
    disconnected();

    if (linkOpen.load() && product != 0)
        productId = product;
}

void AmpConnection::disconnected()
{
    firmwareCheckPending = false;
    // The voice to send again after the tuner belongs to the device it was
    // read from; another device plugged in later must never receive it.
    tunerVoice.forget();
    pauses.interrupt();

    messager.forgetAny();

    // A cabinet patch whose upload had not ended did not reach the device.
    endCabinetLoad (false);

    {
        // The manual-mode dialog sends the global block back with the bytes
        // it does not write as held here: they must be this device's, never
        // those of a device that was unplugged.
        std::lock_guard<std::mutex> l (stateLock);
        globalBlock.fill (0);
    }

    if (upgradeRunning.load())
    {
        // The device reboots during an upgrade: keep what the updater needs
        // to find it again.
        logConnection (inCapitals (TRANS (UiStrings::disconnectedWhileUpgrading)));
        currentSlot = 0;
        modelRecord = nullptr;
    }
    else
    {
        logConnection (TRANS (UiStrings::disconnecting));
        productId = 0;
        modelRecord = nullptr;
        {
            std::lock_guard<std::mutex> l (stateLock);
            firmwareVersion.reset();
            liteWord.fill (0);
        }
        cabinetUpload.clearLite();
        currentSlot = 0;
        setPatchEdited (false);
        setCabEdited (false);
        handshakeDone = false;
    }

    sendChangeMessage();
}

void AmpConnection::pause (int ms)
{
    pauses.pause (ms);
}

//==============================================================================
void AmpConnection::setPatchName (int slot, const juce::String& name)
{
    patchList.setName (slot, name);
}

void AmpConnection::setPatchData (int slot, const unsigned char* values, int count)
{
    patchList.setData (slot, values, count, 0);
}

void AmpConnection::setPatchDataChunk (int slot, const unsigned char* values, int offset, int length)
{
    patchList.setData (slot, values, length, offset);
}

void AmpConnection::handlePatchValues (int startId, int count, const unsigned char* values)
{
    // A report of every value of the sound makes it the program's; a single
    // knob turned on the device does not.
    if (startId <= 1 && startId + count > DeviceMessageConstants::patchValueCount)
        currentSoundLink = linkNumber.load();
    devicePatchList.setValues (startId, values, count, true);

    // The second half of switchTuner: the voice the tuner took goes out again.
    if (const auto voice = tunerVoice.takeDueVoice())
        setPatchParameter (AmpValue::voice.id, *voice);
}

void AmpConnection::handleCabValues (int startId, int count, const unsigned char* values)
{
    cabinetList.setValues (startId, values, count, true);
}

void AmpConnection::selectPatch (int slot)
{
    if (! mayEdit())
        return;

    setPatchEdited (false);

    if (isModelSlot (slot))
        send ([slot] (MessageSender& to) { sendSelectPatch (to, slot); });
}

bool AmpConnection::isModelSlot (int slot) const noexcept
{
    const auto* model = modelRecord.load();
    return model != nullptr && slot >= 1 && slot <= model->patchCount;
}

void AmpConnection::setCurrentSlot (int slot)
{
    setPatchEdited (false);
    localPatchActive = false;
    currentSlot = slot;
    patchList.sendChangeMessage();
}

void AmpConnection::setPatchParameter (int id, unsigned char value)
{
    if (modelRecord.load() == nullptr || ! mayEdit())
        return;

    devicePatchList.setValue (id, value, false);
    send ([id, value] (MessageSender& to) { sendPatchParam (to, id, value); });

    // Turning the volume does not make the sound an edited one.
    if (id != AmpValue::volume.id && (localPatchActive.load() || currentSlot.load() != 0))
        setPatchEdited (true);
}

void AmpConnection::setTunerActive (bool active)
{
    // Called for every system report, which the bias window asks for every
    // 20 ms: only a change is passed on, or every view listening to the
    // system values would refresh fifty times a second.
    if (tunerActive.exchange (active) != active)
        systemList.sendChangeMessage();
}

void AmpConnection::setTunerReport (int note, int deviation)
{
    tunerNote = note;
    tunerDeviation = deviation;
    systemList.sendChangeMessage();
}

void AmpConnection::setLiteWordReport (const unsigned char* fourBytes)
{
    setCabEdited (false);
    {
        std::lock_guard<std::mutex> l (stateLock);
        std::copy (fourBytes, fourBytes + liteWord.size(), liteWord.begin());
    }
    // The lite cabinet panel shows the word when the cabinet list announces a
    // change; without this a choice made on the amplifier itself would wait
    // for some unrelated message before it showed.
    cabinetList.sendChangeMessage();
}

void AmpConnection::setGlobalBlock (const unsigned char* twentyBytes)
{
    {
        std::lock_guard<std::mutex> l (stateLock);
        std::copy (twentyBytes, twentyBytes + globalBlock.size(), globalBlock.begin());
    }
    globalBlockReports.sendChangeMessage();
}

void AmpConnection::setStatusBlock (const unsigned char* twelveBytes)
{
    std::lock_guard<std::mutex> l (stateLock);
    std::copy (twelveBytes, twelveBytes + statusBlock.size(), statusBlock.begin());
}

void AmpConnection::startFirmwareUpgrade()
{
    // The device said it is in update mode, also when nobody asked it to
    // (plugged in again after an upgrade that did not end).
    updateMode = true;
    if (linkOpen.load())
        updateModeLink = linkNumber.load();

    if (! hooks.startFirmwareUpgrade)
        return;

    if (const auto* model = modelRecord.load())
        hooks.startFirmwareUpgrade (*model);
    else if (const auto* family = table.findFamily (productId.load()))
        hooks.startFirmwareUpgrade (*family);
}

//==============================================================================
void AmpConnection::setPatchEdited (bool edited)
{
    setEditValue (patchEdited, patchEditedFlag, edited);
}

void AmpConnection::setCabEdited (bool edited)
{
    setEditValue (cabEdited, cabEditedFlag, edited);
}

void AmpConnection::setEditValue (juce::Value& value, std::atomic<bool>& flag, bool edited)
{
    flag = edited;

    // A Value and its listeners belong to the message thread.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        value = edited;
        return;
    }

    std::weak_ptr<AmpConnection*> alive = lifeToken;
    juce::MessageManager::callAsync ([alive, &value, &flag] {
        if (alive.lock() != nullptr)
            value = flag.load();
    });
}

void AmpConnection::setLocalPatchName (const juce::String& name)
{
    std::lock_guard<std::mutex> l (stateLock);
    localPatchName = name;
}

//==============================================================================
bool AmpConnection::isCabSimFamily() const noexcept
{
    return ProductRules::isCabSimFamily (productId.load());
}

juce::String AmpConnection::getModelName() const
{
    if (auto* model = modelRecord.load())
        return model->modelName;
    return "Not connected";
}

juce::String AmpConnection::getFamilyName() const
{
    if (auto* model = modelRecord.load())
        return model->familyName;
    return {};
}

juce::String AmpConnection::getPatchName (int index) const
{
    return patchList.getName (index);
}

juce::String AmpConnection::getCurrentPatchName() const
{
    if (localPatchActive.load())
        return getLocalPatchName();

    if (const auto slot = currentSlot.load(); slot != 0)
        return patchList.getName (slot - 1);

    return inCapitals (TRANS (UiStrings::manualMode));
}

std::optional<VersionNumber> AmpConnection::getFirmwareVersion() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return firmwareVersion;
}

juce::String AmpConnection::getFirmwareVersionString() const
{
    if (const auto version = getFirmwareVersion())
        return version->toString();
    return {};
}

int AmpConnection::getCabPatchFormatVersion() const noexcept
{
    if (auto* model = modelRecord.load())
        return ProductRules::cabFormatVersion (model->productId);
    return 0;
}

int AmpConnection::getAmpGeneration() const noexcept
{
    if (auto* model = modelRecord.load())
        return ProductRules::ampGeneration (model->productId);
    return 0;
}

ProductTraits AmpConnection::getTraits() const noexcept
{
    return ProductRules::traits (productId.load());
}

bool AmpConnection::isProduct128() const noexcept
{
    auto* model = modelRecord.load();
    return model != nullptr && ProductRules::traits (model->productId).longFilterSets;
}

int AmpConnection::getRangeId() const noexcept
{
    if (auto* model = modelRecord.load())
        return model->rangeId;
    return -1;
}

juce::ChangeBroadcaster* AmpConnection::getBroadcaster (int kind)
{
    switch (kind)
    {
        case 1:  return &devicePatchList;
        case 2:  return &systemList;
        case 3:  return &patchList;
        case 4:  return &cabinetList;
        default: return this;
    }
}

std::array<unsigned char, 4> AmpConnection::getLiteWord() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return liteWord;
}

std::array<unsigned char, 20> AmpConnection::getGlobalBlock() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return globalBlock;
}

juce::String AmpConnection::getLocalPatchName() const
{
    std::lock_guard<std::mutex> l (stateLock);
    return localPatchName;
}
