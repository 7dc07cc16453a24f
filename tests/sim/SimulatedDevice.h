#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A scripted model of the amplifier as the program sees it over USB HID,
// written from the message format alone (no firmware, tool or capture). It is
// test code: plain C++ without the framework, so the same model serves the
// in-process backend seam (SimulatedHidBus) and the LD_PRELOAD library that
// stands in for hidapi under the real application binary.
//
// The host side is write()/read() of raw reports. Everything else is scripting:
// what the device holds, what it does on its own (a knob turned, a setting
// changed, tuner reports, update mode, garbage), when it goes away, and
// whether it answers at USB full speed (one report per millisecond) or at once.
namespace sim
{
    class FirmwareReceiver;
    using Report = std::array<std::uint8_t, 64>;

    struct Family
    {
        const char* name;
        int productId;
        int patchCount;
        int defaultRange;   // the range id the device reports unless told otherwise
    };

    // The ten product families, in the order the program lists them.
    const std::vector<Family>& families();
    const Family* findFamily (int productId);

    // CRC-16/XMODEM, bit by bit: an independent check of the program's own.
    int crc16 (const std::uint8_t* data, std::size_t length);

    bool isCabinetProduct (int productId);   // 128 and 144: 85 values a slot

    class SimulatedDevice
    {
    public:
        // One message as the host wrote it.
        struct Received
        {
            std::vector<std::uint8_t> written;   // the bytes given to write(), report id first
            Report message {};                   // the 64 message bytes (after the report id, zero-padded)
            bool crcChecked = false;
            bool crcOk = true;
            std::string unexpected;              // why the device did not expect it; empty when it did

            // One line for a listing: opcode, first bytes, reason.
            std::string describe() const;
        };

        // One chunked upload as the device took it in.
        struct Upload
        {
            std::vector<std::uint8_t> data;
            int announcedSize = 0;
            int announcedChunks = 0;
            bool complete = false;
            std::string error;   // empty when every check passed
        };

        explicit SimulatedDevice (int productId, int rangeId = -1);

        int productId() const { return product; }
        int slotCount() const { return patchCount; }   // the patch slots it keeps

        // ---- host side ------------------------------------------------------
        // `session` is the plug-in the handle was opened in; a handle of an
        // earlier plug-in fails like an unplugged device.
        int write (const std::uint8_t* data, std::size_t length, std::uint64_t session);
        int read (std::uint8_t* buffer, std::size_t length, int timeoutMs, std::uint64_t session);
        std::uint64_t currentSession() const;
        bool isPlugged() const;

        // ---- plugging -------------------------------------------------------
        void unplug();
        void replug();                           // a new session; open handles of the old one stay dead
        void unplugAtMessage (int n);            // the n-th write from now fails and unplugs (1 = next)
        void unplugWhen (std::function<bool (const Report&)> predicate);  // a write matching it fails and unplugs

        // ---- behaviour ------------------------------------------------------
        void setPaced (bool oneReportPerMillisecond);
        void setVersion (int major, int minor, int third, bool threeNumbers);
        void setRange (int rangeId);
        void setRequestCabBlockAfterUpload (bool shouldRequest);
        void setWriteDelay (std::chrono::microseconds delay);   // widens the window in which writes could overlap
        // Takes firmware uploads (FirmwareReceiver): the update-mode request
        // restarts the device into its boot loader, and the finish or restart
        // command after a whole, sound upload restarts it with the image's
        // version (after a broken one, into the boot loader again).
        void acceptFirmware (bool shouldAccept);
        // "none", "ok <version>" or "failed: <why>" for the last finish or restart in update mode.
        std::string firmwareResult() const;
        void setBias (std::uint8_t value);       // the valve bias it measures (system value 3), reported when polled

        // ---- things the device does on its own ------------------------------
        void turnKnob (int id, std::uint8_t value);          // 0x03
        void sendCurrentSound();                             // 0x03 with ids 1 to 43, as after a slot change on the device
        void changeSetting (int id, std::uint8_t value);     // 0x08
        void sendTuner (std::uint8_t note, std::uint8_t deviation);   // 0x09
        // A string plucked: a tuner report while the tuner runs, else
        // nothing; true when reported (SimulatedDeviceTuner.cpp).
        bool pluckString (std::uint8_t note, std::uint8_t deviation);
        bool isTunerRunning() const;
        void enterUpdateMode();                              // 0x81
        void sendLiteWord();                                 // 0xB0 with the stored word
        void sendGlobalBlock();                              // 0xB1 with the stored block
        void sendStatus (const std::array<std::uint8_t, 12>& status);   // 0xDD
        void sendRaw (const std::vector<std::uint8_t>& bytes);   // any report, also short or garbage

        // ---- state ----------------------------------------------------------
        std::vector<Received> received() const;
        std::size_t receivedCount() const;
        bool waitForReceived (std::size_t count, int timeoutMs) const;
        // Reports (of at least one byte) the host has read, plus those queued
        // for it now: once the host has read that many, it has read every
        // report put out so far.
        std::size_t reportsReadOrWaiting() const;
        std::size_t reportsTaken() const;   // of those, read by the host
        std::vector<Upload> uploads() const;
        int overlappingWrites() const;

        // Every message the device did not take as it stands: unknown, malformed,
        // or out of place in its state (see MessageExpectations). The device still
        // acts on it as before (a wrong CRC aside); the list is for the test rigs,
        // which fail a test that leaves it non-empty.
        std::vector<Received> unexpected() const;
        std::vector<Received> takeUnexpected();   // returns the list and empties it

        std::uint8_t systemValue (int id) const;
        std::uint8_t patchValue (int id) const;               // current sound, ids 1 to 43
        std::uint8_t cabinetValue (int id) const;
        std::string slotName (int slot) const;                // slots from 1
        std::vector<std::uint8_t> slotData (int slot) const;  // ids 1 to 43 (85)
        void setSlotName (int slot, const std::string& name);
        int currentSlot() const;
        bool inUpdateMode() const;
        std::array<std::uint8_t, 4> liteWord() const;
        std::array<std::uint8_t, 20> globalBlock() const;
        std::array<std::uint8_t, 6> settingsBlock() const;

        // Called (under the device's lock) for each message the host writes.
        void setObserver (std::function<void (const Received&)> observer);

        // Called (under the device's lock) when an upload ends: complete, or
        // stopped by a failed check (its error says which).
        void setUploadObserver (std::function<void (const Upload&)> observer);

    private:
        using Clock = std::chrono::steady_clock;
        struct Outgoing
        {
            std::vector<std::uint8_t> bytes;
            Clock::time_point readyAt;
        };

        void handle (const Report& message, Received& record);
        void handlePatchCommand (const Report& message);
        void handleUploadChunk (const Report& message, Received& record);
        void answerHandshake (std::uint8_t opcode);
        void answerSystemPoll (const Report& message);   // SimulatedDeviceSystemPoll.cpp
        void tunerSwitchMayHaveChanged();                 // SimulatedDeviceTuner.cpp
        void queue (std::vector<std::uint8_t> bytes);
        void queueReport (std::initializer_list<std::uint8_t> head, const std::uint8_t* values = nullptr, int count = 0);
        bool validSlot (int slot) const { return slot >= 1 && slot <= patchCount; }
        static int crcSpanOf (const Report& message);

        mutable std::mutex lock;
        mutable std::condition_variable changed;

        const int product;
        const int patchCount;
        const int valuesPerSlot;
        int rangeId;
        int versionNumbers[3] { 1, 4, 9 };
        bool threeNumberVersion = false;

        std::array<std::uint8_t, 43> system {};
        std::array<std::uint8_t, 44> current {};
        std::array<std::uint8_t, 85> cabinet {};
        std::vector<std::string> names;
        std::vector<std::vector<std::uint8_t>> slots;
        int slot = 1;
        bool updateMode = false;
        std::array<std::uint8_t, 4> lite {};
        std::array<std::uint8_t, 20> global {};
        std::array<std::uint8_t, 6> settings {};
        std::uint8_t aux = 0;
        bool systemBlockSent = false;
        bool tunerRunning = false;
        std::shared_ptr<FirmwareReceiver> firmware;
        std::string lastFirmwareResult { "none" };
        void restartLocked (bool intoUpdateMode);
        void handleFirmware (const Report& message, bool wasInUpdateMode);

        // Upload under way.
        bool uploading = false;
        int uploadCrc = 0;
        int nextChunk = 0;
        bool requestCabBlock = false;

        bool plugged = true;
        std::uint64_t session = 1;
        int unplugCountdown = 0;
        std::function<bool (const Report&)> unplugPredicate;
        std::function<void (const Received&)> observer;
        std::function<void (const Upload&)> uploadObserver;

        bool paced = false;
        Clock::time_point lastReady {};
        std::deque<Outgoing> outgoing;
        std::size_t reportsRead = 0;
        std::vector<Received> log;
        std::vector<Received> surprises;
        std::vector<Upload> uploadLog;

        std::chrono::microseconds writeDelay { 0 };
        int activeWriters = 0;      // guarded by its own lock below
        int overlaps = 0;
        mutable std::mutex writersLock;
    };
}
