// The operations through which the editors, the patch panels, the workers and
// the firmware updater change the device and the connection's shared state.
// The life cycle (handshake, identification, disconnect) and what a device
// report changes are in AmpConnection.cpp.
#include "device/state/AmpConnection.h"

#include "device/state/OperationReports.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"
#include "device/link/DeviceMessages.h"
#include "device/link/MessageFill.h"
#include "device/state/AmpValues.h"
#include "device/state/ProductRules.h"

#include <cstring>
#include <vector>

namespace
{
    constexpr int patchValueCount = DeviceMessageConstants::patchValueCount;   // ids 1 to 43
    constexpr int voiceId = AmpValue::voice.id;

    // Models whose slots follow the voices: the slot of a sound is its voice + 1.
    bool slotFollowsVoice (const DeviceModelRecord* model) noexcept
    {
        return model != nullptr && ProductRules::traits (model->productId).slotsFollowVoices;
    }

    void logOperation (const juce::String& message)
    {
        writeLog (TRANS (UiStrings::ampConnection), message);
    }
}

void AmpConnection::setOperationHooks (OperationHooks newHooks)
{
    operationHooks = std::move (newHooks);
}

void AmpConnection::setRandomSourceFactory (Randomiser::SourceFactory factory)
{
    std::lock_guard<std::mutex> l (randomLock);
    randomSourceFactory = std::move (factory);
}


namespace
{
// Sends a whole sound (the list's values) with send. When the link goes on
// the way the device keeps the sound it had: the values held before go back
// into the list with change messages, so the views show them again, the user
// is told the sound did not reach the device, and the result is false.
bool sentOrPutBack (const AmpConnection& connection, ParameterList& list, const std::vector<unsigned char>& valuesBefore,
                    const std::function<void()>& send, const juce::String& soundName)
{
    const auto watch = connection.watchLink();
    send();

    if (watch.held())
        return true;

    list.setValues (0, valuesBefore.data(), (int) valuesBefore.size(), true);
    connection.tellIncomplete (OperationReports::patchNotLoadedTitle(), OperationReports::patchNotLoaded (soundName));
    return false;
}
} // namespace

//==============================================================================
// Edits from the views.

void AmpConnection::setSystemParameter (int id, unsigned char value)
{
    if (! mayEdit())
        return;

    systemList.setValue (id, value, false);
    send ([id, value] (MessageSender& to) { sendSystemParam (to, id, value); });
}

void AmpConnection::setCabParameter (int id, unsigned char value)
{
    if (modelRecord.load() == nullptr || ! mayEdit())
        return;

    cabinetList.setValue (id, value, false);
    send ([id, value] (MessageSender& to) { sendCabParam (to, id, value); });

    // A cabinet value belongs to the current sound; cabEdited follows the
    // coefficient uploads and the lite word instead.
    setPatchEdited (true);
}

void AmpConnection::setDelayTempo (int value)
{
    if (! mayEdit())
        return;

    // The device keeps 12 bits: a longer time is held at the longest it
    // takes rather than wrapped round to a short one.
    // Both bytes travel in one message, low id first.
    constexpr auto tempo = AmpValue::delayTime;
    static_assert (tempo.high.id == tempo.low.id + 1, "the time's two ids follow each other");
    const auto [low, high] = tempo.split (value);
    const std::uint8_t bytes[2] { (std::uint8_t) low, (std::uint8_t) high };
    devicePatchList.setValue (tempo.low.id, bytes[0], false);
    devicePatchList.setValue (tempo.high.id, bytes[1], false);
    send ([&bytes] (MessageSender& to) { sendPatchParams (to, tempo.low.id, bytes, 2); });
    setPatchEdited (true);
}

void AmpConnection::sendSystemChange()
{
    systemList.sendChangeMessage();
}

void AmpConnection::sendCabinetChange()
{
    cabinetList.sendChangeMessage();
}

void AmpConnection::setCabSelectChannel (int channel) noexcept
{
    if (channel >= 1 && channel <= cabChannels)
        cabSelectChannel = channel;
}

void AmpConnection::setMicSelectChannel (int channel) noexcept
{
    if (channel >= 1 && channel <= cabChannels)
        micSelectChannel = channel;
}

unsigned char AmpConnection::getMicAxis (int channel, int microphone) const noexcept
{
    if (channel < 1 || channel > cabChannels || microphone < 0 || microphone >= microphonesPerChannel)
        return 0;
    return micAxisMemory[(size_t) channel - 1][(size_t) microphone].load();
}

void AmpConnection::setMicAxis (int channel, int microphone, unsigned char axis) noexcept
{
    if (channel < 1 || channel > cabChannels || microphone < 0 || microphone >= microphonesPerChannel)
        return;
    micAxisMemory[(size_t) channel - 1][(size_t) microphone] = axis;
}

void AmpConnection::markPatchEditedWhenSoundIsNamed()
{
    // In the device's manual mode without a patch file there is no named
    // sound whose edits could be saved.
    if (localPatchActive.load() || currentSlot.load() != 0)
        setPatchEdited (true);
}

void AmpConnection::sendWholePatch()
{
    const auto values = devicePatchList.getValues (1);
    if ((int) values.size() < patchValueCount)
        return;

    // Every value of the sound goes out: the device now plays what the list
    // holds. A link lost on the way takes the mark with it: the next link
    // has a number of its own.
    currentSoundLink = linkNumber.load();
    send ([&values] (MessageSender& to) { sendPatchParams (to, 1, values.data(), patchValueCount); });
}

//==============================================================================
// Slots and names.

AmpConnection::SlotRename AmpConnection::sendSlotName (int slot, const juce::String& name)
{
    if (! isModelSlot (slot))
    {
        logOperation ("Patch name not sent, no slot " + juce::String (slot) + ": " + name);
        return SlotRename::refused;
    }

    // The limit is counted in the bytes the name is sent as, so a name with
    // non-ASCII characters is refused rather than cut short on the device.
    if ((int) name.getNumBytesAsUTF8() > maxPatchNameBytes)
    {
        logOperation ("Patch name not sent, longer than " + juce::String (maxPatchNameBytes) + " bytes: " + name);
        return SlotRename::refused;
    }

    const auto watch = watchLink();
    send ([slot, &name] (MessageSender& to) { sendPatchName (to, slot, name); });

    // A name that did not go out is not shown as the slot's.
    if (watch.lost())
        return SlotRename::linkLost;

    if (! localPatchActive.load())
        patchList.setNameDirect (slot, name, true);

    return SlotRename::renamed;
}

bool AmpConnection::renamePatch (int slot, const juce::String& name)
{
    return sendSlotName (slot, name) != SlotRename::refused;
}

void AmpConnection::writeSlotValues (int slot, bool fromStagingList)
{
    if (! isModelSlot (slot))
    {
        logOperation ("Patch values not sent, no slot " + juce::String (slot));
        return;
    }

    if (! fromStagingList && ! holdsCurrentSound())
    {
        logOperation ("Patch values not sent, the device has not reported its current sound: slot " + juce::String (slot));
        return;
    }

    const auto values = (fromStagingList ? stagingList : devicePatchList).getValues (1);
    if ((int) values.size() < patchValueCount)
        return;

    send ([slot, &values] (MessageSender& to) { sendPatchData (to, slot, values.data()); });
}

void AmpConnection::sendPatchListChange()
{
    patchList.sendChangeMessage();
}

void AmpConnection::setLocalPatch (const juce::String& name)
{
    setPatchEdited (false);
    localPatchActive = true;
    setLocalPatchName (name);
    patchList.sendChangeMessage();
}

//==============================================================================
// Patch files.

bool AmpConnection::loadPatchFile (const juce::File& file, const std::function<bool()>& sendOnlyWhile)
{
    if (modelRecord.load() == nullptr || ! operationHooks.readAmpPatch || refusedWhileHeld (file.getFileName()))
        return false;

    // Reading a large file takes a while; the device may be pulled meanwhile
    // and another identified, whose slots have not been read yet.
    const auto readFor = watchLink();
    const auto valuesBefore = devicePatchList.getValues (0);
    if (! operationHooks.readAmpPatch (file, devicePatchList, true))
        return false;

    const bool waits = sendOnlyWhile && ! sendOnlyWhile();
    const bool lost = readFor.lost();
    if (waits || lost)
    {
        devicePatchList.setValues (0, valuesBefore.data(), (int) valuesBefore.size(), true);
        // The device changed only when the link went; otherwise the caller
        // held the file back and logs why.
        logOperation ("Patch file \"" + file.getFileNameWithoutExtension() + "\" not sent: "
                      + (lost ? "the device changed while it was read" : "held back to be opened again"));
        // The caller that asked keeps the file for the next device; anyone
        // else learns that it did not reach a device.
        if (! waits)
            tellIncomplete (OperationReports::patchNotLoadedTitle(), OperationReports::patchNotLoaded (file.getFileNameWithoutExtension()));
        return false;
    }

    return sentOrPutBack (*this, devicePatchList, valuesBefore, [this] { sendWholePatch(); }, file.getFileNameWithoutExtension());
}

int AmpConnection::proposedSlotForFile() const
{
    const auto* model = modelRecord.load();
    if (slotFollowsVoice (model))
        return stagingList.getValue (voiceId) + 1;

    return localPatchActive.load() ? 1 : currentSlot.load();
}

int AmpConnection::proposedSlotForCurrentPatch() const
{
    const auto* model = modelRecord.load();
    if (slotFollowsVoice (model))
        return devicePatchList.getValue (voiceId) + 1;

    return localPatchActive.load() ? 0 : currentSlot.load();
}

void AmpConnection::savePatchFileToDevice (const juce::File& file)
{
    if (refusedWhileHeld (file.getFileName()))
        return;

    const bool cabinet = getTraits().hasCabinetEditor;
    const auto& read = cabinet ? operationHooks.readCabPatch : operationHooks.readAmpPatch;

    // A file that could not be read leaves the lists as they were: offering
    // to store them would write stale values under the file's name. The
    // reader has told the user already.
    if (! read || ! read (file, cabinet ? cabinetList : stagingList, false))
        return;

    if (operationHooks.showPatchToAmp)
        operationHooks.showPatchToAmp (file.getFileNameWithoutExtension(), proposedSlotForFile(), true);
}

void AmpConnection::saveCurrentPatchToDevice()
{
    // The panel shows no sound of the device's yet: storing it would replace
    // the slot's patch with values nobody chose.
    if (! holdsCurrentSound())
    {
        tellIncomplete (TRANS (UiStrings::soundNotReceived), TRANS (UiStrings::soundNotReceivedText));
        return;
    }

    if (operationHooks.showPatchToAmp)
        operationHooks.showPatchToAmp (getCurrentPatchName(), proposedSlotForCurrentPatch(), false);

    patchList.sendChangeMessage();
}

bool AmpConnection::loadCabPatchFile (const juce::File& file, CabinetLoadDone whenDone,
                                      const std::function<bool()>& sendOnlyWhile)
{
    if (sendOnlyWhile && ! sendOnlyWhile())
        return false;

    const auto read = operationHooks.readCabPatch;
    return loadCabinetPatch (file.getFileNameWithoutExtension(),
                             [&read, &file] (ParameterList& into) { return read && read (file, into, true); },
                             std::move (whenDone));
}

bool AmpConnection::loadCabinetPatch (const juce::String& name, const CabinetReader& read, CabinetLoadDone whenDone)
{
    if (refusedWhileHeld (name))
        return false;

    // Reading the patch starts the filter upload; after it the device asks
    // for its cabinet block, and that answer carries the values. Both the
    // answer and the load are set up before the reading so that a quick
    // device cannot ask before anyone listens.
    setSendCabBlockOnRequest (true);
    beginCabinetLoad (name, std::move (whenDone));
    const bool loaded = read && read (cabinetList);
    if (! loaded)
    {
        setSendCabBlockOnRequest (false);
        cancelCabinetLoad();
    }
    else
    {
        checkCabinetLoadBegun();
    }
    return loaded;
}

void AmpConnection::beginCabinetLoad (const juce::String& name, CabinetLoadDone whenDone)
{
    CabinetLoad load;
    load.name = name;
    load.whenDone = std::move (whenDone);
    load.link = linkNumber.load();
    load.drops = countingSender.dropped.load();
    load.uploadsBefore = messager.lastBegun();
    load.valuesBefore = cabinetList.getValues (0);

    std::lock_guard<std::mutex> l (stateLock);
    cabinetLoad = std::move (load);
}

void AmpConnection::cancelCabinetLoad()
{
    std::lock_guard<std::mutex> l (stateLock);
    cabinetLoad.reset();
}

void AmpConnection::checkCabinetLoadBegun()
{
    bool endNow = false;
    {
        std::lock_guard<std::mutex> l (stateLock);
        endNow = cabinetLoad.has_value() && ! LinkWatch (*this, cabinetLoad->link, cabinetLoad->drops).held();
    }

    if (endNow)
        endCabinetLoad (false);
}

void AmpConnection::cabinetUploadFinished (unsigned upload)
{
    bool pending = false;
    bool held = false;
    {
        // An upload that began before the load carries other filters: its
        // completion says nothing of this one.
        std::lock_guard<std::mutex> l (stateLock);
        pending = cabinetLoad.has_value() && upload > cabinetLoad->uploadsBefore;
        if (pending)
            held = LinkWatch (*this, cabinetLoad->link, cabinetLoad->drops).held();
    }

    if (pending)
        endCabinetLoad (held);
}

void AmpConnection::endCabinetLoad (bool reached)
{
    std::optional<CabinetLoad> load;
    {
        std::lock_guard<std::mutex> l (stateLock);
        load.swap (cabinetLoad);
    }

    if (! load.has_value())
        return;

    // The values the views show again when the load did not reach the device.
    std::vector<unsigned char> restore;

    if (reached)
    {
        logOperation ("Cabinet patch \"" + load->name + "\" reached the device");
    }
    else
    {
        // Its values must not follow later on their own, without the
        // filters they belong to: the device keeps what it has until the
        // user loads the patch again, and the views show that again.
        setSendCabBlockOnRequest (false);
        restore = std::move (load->valuesBefore);

        // A load ends before its upload began when the device went while
        // the user was still asked about the file: nothing was being sent,
        // and the user is not told that something was lost on the way.
        if (quitting.load())
            logOperation ("Cabinet patch \"" + load->name + "\" did not reach the device whole: the program was quit while it was being sent");
        else if (messager.lastBegun() != load->uploadsBefore)
            tellIncomplete (OperationReports::patchNotLoadedTitle(), OperationReports::patchNotLoaded (load->name));
        else
            logOperation ("Cabinet patch \"" + load->name + "\" not sent: the device went before its upload began");
    }

    if (! restore.empty() && juce::MessageManager::existsAndIsCurrentThread())
    {
        cabinetList.setValues (0, restore.data(), (int) restore.size(), true);
        restore.clear();
    }

    if (restore.empty() && ! load->whenDone)
        return;

    // The cabinet list is put back on the message thread, where the views and
    // the coefficient engines read it (a loss is often seen on the HID
    // thread), and only while the link the load ended on is the one open: a
    // device plugged in since has reported its own values. The caller is
    // told there too, after the values are back, and only while the
    // connection exists.
    std::weak_ptr<AmpConnection*> alive = lifeToken;
    juce::MessageManager::callAsync ([this, alive, reached, link = linkNumber.load(),
                                      values = std::move (restore), done = std::move (load->whenDone)]
    {
        if (alive.lock() == nullptr)
            return;

        if (! values.empty() && linkNumber.load() == link)
            cabinetList.setValues (0, values.data(), (int) values.size(), true);

        if (done)
            done (reached);
    });
}

//==============================================================================
// Cabinet simulation.

void AmpConnection::storeCabPatch (int index)
{
    storeCabValues (index);
}

bool AmpConnection::storeCabValues (int index)
{
    if (! isModelSlot (index + 1))
    {
        logOperation ("Cabinet patch not stored, no slot " + juce::String (index + 1));
        return false;
    }

    const auto watch = watchLink();
    send ([index] (MessageSender& to) { sendStoreCabPatch (to, index); });

    // The slot's copy follows only a store that went out.
    if (watch.lost())
        return false;

    const auto values = cabinetList.getValues (0);
    patchList.setData (index + 1, values.data(), (int) values.size(), 0);
    return true;
}

void AmpConnection::saveCabState()
{
    send ([] (MessageSender& to) { sendStoreCabState (to); });
    setCabEdited (false);
}

void AmpConnection::sendCabCoefficients (const float* words, int count)
{
    const auto traits = getTraits();
    const int capacity = CabinetUpload::capacity (traits);

    // More words than the upload buffer holds would overrun it.
    if (count < 0 || count > capacity || (count > 0 && words == nullptr))
    {
        logOperation ("Coefficients not sent: " + juce::String (count) + " words, at most " + juce::String (capacity));
        return;
    }

    setCabEdited (true);
    cabinetUpload.upload (traits, words, count, getLiteWord());
}

TorVanCoeffs& AmpConnection::getCoefficientEngine()
{
    return cabinetUpload.engine();
}

TorVanLiteCoeffs& AmpConnection::getLiteCoefficientEngine()
{
    return cabinetUpload.liteEngine();
}

bool AmpConnection::setLiteWordByte (int position, unsigned char value)
{
    if (position < 0 || position >= (int) liteWord.size())
    {
        logOperation ("Lite word position " + juce::String (position) + " ignored");
        return false;
    }

    if (! mayEdit())
        return false;

    setCabEdited (true);

    std::array<std::uint8_t, 4> word;
    {
        std::lock_guard<std::mutex> l (stateLock);
        liteWord[(size_t) position] = value;
        word = liteWord;
    }

    send ([&word] (MessageSender& to) { sendLiteWord (to, word.data()); });
    return true;
}

//==============================================================================
// Workers.

void AmpConnection::startReadPatches()
{
    if (hooks.startReadPatches)
        hooks.startReadPatches();
}

void AmpConnection::startExportLoader (const juce::XmlElement& patches)
{
    if (hooks.startExportLoader)
        hooks.startExportLoader (patches);
}

//==============================================================================
// Randomising.

void AmpConnection::randomise (void (*draw) (ParameterList&, const Randomiser::Device&, Randomiser::Source&))
{
    const auto* model = modelRecord.load();
    if (model == nullptr || ! mayEdit())
        return;

    std::unique_ptr<Randomiser::Source> source;
    {
        std::lock_guard<std::mutex> l (randomLock);
        if (randomSourceFactory)
            source = randomSourceFactory();
    }
    if (source == nullptr)
        source = Randomiser::makeClockSeededSource();

    const auto valuesBefore = devicePatchList.getValues (0);
    draw (devicePatchList, { productId.load(), model->productId }, *source);
    if (sentOrPutBack (*this, devicePatchList, valuesBefore, [this] { sendWholePatch(); }, OperationReports::randomSoundName()))
        markPatchEditedWhenSoundIsNamed();
}

void AmpConnection::randomiseAmp()
{
    randomise (&Randomiser::randomiseAmpParameters);
}

void AmpConnection::randomiseEffects()
{
    randomise (&Randomiser::randomiseEffectParameters);
}

//==============================================================================
// Firmware.

void AmpConnection::checkForFirmwareUpdate()
{
    const auto* model = modelRecord.load();
    if (model == nullptr || ! hooks.checkFirmware)
        return;

    hooks.checkFirmware (model, getFirmwareVersion().value_or (VersionNumber (0, 0, 0)), false);
}

void AmpConnection::sendEnterUpdateMode()
{
    // The flag goes first: the device's answer may arrive before the send returns.
    // A repeated request to a device already in its boot loader (the legacy
    // dialogue asks again) leaves the link the first one went out on.
    if (! isUpdateModeConfirmed())
        updateRequestLink = linkNumber.load();
    updateMode = true;
    send ([] (MessageSender& to) { ::sendEnterUpdateMode (to); });
}

void AmpConnection::enterUpdateMode()
{
    if (modelRecord.load() == nullptr)
        return;

    // Marked running before the request goes out: the device restarts into
    // its boot loader at once, and the HID thread may see the link drop
    // before the send returns. A loss seen as an ordinary unplug would forget
    // the product and version the upgrade needs to find the device again.
    upgradeRunning = true;
    sendEnterUpdateMode();
}

bool AmpConnection::versionReplyMeansUpdateMode() const noexcept
{
    return getTraits().versionReplyResumesUpgrade && upgradeRunning.load() && updateMode.load()
           && updateRequestLink.load() != linkNumber.load();
}

void AmpConnection::firmwareUpgradeFinished()
{
    upgradeRunning = false;
    updateMode = false;
    updateModeLink = noLink;

    // Some products restart by themselves once told the upgrade is
    // complete; the others are asked to restart after the user's OK.
    const bool restartsItself = getTraits().restartsAfterUpgrade;

    if (operationHooks.showBlockingMessage)
        operationHooks.showBlockingMessage (TRANS (UiStrings::upgradeFinished),
                                            TRANS (restartsItself ? UiStrings::noAutoRestart : UiStrings::autoRestart));

    if (restartsItself)
        send ([] (MessageSender& to) { sendCommandWithCrc (to, DeviceOpcodes::MSG_FW_COMPLETE); });
    else
        restartDevice();
}

void AmpConnection::restartDevice()
{
    if (modelRecord.load() == nullptr && ! table.hasFamily (productId.load()))
        return;

    send ([] (MessageSender& to) { sendRestart (to); });
}

//==============================================================================
// The views' conversations with the device.

bool AmpConnection::switchTuner (bool on)
{
    if (modelRecord.load() == nullptr || on == tunerActive.load() || ! mayEdit())
        return false;

    tunerVoice.switching (on, devicePatchList.getValue (voiceId));
    send ([on] (MessageSender& to) { sendTunerState (to, on); });
    setTunerActive (on);
    return true;
}

void AmpConnection::requestBiasReading()
{
    if (modelRecord.load() == nullptr || ! getTraits().hasBiasReadout)
        return;

    send ([] (MessageSender& to) { sendSystemBlockHeader (to); });
}

void AmpConnection::sendFactoryTestCommand (bool on)
{
    if (modelRecord.load() == nullptr || ! mayEdit())
        return;

    send ([on] (MessageSender& to) { sendTestCommand (to, on ? 1 : 0); });
}

void AmpConnection::sendAudioMode (unsigned char value)
{
    if (modelRecord.load() == nullptr || ! mayEdit())
        return;

    send ([value] (MessageSender& to) { sendAuxParam (to, value); });
}

bool AmpConnection::saveSystemBlock()
{
    if (modelRecord.load() == nullptr || countingSender.next.load() == nullptr || ! mayEdit())
        return false;

    const auto values = systemList.getValues (0);
    std::uint8_t six[6] {};
    std::copy_n (values.begin(), std::min<size_t> (6, values.size()), six);
    send ([&six] (MessageSender& to) { sendSystemBlock (to, six); });
    return true;
}

bool AmpConnection::saveManualModeBlock (const std::array<unsigned char, 20>& block)
{
    if (modelRecord.load() == nullptr)
        return false;

    setGlobalBlock (block.data());

    // Five words, byte 0 lowest, as the device takes the block.
    std::uint32_t words[5] {};
    for (size_t i = 0; i < 5; ++i)
        for (size_t b = 0; b < 4; ++b)
            words[i] |= (std::uint32_t) block[i * 4 + b] << (8 * b);

    send ([&words] (MessageSender& to) { sendGlobalBlock (to, words); });
    return true;
}

AmpConnection::SlotRename AmpConnection::renameCabinetSlot (int slot, const juce::String& name)
{
    const auto result = sendSlotName (slot, name);

    if (result == SlotRename::linkLost)
        tellIncomplete (OperationReports::patchNotRenamedTitle(), OperationReports::patchNotRenamed (slot));

    if (result == SlotRename::renamed)
    {
        // The patch list takes the name also while a local patch is active,
        // so that the save window's own slot buttons and the tables agree.
        patchList.setName (slot, name);
        patchList.sendChangeMessage();
    }

    return result;
}

bool AmpConnection::storeCabinetSlot (int slot)
{
    if (modelRecord.load() == nullptr || ! storeCabValues (slot - 1))
        return false;

    setCurrentSlot (slot);
    return true;
}

void AmpConnection::chooseModel (int product, int rangeId)
{
    connectTo (product);
    identifyModel (rangeId);
    setFirmwareVersion (0, 0, 0);
}

void AmpConnection::chooseRange (int rangeId)
{
    const auto rangeSystemId = ProductRules::rangeSystemId (productId.load());
    if ((unsigned char) rangeId != systemList.getValue (rangeSystemId))
        systemList.setValue (rangeSystemId, (unsigned char) rangeId, true);

    identifyModel (systemList.getValue (rangeSystemId));
}

std::unique_ptr<FirmwareLink> AmpConnection::openFirmwareLink()
{
    // Only a device that has said it is in update mode on the open link gets
    // a byte of the image.
    const auto link = updateModeLink.load();
    if (countingSender.next.load() == nullptr || link == noLink)
        return nullptr;

    return std::make_unique<FirmwareLink> (countingSender, link);
}

void AmpConnection::setMessageLogging (bool on)
{
    MessageFill::setLoggingOn (on);
}
