#pragma once

#include "base/VersionNumber.h"
#include "device/cabinet/CabinetUpload.h"
#include "device/state/DeviceTable.h"
#include "device/link/FirmwareLink.h"
#include "device/link/LinkPause.h"
#include "device/link/MessageSender.h"
#include "device/link/Messager.h"
#include "device/state/ParameterList.h"
#include "device/state/PatchList.h"
#include "device/state/ProductTraits.h"
#include "device/link/Protocol.h"
#include "device/state/Randomiser.h"
#include "device/link/LinkListener.h"
#include "device/link/ReportParser.h"
#include "device/state/TunerVoiceRestore.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// Everything the program knows of the attached device, and the only way to
// talk to it. It owns the device's lists (patch values, system settings,
// cabinet values, slot names) and is their only writer; views read them,
// listen to them and act through the named operations below. It broadcasts
// when the device's identity changes (found, identified, lost, chosen by
// hand); listeners then read what they show again.
//
// The HID transport tells it of opened devices and losses (it is the link's
// listener) and hands every report to its Messager, the decoder. It is the
// one writer of the device's state: the Messager checks a report
// (ReportParser) against what the connection can take at that moment and
// hands the typed result to the connection's one private entry (apply),
// which changes the lists and flags below on the HID thread. It owns the
// Messager (which also keeps the device-paced upload), the cabinet upload
// (the filter data and the coefficient engines) and the pauses of the HID
// thread. Its shared state is reached through
// named operations only; the parameter lists, the patch list and the two
// edited values are objects of their own that views listen to.
//
// Threads: the handshake, identification and the decoder's calls run on the
// HID thread; views read on the message thread; a loss may be noticed on any
// sending thread. Every scalar below is atomic, the version and the blocks are
// copied out under a lock, and the HID thread is never held without limit:
// its pauses end early when the link is lost or the thread is asked to stop,
// and the firmware check waits for an open application-update offer without
// holding it.
class AmpConnection : public juce::ChangeBroadcaster,
                      public LinkListener,
                      private Messager::Receiver
{
public:
    // What the application plugs in. Set them at start-up, before
    // the HID thread starts; with nothing behind a hook nothing happens.
    struct Hooks
    {
        // On the HID thread, when a product with a table of ranges reports one
        // the table does not list and the user has not yet chosen a model by
        // hand. May block until the choice is applied (chooseRange).
        std::function<void (AmpConnection&)> detectModel;

        // The firmware check after identification (background true) and on a
        // version reply during an upgrade.
        std::function<void (const DeviceModelRecord* model, VersionNumber version, bool background)> checkFirmware;

        // True while an offer of a newer application version waits for the
        // user's answer; the firmware check waits for it (see offerAnswered).
        std::function<bool()> isUpdateOfferOpen;

        // True while the top bar's model chooser is shown: no firmware checks.
        std::function<bool()> isModelChooserShown;

        // On the message thread after identification: read every patch slot.
        std::function<void()> startReadPatches;

        // Any thread: write a set of patches (a backup's root element) into
        // the device in the background; returns at once.
        std::function<void (const juce::XmlElement& patches)> startExportLoader;

        // HID thread: the device says its boot loader is running. Handed the
        // identified model's record, or, when the link came back mid-upgrade
        // and no model is known, the record of the product's family.
        std::function<void (const DeviceFamilyRecord& record)> startFirmwareUpgrade;

        // On the message thread: the main window's content, which the
        // coefficient engine disables while it uploads (null when none).
        std::function<juce::Component*()> editorContent;

        // Tells the user that an operation on the device did not send all its
        // messages (a warning box with one OK button). Any thread; returns at
        // once, the box shows on the message thread.
        std::function<void (const juce::String& title, const juce::String& text)> tellIncomplete;

        // Asked before each edit a control sends (see mayEdit): false drops
        // it. Any thread.
        std::function<bool()> mayEdit;

        // True while an operation holds the device (see refusedWhileHeld).
        // Message thread.
        std::function<bool()> deviceHeld;
    };

    static constexpr int handshakePauseMs = 500;
    static constexpr int updateModePauseMs = 2000;
    static constexpr int devicePatchListSize = DeviceProtocol::devicePatchListSize;
    static constexpr int systemListSize = DeviceProtocol::systemListSize;
    static constexpr int cabinetListSize = DeviceProtocol::cabinetListSize;

    explicit AmpConnection (const DeviceTable& table);
    ~AmpConnection() override;

    void setHooks (Hooks newHooks);

    // Where messages go (the HID transport); null drops them. Everything
    // sent through the connection, and through the sender it hands to its
    // own workers, is counted on the way: see LinkWatch.
    void setMessageSender (MessageSender* sender) noexcept;

    // Whether every message of an operation went out. The transport says of
    // each message whether it did; the connection counts the ones that did
    // not for a link that is down. A watch taken when an operation begins is
    // held while no message has been dropped since and no other link has
    // been opened. A message lost with the link is counted before its send
    // returns, whichever thread tells the loss and whether it is told before
    // or after the failed write, so a held watch means each message of the
    // operation was written. This is the one judge of "the link was lost
    // during this operation": operations and views ask it instead of looking
    // at the model or the product themselves. Any thread.
    class LinkWatch
    {
    public:
        bool held() const noexcept;
        bool lost() const noexcept { return ! held(); }

    private:
        friend class AmpConnection;
        LinkWatch (const AmpConnection& c, int linkAtStart, unsigned dropsAtStart) noexcept
            : connection (&c), link (linkAtStart), drops (dropsAtStart) {}

        const AmpConnection* connection;
        int link;
        unsigned drops;
    };

    LinkWatch watchLink() const noexcept;

    // Logs the report and hands it to the tellIncomplete hook. Any thread.
    void tellIncomplete (const juce::String& title, const juce::String& text) const;

    // The program is quitting: the link closes next, and an operation it
    // cuts is logged as cut by the quit, never told as a lost connection
    // (no box: the user asked to quit). Message thread, before the transport
    // stops; for good.
    void beginQuitting() noexcept { quitting = true; }

    // The decoder the transport hands every report to. It lives as long as
    // the connection, so the transport is given it before any device is
    // found; a report is taken while a model is identified, or before that
    // while the product's family is known, and dropped otherwise.
    Messager& getMessager() noexcept { return messager; }

    // Whether an edit the user makes now may reach the device: the
    // application says no while the mouse press it comes from began for a
    // device that has gone since. The edits the controls send (the patch,
    // system and cabinet values, the delay time, a slot chosen, the audio
    // mode, the tuner, the lite word, a randomised sound, the system block
    // saved, the factory test command, and the coefficient engines' sends
    // that views start) are dropped whole when it says no, nothing stored.
    // Any thread.
    bool mayEdit() const;

    // Whether a file opened now must wait: while an operation holds the
    // device (the slots being read, a restore, a cabinet upload, a firmware
    // upgrade; the application decides, hook deviceHeld), a patch file, a
    // cabinet patch, a factory preset or a backup opened by the user is not
    // read, asked about or sent, so nothing goes out between the operation's
    // messages; the user is told the device is busy, and the result is true.
    // The loads and the save to a slot below ask it first, and so does the
    // restore of a backup. Message thread.
    bool refusedWhileHeld (const juce::String& fileName) const;

    //==========================================================================
    // Life cycle (identification by hand: chooseModel, chooseRange).
    void disconnected();

    // The user answered the application-update offer: a firmware check held
    // back for it runs now (on the calling thread).
    void offerAnswered();

    //==========================================================================
    void selectPatch (int slot);

    // True for a slot of the identified model (1 to its patch count). The
    // operations that name a slot to the device send nothing for any other.
    bool isModelSlot (int slot) const noexcept;
    void setPatchParameter (int id, unsigned char value);

    //==========================================================================
    // Queries, from any thread.
    bool isCabSimFamily() const noexcept;
    // What sets the connected product apart (all off while none is connected).
    ProductTraits getTraits() const noexcept;
    juce::String getModelName() const;
    juce::String getFamilyName() const;
    juce::String getPatchName (int index) const;
    juce::String getCurrentPatchName() const;
    juce::String getFirmwareVersionString() const;
    std::optional<VersionNumber> getFirmwareVersion() const;
    int getCabPatchFormatVersion() const noexcept;
    int getAmpGeneration() const noexcept;
    int getProductId() const noexcept { return productId.load(); }
    bool isProduct128() const noexcept;
    int getRangeId() const noexcept;
    const DeviceModelRecord* getModelRecord() const noexcept { return modelRecord.load(); }
    unsigned char getPatchValue (int id) const { return devicePatchList.getValue (id); }
    unsigned char getSystemValue (int id) const { return systemList.getValue (id); }
    unsigned char getCabValue (int id) const { return cabinetList.getValue (id); }
    // Kinds of broadcaster by number, for callers that keep a number: 1 slot
    // values, 2 system settings, 3 slot names, 4 cabinet values; any other
    // number gives the connection's own.
    juce::ChangeBroadcaster* getBroadcaster (int kind);
    // Expires when the connection is destroyed: for a listener that may
    // outlive it (a window still open at shutdown) and must then leave it
    // alone. Message thread.
    std::weak_ptr<AmpConnection*> getLifetime() const { return lifeToken; }
    int getCurrentSlot() const noexcept { return currentSlot.load(); }
    int getTunerNote() const noexcept { return tunerNote.load(); }
    int getTunerDeviation() const noexcept { return tunerDeviation.load(); }
    bool isTunerActive() const noexcept { return tunerActive.load(); }
    bool isPatchEdited() const noexcept { return patchEditedFlag.load(); }
    std::array<unsigned char, 4> getLiteWord() const;
    std::array<unsigned char, 20> getGlobalBlock() const;
    // Sends a change message each time the device reports its global block
    // (the manual-mode dialog follows it while open).
    juce::ChangeBroadcaster& getGlobalBlockBroadcaster() noexcept { return globalBlockReports; }

    const DeviceTable& getDeviceTable() const noexcept { return table; }

    //==========================================================================
    // The device's lists, shared with the views and the workers: views listen
    // to them and read them; what they change goes through the operations
    // below, so that every change also reaches the device.
    ParameterList& getPatchParams() noexcept        { return devicePatchList; }
    ParameterList& getSystemParams() noexcept       { return systemList; }
    ParameterList& getCabinetParams() noexcept      { return cabinetList; }
    const ParameterList& getPatchParams() const noexcept   { return devicePatchList; }
    const ParameterList& getSystemParams() const noexcept  { return systemList; }
    const ParameterList& getCabinetParams() const noexcept { return cabinetList; }
    PatchList& getPatchList() noexcept              { return patchList; }
    const PatchList& getPatchList() const noexcept  { return patchList; }

    // Unsaved edits of the current sound and of the cabinet settings, for
    // views to listen to. Written on the message thread only (other threads
    // post); isPatchEdited reads the first from anywhere.
    juce::Value& getPatchEditedValue() noexcept     { return patchEdited; }
    juce::Value& getCabEditedValue() noexcept       { return cabEdited; }

    //==========================================================================
    // State shared with the editors and the firmware updater, any thread.

    // True while firmware is being written: reports of patch values are not
    // applied, and a dropped link does not forget which device this is. The
    // firmware offer sets it once the device was asked into update mode and
    // clears it at the end.
    bool isUpgradeRunning() const noexcept { return upgradeRunning.load(); }
    void setUpgradeRunning (bool running) noexcept { upgradeRunning = running; }

    // An upgrade that could not end normally (a refused image, a lost link,
    // a job stopped at shutdown): both upgrade flags are cleared, nothing is
    // sent and no box is shown.
    void firmwareUpgradeAbandoned() noexcept { upgradeRunning = false; updateMode = false; updateModeLink = noLink; }

    // The transport has a device open (between deviceOpened and the loss).
    bool isLinkOpen() const noexcept { return linkOpen.load(); }

    // The device was asked to enter update mode (sendEnterUpdateMode) or
    // reported it; cleared when the upgrade ends, and on a loss of the link
    // while no upgrade runs.
    bool isInUpdateMode() const noexcept { return updateMode.load(); }

    // The device itself said it is in update mode on the link open now (its
    // update-mode report, or the version reply that stands for it): the only
    // state in which firmware may be sent. Each opening of a link has its own
    // number; getUpdateModeLink is that number while the device's answer
    // holds, noLink otherwise (before the answer, after a loss or an upgrade's
    // end). A sender compares it with the number it started on, so nothing
    // goes to a device that was plugged in again and has not answered yet.
    static constexpr int noLink = -1;
    int getUpdateModeLink() const noexcept { return updateModeLink.load(); }
    bool isUpdateModeConfirmed() const noexcept { return updateModeLink.load() != noLink; }

    // True while the sound playing came from a file (setLocalPatch); it ends
    // when a slot is chosen here or on the device.
    bool isLocalPatchActive() const noexcept { return localPatchActive.load(); }

    // The device on the link open now has reported its settings (the system
    // values), so the system list holds its values and not those of a device
    // before it.
    bool hasSystemValuesOfThisLink() const noexcept { return systemValuesLink.load() == linkNumber.load(); }

    // The program holds the whole sound the device plays now: the device
    // reported every value of it on this link, or the program sent every
    // value itself (a patch file, a factory preset, the dice). Until then the
    // patch list holds what no device said, and nothing stores it in a slot.
    bool holdsCurrentSound() const noexcept { return currentSoundLink.load() == linkNumber.load(); }

    // The factory test application drives the device: the two-channel test
    // screen then follows the bias reading. Off at start, and nothing in the
    // program sets it in normal use (a factory build would).
    bool isTestApplication() const noexcept { return testApplication.load(); }
    void setTestApplication (bool on) noexcept { testApplication = on; }

    // The voice the device loses while its tuner runs (switchTuner): the amp
    // panel's voice control remembers it, and the connection sends it again
    // as patch parameter 1 after the device's next patch-parameter report
    // once the tuner is off.
    void rememberVoiceToRestore (unsigned char voice) noexcept { tunerVoice.remember (voice); }
    unsigned char voiceToRestore() const noexcept { return tunerVoice.voice(); }
    bool restoreVoicePending() const noexcept { return tunerVoice.isDue(); }

    // The channel (1 or 2) whose cabinet or microphone selection window is
    // open. Any other value is ignored.
    static constexpr int cabChannels = 2;
    static constexpr int microphonesPerChannel = 6;
    void setCabSelectChannel (int channel) noexcept;
    void setMicSelectChannel (int channel) noexcept;
    int getCabSelectChannel() const noexcept { return cabSelectChannel.load(); }
    int getMicSelectChannel() const noexcept { return micSelectChannel.load(); }

    // The axis last chosen per channel (1 or 2) and microphone (0 to 5):
    // 0 on axis, anything else off axis; all 0 at construction. Outside
    // those ranges the read gives 0 and the write changes nothing.
    unsigned char getMicAxis (int channel, int microphone) const noexcept;
    void setMicAxis (int channel, int microphone, unsigned char axis) noexcept;

    //==========================================================================
    // Edits and device operations (AmpConnectionOperations.cpp).
    //
    // "Only with a model": without an identified model the operation does
    // nothing and reports nothing. Each send builds its own message on the
    // calling thread, so concurrent senders cannot garble each other's edits.

    // What the application plugs in for these operations; with
    // nothing behind a hook the operation does nothing past its own sends.
    struct OperationHooks
    {
        // Reads an amplifier patch file into the list, applying the file's
        // patch name when asked (setLocalPatch); false when it could not be read.
        std::function<bool (const juce::File& file, ParameterList& into, bool applyName)> readAmpPatch;

        // The same for a cabinet patch file.
        std::function<bool (const juce::File& file, ParameterList& into, bool applyName)> readCabPatch;

        // The save-to-slot dialog: proposed name and slot, and whether the
        // values come from the staging list. Returns when the dialog is closed.
        std::function<void (const juce::String& name, int slot, bool fromStagingList)> showPatchToAmp;

        // A message box (question icon, one OK button, always on top); returns
        // when the user has closed it. Called on the upgrade worker's thread.
        std::function<void (const juce::String& title, const juce::String& text)> showBlockingMessage;
    };

    void setOperationHooks (OperationHooks newHooks);

    // Edits from the views. Stored without change message, then sent.
    void setSystemParameter (int id, unsigned char value);
    void setCabParameter (int id, unsigned char value);
    void setDelayTempo (int value);
    void sendSystemChange();
    void sendCabinetChange();

    // Slots and names. renamePatch returns false, and sends and stores
    // nothing, when the slot is not one of the model's or the name's bytes
    // as sent do not fit (maxPatchNameBytes). writeSlotValues and
    // storeCabPatch (which takes the slot's index, from 0) do nothing for a
    // slot that is not one of the model's.
    static constexpr int maxPatchNameBytes = 21;
    bool renamePatch (int slot, const juce::String& name);
    void writeSlotValues (int slot, bool fromStagingList);
    void sendPatchListChange();
    void setLocalPatch (const juce::String& name);

    // Patch files. loadPatchFile is true once the file's values have gone
    // out; when the link is lost on the way the user is told the file did not
    // reach the device, and the result is false. The values go only to the
    // device connected when the load began, and only while sendOnlyWhile
    // (asked after the file is read, just before sending) says yes; when it
    // says no the lists are put back, nothing is sent or told, and the
    // result is false.
    bool loadPatchFile (const juce::File& file, const std::function<bool()>& sendOnlyWhile = {});
    void savePatchFileToDevice (const juce::File& file);
    void saveCurrentPatchToDevice();

    // True when the file was read and its upload begun; whether it reached
    // the device is known later (loadCabinetPatch) and handed to whenDone.
    // Nothing is read or begun unless sendOnlyWhile, asked first, says yes.
    using CabinetLoadDone = std::function<void (bool reachedDevice)>;
    bool loadCabPatchFile (const juce::File& file, CabinetLoadDone whenDone = {},
                           const std::function<bool()>& sendOnlyWhile = {});

    // A cabinet patch (a file or a factory preset, named so for the user) on
    // its way to the device: `read` puts its values into the cabinet list,
    // which begins the coefficient upload, and the values follow when the
    // device asks for the cabinet block after the upload. False, with
    // nothing sent, when `read` fails. The patch has reached the device when
    // the device reports complete an upload begun after the load, with no
    // message dropped since the load began; the loss of the link first ends
    // it as not reached, and the user is told so. Only the last load begun
    // is followed. whenDone runs on the message thread. A load that does not
    // reach the device leaves the cabinet values as they were before it,
    // which are the device's.
    using CabinetReader = std::function<bool (ParameterList& cabinetValues)>;
    bool loadCabinetPatch (const juce::String& name, const CabinetReader& read, CabinetLoadDone whenDone = {});

    // Cabinet simulation. setLiteWordByte returns false for a position
    // outside the 4-byte word, and then changes and sends nothing.
    static constexpr int maxLiteCoefficients = CabinetUpload::maxLiteCoefficients;
    static constexpr int maxCabCoefficients = CabinetUpload::maxCabCoefficients;
    void storeCabPatch (int index);
    void saveCabState();
    void sendCabCoefficients (const float* words, int count);
    bool setLiteWordByte (int position, unsigned char value);

    // The coefficient engines of the cabinet simulators and of the lite
    // cabinet: one of each per connection, made on first use and owned
    // here. Message thread (the engines' timers run there).
    TorVanCoeffs& getCoefficientEngine();
    TorVanLiteCoeffs& getLiteCoefficientEngine();

    // Workers: on the message thread, the patch-reading worker (startReadPatches hook).
    void startReadPatches();

    // Workers: any thread, the patch-writing worker for the patches of the
    // element (startExportLoader hook); returns at once.
    void startExportLoader (const juce::XmlElement& patches);

    // Randomising the amplifier controls or the effects of the current sound.
    void randomiseAmp();
    void randomiseEffects();

    // Firmware. sendEnterUpdateMode sets the update-mode flag, then sends
    // the request (0x04); enterUpdateMode does that only with a model and
    // then marks the upgrade running.
    void checkForFirmwareUpdate();
    void sendEnterUpdateMode();
    void enterUpdateMode();
    void firmwareUpgradeFinished();
    void restartDevice();

    //==========================================================================
    // The conversations the views hold with the device, one operation each,
    // with the guard inside: without an identified model nothing is sent.

    // The device's tuner. Only a change of the device's state is sent; the
    // voice the device loses while tuning goes out again after its next
    // patch-parameter report once the tuner is off. The system list is not
    // written: the device's next report confirms the state. False when
    // nothing was sent.
    bool switchTuner (bool on);

    // Asks for the system block that carries the bias reading (products with
    // a bias readout only).
    void requestBiasReading();

    // The factory test mode, on or off.
    void sendFactoryTestCommand (bool on);

    // The audio mode (0 stereo emulated, 1 mono emulated / clean, 2
    // re-amping): its own message, which the device never reports back.
    void sendAudioMode (unsigned char value);

    // Stores the first six system values in the device. False when nothing
    // was sent (no model, no transport).
    bool saveSystemBlock();

    // Stores the manual-mode settings (the 20-byte global block as the
    // device reports it, with the user's values written in) and keeps it as
    // the device's. False without a model.
    bool saveManualModeBlock (const std::array<unsigned char, 20>& block);

    // Cabinet slots. renameCabinetSlot: the name goes to the slot and, once
    // it has gone out, shows as the slot's (also while a patch file is the
    // active sound); a link lost on the way is told to the user. storeCabinetSlot
    // (slot from 1): the cabinet values go to the slot, whose copy follows,
    // and the slot becomes the current one; false when the slot is not the
    // model's or the store did not go out.
    enum class SlotRename { renamed, refused, linkLost };
    SlotRename renameCabinetSlot (int slot, const juce::String& name);
    bool storeCabinetSlot (int slot);

    // The user picks a model in the top bar without a device: the connection
    // stands as if that model were attached, firmware unknown (0.0.0).
    void chooseModel (int productId, int rangeId);

    // The user chose the model of an attached device that could not tell its
    // range: the range is written into the system values as the device
    // would have reported it, and the model is identified with it.
    void chooseRange (int rangeId);

    // The firmware upgrade's messages, only while the device has said it is
    // in update mode on the open link and a transport is set; null otherwise.
    std::unique_ptr<FirmwareLink> openFirmwareLink();

    // While the log is written, messages carry zeros where they would carry
    // random fill, so equal edits give equal log lines. Set at start-up.
    static void setMessageLogging (bool on);

private:
    // The connection's own parts that talk to the device through its sender
    // and set what the device reports; tests reach them through their seam.
    friend class ReadPatchesThread;
    friend class ExportLoader;
    friend class PatchToAmpResult;
    friend struct AmpConnectionTestSeam;

    // The link opened to a product (its handshake goes out), the model found
    // from its range, the version it replied, the patch name and current
    // slot it reported: set from the device's reports, and by the
    // operations that stand for them (chooseModel, chooseRange, the slot
    // operations).
    bool connectTo (int productId);
    void identifyModel (int rangeId);
    void setFirmwareVersion (int a, int b, int c);
    void setPatchName (int slot, const juce::String& name);
    void setCurrentSlot (int slot);

    MessageSender* getMessageSender() const noexcept;
    void setTunerActive (bool active);
    void setGlobalBlock (const unsigned char* twentyBytes);
    // Set while a cabinet patch loads (loadCabinetPatch): the device's next
    // request for its cabinet block gets the 84 cabinet values, once.
    void setSendCabBlockOnRequest (bool shouldSend) noexcept { sendCabBlockOnRequest = shouldSend; }
    void beginCabinetLoad (const juce::String& name, CabinetLoadDone whenDone = {});
    void cancelCabinetLoad();
    void checkCabinetLoadBegun();
    SlotRename sendSlotName (int slot, const juce::String& name);
    bool storeCabValues (int index);

    // A version reply stands for the update-mode report only for the products
    // whose boot loader answers that way, only while an upgrade the user
    // started waits for the device, and only on a link opened after the
    // update-mode request: the reply of the firmware that was asked to
    // restart, or of a device that merely carries a stale flag, is not the
    // boot loader's.
    bool versionReplyMeansUpdateMode() const noexcept;

    // The two unsaved-edit marks (the flag and the Value views listen to)
    // and the name of the sound a patch file brought (setLocalPatch).
    void setPatchEdited (bool edited);
    void setCabEdited (bool edited);
    void setLocalPatchName (const juce::String& name);
    juce::String getLocalPatchName() const;

    // The slot the save-to-slot dialog proposes for a file and for the current sound.
    int proposedSlotForFile() const;
    int proposedSlotForCurrentPatch() const;

    // Shorter handshake and update-mode pauses, and where randomise draws
    // come from (one new source per draw, clock-seeded unless another
    // factory is installed; an empty one restores that). Nothing in the
    // program changes them; tests and benchmarks do, through their seam.
    void setPauses (int handshakeMs, int updateModeMs) noexcept;
    void setRandomSourceFactory (Randomiser::SourceFactory factory);

    ParameterList stagingList { devicePatchListSize };
    ParameterList devicePatchList { devicePatchListSize };
    ParameterList systemList { systemListSize };
    ParameterList cabinetList { cabinetListSize };
    PatchList patchList;
    juce::ChangeBroadcaster globalBlockReports;
    juce::Value patchEdited { juce::var (false) };
    juce::Value cabEdited { juce::var (false) };

    // Passes each message to the transport and counts the ones that did not
    // go out because the link is down: the connection was told of a loss
    // during the send, or the transport says its link is down (it knows
    // before the connection is told, which the HID thread may still be doing
    // when the send returns). A write that failed and left the link up, or a
    // message with no transport behind the connection, is not a drop: only a
    // lost link makes an operation incomplete.
    struct CountingSender : MessageSender
    {
        explicit CountingSender (const AmpConnection& c) noexcept : connection (c) {}
        bool sendMessage (int length, const DeviceMessage& message) override;

        const AmpConnection& connection;
        std::atomic<MessageSender*> next { nullptr };
        std::atomic<unsigned> dropped { 0 };
    };

    template <typename Function>
    void send (Function&& build)
    {
        if (countingSender.next.load() != nullptr)
            build (countingSender);
    }

    //==========================================================================
    // What the HID transport tells it, through the LinkListener it is given.
    void deviceOpened (int productId) override;
    void deviceDisconnected() override;

    //==========================================================================
    // What a device report changes (AmpConnection.cpp), on the HID thread:
    // the Messager's receiver, private so that only the decoder reaches it.
    std::optional<ReportParser::Limits> reportLimits() const override;
    void apply (const ReportParser::Result& report, const std::uint8_t* bytes) override;
    Messager::CabinetBlock cabinetBlock() const override;
    void sendHandshake (const DeviceFamilyRecord& family);
    void setHandshakeDone (bool done);
    void handleSystemValues (int startId, int count, const unsigned char* values);
    void setPatchData (int slot, const unsigned char* values, int count);
    void setPatchDataChunk (int slot, const unsigned char* values, int offset, int length);
    void handlePatchValues (int startId, int count, const unsigned char* values);
    void handleCabValues (int startId, int count, const unsigned char* values);
    void setTunerReport (int note, int deviation);
    void setLiteWordReport (const unsigned char* fourBytes);
    void setStatusBlock (const unsigned char* twelveBytes);
    void startFirmwareUpgrade();
    void cabinetUploadFinished (unsigned upload);

    // Waits up to ms on the calling thread; ends early when the link is lost,
    // the connection goes away or the thread is asked to stop.
    void pause (int ms);

    void endCabinetLoad (bool reached);

    void setEditValue (juce::Value& value, std::atomic<bool>& flag, bool edited);
    void runFirmwareCheck();
    bool chooserShown() const;
    void resetIdentity();

    const DeviceTable& table;
    Hooks hooks;
    std::atomic<unsigned> losses { 0 };               // counts the losses of a link (deviceDisconnected)
    CountingSender countingSender { *this };

    std::atomic<bool> handshakeDone { false };
    std::atomic<int> productId { 0 };
    std::atomic<const DeviceModelRecord*> modelRecord { nullptr };
    std::atomic<int> currentSlot { 0 };
    std::atomic<bool> tunerActive { false };
    std::atomic<int> tunerNote { 0 };
    std::atomic<int> tunerDeviation { 0 };
    std::atomic<bool> patchEditedFlag { false };
    std::atomic<bool> cabEditedFlag { false };
    std::atomic<bool> linkOpen { false };
    std::atomic<bool> firmwareCheckPending { false };
    std::atomic<bool> upgradeRunning { false };
    std::atomic<bool> quitting { false };
    std::atomic<bool> updateMode { false };
    std::atomic<int> linkNumber { 0 };                 // counts the openings of a link (deviceOpened)
    std::atomic<int> updateModeLink { noLink };        // see getUpdateModeLink
    std::atomic<int> updateRequestLink { noLink };     // the link the update-mode request went out on
    std::atomic<int> firmwareAnswerLink { noLink };    // the link on which the device's own firmware answered
                                                       // (its settings, or its model identified)
    std::atomic<int> systemValuesLink { noLink };      // the link whose device reported its system values
    std::atomic<int> currentSoundLink { noLink };      // the link whose current sound the patch list holds whole
    std::atomic<bool> localPatchActive { false };
    std::atomic<bool> testApplication { false };
    std::atomic<bool> sendCabBlockOnRequest { false };
    TunerVoiceRestore tunerVoice;
    std::atomic<bool> firstSlotReport { true };       // products that select the reported slot at start
    std::atomic<int> cabSelectChannel { 1 };
    std::atomic<int> micSelectChannel { 1 };
    std::array<std::array<std::atomic<unsigned char>, microphonesPerChannel>, cabChannels> micAxisMemory {};

    mutable std::mutex stateLock;     // the version, the blocks and the local patch name
    std::optional<VersionNumber> firmwareVersion;
    std::array<unsigned char, 4> liteWord {};
    std::array<unsigned char, 20> globalBlock {};
    std::array<unsigned char, 12> statusBlock {};
    juce::String localPatchName;

    // The cabinet patch being loaded (beginCabinetLoad), under stateLock.
    // Only an upload begun after it (numbered above uploadsBefore) ends it.
    struct CabinetLoad
    {
        juce::String name;
        CabinetLoadDone whenDone;
        int link = 0;
        unsigned drops = 0;
        unsigned uploadsBefore = 0;
        std::vector<unsigned char> valuesBefore;
    };
    std::optional<CabinetLoad> cabinetLoad;

    // Ends pauses early: interrupted on every loss of the link, closed at destruction.
    LinkPause pauses;
    std::atomic<int> handshakePause { handshakePauseMs };
    std::atomic<int> updateModePause { updateModePauseMs };

    // Lets calls posted to the message thread see whether the connection still exists.
    std::shared_ptr<AmpConnection*> lifeToken;

    // Edits and device operations (AmpConnectionOperations.cpp).
    void sendWholePatch();
    void randomise (void (*draw) (ParameterList&, const Randomiser::Device&, Randomiser::Source&));
    void markPatchEditedWhenSoundIsNamed();

    OperationHooks operationHooks;
    std::mutex randomLock;             // the factory
    Randomiser::SourceFactory randomSourceFactory;

    // The decoder and the upload it keeps; after the lists it reads, before
    // the cabinet upload that begins uploads through it.
    Messager messager { *this, countingSender };

    // Last, so that it goes first: its engines' timers reach back into the connection.
    CabinetUpload cabinetUpload;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AmpConnection)
};
