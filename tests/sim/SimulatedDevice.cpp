/*
 * Simulates the device at the other end of a report-based link. Host writes arrive through write
 * and are judged by MessageExpectations. Where the opcode carries a CRC it is checked, and then
 * the message is applied to the device's patch, system, cabinet and upload state. Answers and
 * unsolicited reports wait in a paced outgoing queue that read drains. A single mutex, lock,
 * guards the device state, and the condition variable changed wakes readers and waiters after each
 * change; a second mutex only counts overlapping writes. A session number, raised on each replug,
 * makes reads and writes through handles from an earlier plug-in fail, and every applied write is
 * logged in full, with those carrying a reason also kept in a separate list.
 */
#include "SimulatedDevice.h"

#include "DefaultSounds.h"
#include "MessageExpectations.h"
#include "FirmwareReceiver.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace sim
{
    namespace
    {
        // Byte 0 of each 64-byte message is its opcode, for host messages and device reports
        // alike; opChunkRequest, opUploadDone, opCabBlockRequest, opGlobalReport and opStatus are
        // only queued as reports here, never handled.
        constexpr std::uint8_t opPatch = 0x02, opPatchParams = 0x03, opEnterUpdate = 0x04, opVersion = 0x07,
                               opSystem = 0x08, opTuner = 0x09, opAux = 0x0F, opBoot = 0x81, opFirmwareComplete = 0x87, opRestart = 0x9F,
                               opCab = 0xA9, opUploadBegin = 0xAA, opChunkRequest = 0xAB, opChunk = 0xAC,
                               opCabBlockRequest = 0xAD, opUploadDone = 0xAE, opStoreCab = 0xAF, opLite = 0xB0,
                               opGlobalReport = 0xB1, opGlobal = 0xB2, opStatus = 0xDD;

        // The index in the system block that holds the range id: 0 for the cabinet products, 10
        // for every other product.
        int rangeIndexOf (int productId) { return isCabinetProduct (productId) ? 0 : 10; }

        // Stores count values from the message's payload at ids start.., within the list.
        template <size_t N>
        void storeValues (std::array<std::uint8_t, N>& list, const Report& message)
        {
            // Byte 1 is the first id and byte 3 the count, capped at 60 so the payload read stays
            // within bytes 4..63; ids past the end of the list are dropped, so start 40 with count
            // 5 into a list of 43 writes ids 40, 41 and 42 only.
            const int start = message[1], count = std::min<int> (message[3], 60);
            for (int i = 0; i < count && start + i < (int) N; ++i)
                list[(size_t) (start + i)] = message[(size_t) (4 + i)];
        }
    }

    const std::vector<Family>& families()
    {
        // Two entries share product id 1; findFamily returns the first of them, so its slot count
        // and default range are the ones used.
        static const std::vector<Family> list {
            { "QX Series", 1, 128, 15 },
            { "Greymantle", 1, 128, 148 },
            { "QX:Cell V1", 16, 6, 40 },
            { "QX:Cell V2", 17, 6, 40 },
            { "QX:Cell V3", 18, 6, 40 },
            { "QX:Cell High Power", 48, 36, 80 },
            { "QX:Cell VANTLE", 32, 12, 10 },
            { "Tollen 10", 144, 3, 0 },
            { "Valmsey", 128, 3, 10 },
            { "Orlan Board", 90, 0, 0 },
        };
        return list;
    }

    const Family* findFamily (int productId)
    {
        // A linear search by product id; an unknown id gives nullptr, which the constructor turns
        // into zero slots and range 0.
        for (const auto& family : families())
            if (family.productId == productId)
                return &family;
        return nullptr;
    }

    int crc16 (const std::uint8_t* data, std::size_t length)
    {
        // MSB-first CRC-16 with polynomial 0x1021, initial value 0 and no final XOR. Bits that
        // pile up above bit 15 inside the loop never reach the low 16, so masking once at the end
        // is enough.
        unsigned crc = 0;
        for (std::size_t i = 0; i < length; ++i)
        {
            crc ^= (unsigned) data[i] << 8;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
        }
        return (int) (crc & 0xffff);
    }

    // Only products 128 and 144 count as cabinets; they get 85 values per slot and keep the range
    // id at system index 0.
    bool isCabinetProduct (int productId) { return productId == 128 || productId == 144; }

    // A negative range takes the family's default range, or 0 for an unknown product, and the
    // range chosen is also written into the system block at rangeIndexOf.
    SimulatedDevice::SimulatedDevice (int productId, int range)
        : product (productId),
          patchCount (findFamily (productId) != nullptr ? findFamily (productId)->patchCount : 0),
          valuesPerSlot (isCabinetProduct (productId) ? 85 : 43),
          rangeId (range >= 0 ? range : (findFamily (productId) != nullptr ? findFamily (productId)->defaultRange : 0))
    {
        // Each slot gets a numbered name and its default values from DefaultSounds, one entry per
        // slot.
        for (int i = 0; i < patchCount; ++i)
        {
            names.push_back ("Patch " + std::to_string (i + 1));
            slots.push_back (DefaultSounds::slot (product, i));
        }

        // The system block takes the first system.size() default values, and then the range id and
        // a tuner-off byte overwrite their places.
        const auto systemValues = DefaultSounds::system (product);
        std::copy (systemValues.begin(), systemValues.begin() + (long) system.size(), system.begin());
        system[(size_t) rangeIndexOf (product)] = (std::uint8_t) rangeId;
        system[17] = 0;   // tuner off

        // The live sound mirrors slot 1 at ids 1..43; index 0 of current is not filled from the
        // slot, and a product with no slots keeps current as constructed.
        if (! slots.empty())
            std::copy (slots[0].begin(), slots[0].begin() + 43, current.begin() + 1);
    }

    // ---- host side ----------------------------------------------------------

    int SimulatedDevice::write (const std::uint8_t* data, std::size_t length, std::uint64_t handleSession)
    {
        {
            // activeWriters counts writes in progress across the whole call, including the delay,
            // so two threads inside write at once raise overlaps; writersLock is kept apart from
            // lock so this count never waits on device state.
            const std::lock_guard<std::mutex> guard (writersLock);
            if (++activeWriters > 1)
                ++overlaps;
        }
        // The delay is read under lock but slept outside it, so a slow write does not block reads,
        // and a second writer can enter and be counted as an overlap.
        const auto delay = [this] { const std::lock_guard<std::mutex> g (lock); return writeDelay; }();
        if (delay.count() > 0)
            std::this_thread::sleep_for (delay);

        // Stays -1 when the device is unplugged, when the handle belongs to an earlier session,
        // for an empty write, and for the write that triggers an unplug, which is neither applied
        // nor logged.
        int result = -1;
        {
            std::lock_guard<std::mutex> guard (lock);

            if (plugged && handleSession == session && length > 0)
            {
                Received record;
                record.written.assign (data, data + length);
                // Byte 0 of the write is the report id; up to 64 bytes after it form the message.
                std::copy (data + 1, data + std::min<std::size_t> (length, 65), record.message.begin());

                // The countdown counts writes that reach this point: unplugAtMessage(3) lets two
                // writes through and unplugs at the third. Either trigger also drops the queued
                // reports.
                const bool unplugNow = (unplugCountdown > 0 && --unplugCountdown == 0)
                                       || (unplugPredicate && unplugPredicate (record.message));
                if (unplugNow)
                {
                    plugged = false;
                    // The predicate fires once and is then cleared.
                    unplugPredicate = nullptr;
                    outgoing.clear();
                }
                else
                {
                    // handleFirmware gets the mode from before handle, so a message that leaves
                    // update mode, such as restart or firmware-complete, is still treated as an
                    // update-mode message.
                    const bool wasInUpdateMode = updateMode;
                    handle (record.message, record);
                    if (firmware != nullptr)
                        handleFirmware (record.message, wasInUpdateMode);   // after handle, which judges it in the state before
                    // Every applied write goes into log, even one with a reason; surprises holds
                    // only the writes that have a reason.
                    log.push_back (record);
                    if (! record.unexpected.empty())
                        surprises.push_back (record);
                    // The observer runs while lock is held, and std::mutex is not recursive, so an
                    // observer that calls a locking method of the device would deadlock.
                    if (observer)
                        observer (record);
                    result = (int) length;
                }
            }
        }
        // Notifying after lock is released lets woken readers and waitForReceived take the lock at
        // once.
        changed.notify_all();

        const std::lock_guard<std::mutex> guard (writersLock);
        --activeWriters;
        return result;
    }

    int SimulatedDevice::read (std::uint8_t* buffer, std::size_t length, int timeoutMs, std::uint64_t handleSession)
    {
        std::unique_lock<std::mutex> guard (lock);
        // A negative timeoutMs never returns 0: it waits, waking at least once an hour, until a
        // report is due or the device is unplugged or replugged.
        const auto deadline = Clock::now() + std::chrono::milliseconds (std::max (timeoutMs, 0));

        for (;;)
        {
            // Checked on every wakeup, so an unplug or replug during a wait ends it with -1.
            if (! plugged || handleSession != session)
                return -1;

            const auto now = Clock::now();
            // Only the front report is considered; when a paced report is not yet due, the read
            // waits for its readyAt instead of skipping ahead.
            if (! outgoing.empty() && outgoing.front().readyAt <= now)
            {
                auto next = std::move (outgoing.front());
                outgoing.pop_front();
                // A buffer shorter than the report gets its first length bytes and the rest of
                // that report is dropped; a read of zero bytes is not counted in reportsRead.
                const auto count = std::min (length, next.bytes.size());
                if (count > 0)
                    ++reportsRead;
                std::memcpy (buffer, next.bytes.data(), count);
                return (int) count;
            }

            // A timeout returns 0, which is distinct from the -1 returned for a device that is
            // gone.
            if (timeoutMs >= 0 && now >= deadline)
                return 0;

            // Sleeps until the deadline or the front report's readyAt, whichever comes first;
            // writes, queued reports and plug changes wake it earlier through changed.
            auto until = timeoutMs >= 0 ? deadline : now + std::chrono::hours (1);
            if (! outgoing.empty())
                until = std::min (until, outgoing.front().readyAt);
            changed.wait_until (guard, until);
        }
    }

    std::uint64_t SimulatedDevice::currentSession() const { const std::lock_guard<std::mutex> g (lock); return session; }
    bool SimulatedDevice::isPlugged() const              { const std::lock_guard<std::mutex> g (lock); return plugged; }

    // ---- plugging ---------------------------------------------------------

    void SimulatedDevice::unplug()
    {
        { const std::lock_guard<std::mutex> g (lock); plugged = false; outgoing.clear(); }
        changed.notify_all();
    }

    // Starts a new session so old handles fail, drops queued reports, lets the next handshake send
    // the system block again, and ends any upload under way.
    void SimulatedDevice::replug()
    {
        {
            const std::lock_guard<std::mutex> g (lock);
            plugged = true;
            ++session;
            outgoing.clear();
            systemBlockSent = false;
            uploading = false;
            if (firmware != nullptr)
                firmware->reset();   // the boot loader starts afresh
        }
        changed.notify_all();
    }

    // n counts from the next write: 1 unplugs at that write, and 0 turns the countdown off.
    void SimulatedDevice::unplugAtMessage (int n)  { const std::lock_guard<std::mutex> g (lock); unplugCountdown = n; }
    void SimulatedDevice::unplugWhen (std::function<bool (const Report&)> p) { const std::lock_guard<std::mutex> g (lock); unplugPredicate = std::move (p); }

    // ---- behaviour ----------------------------------------------------------

    void SimulatedDevice::setPaced (bool shouldPace) { const std::lock_guard<std::mutex> g (lock); paced = shouldPace; }

    // threeNumbers chooses a three-number version answer over a two-number one; third is stored
    // either way but is sent only in the three-number form.
    void SimulatedDevice::setVersion (int major, int minor, int third, bool threeNumbers)
    {
        const std::lock_guard<std::mutex> g (lock);
        versionNumbers[0] = major;
        versionNumbers[1] = minor;
        versionNumbers[2] = third;
        threeNumberVersion = threeNumbers;
    }

    // Also writes the range id into the system block, where the next unprompted system report
    // carries it.
    void SimulatedDevice::setRange (int range)
    {
        const std::lock_guard<std::mutex> g (lock);
        rangeId = range;
        system[(size_t) rangeIndexOf (product)] = (std::uint8_t) range;
    }

    void SimulatedDevice::setRequestCabBlockAfterUpload (bool should) { const std::lock_guard<std::mutex> g (lock); requestCabBlock = should; }
    void SimulatedDevice::setWriteDelay (std::chrono::microseconds delay) { const std::lock_guard<std::mutex> g (lock); writeDelay = delay; }
    void SimulatedDevice::setObserver (std::function<void (const Received&)> o) { const std::lock_guard<std::mutex> g (lock); observer = std::move (o); }
    void SimulatedDevice::setUploadObserver (std::function<void (const Upload&)> o) { const std::lock_guard<std::mutex> g (lock); uploadObserver = std::move (o); }

    // ---- unsolicited reports -------------------------------------------------

    void SimulatedDevice::turnKnob (int id, std::uint8_t value)
    {
        { const std::lock_guard<std::mutex> g (lock);
          // An out-of-range id stores nothing, but the one-value report is still queued with that
          // id cast to a byte.
          if (id >= 0 && id < (int) current.size()) current[(size_t) id] = value;
          queueReport ({ opPatchParams, (std::uint8_t) id, 0, 1 }, &value, 1); }
        changed.notify_all();
    }

    void SimulatedDevice::sendCurrentSound()
    {
        { const std::lock_guard<std::mutex> g (lock);
          // Sends current ids 1..43 as a single value report starting at id 1, the same layout
          // that storeValues reads.
          queueReport ({ opPatchParams, 1, 0, 43 }, current.data() + 1, 43); }
        changed.notify_all();
    }

    void SimulatedDevice::changeSetting (int id, std::uint8_t value)
    {
        { const std::lock_guard<std::mutex> g (lock);
          if (id >= 0 && id < (int) system.size()) system[(size_t) id] = value;
          queueReport ({ opSystem, (std::uint8_t) id, 0, 1 }, &value, 1); }
        changed.notify_all();
    }

    void SimulatedDevice::sendTuner (std::uint8_t note, std::uint8_t deviation)
    {
        { const std::lock_guard<std::mutex> g (lock); queueReport ({ opTuner, note, deviation }); }
        changed.notify_all();
    }

    void SimulatedDevice::enterUpdateMode()
    {
        { const std::lock_guard<std::mutex> g (lock); updateMode = true; queueReport ({ opBoot }); }
        changed.notify_all();
    }

    void SimulatedDevice::sendLiteWord()
    {
        { const std::lock_guard<std::mutex> g (lock); queueReport ({ opLite, 0, 0, 4 }, lite.data(), 4); }
        changed.notify_all();
    }

    void SimulatedDevice::sendGlobalBlock()
    {
        { const std::lock_guard<std::mutex> g (lock); queueReport ({ opGlobalReport, 0, 0, 20 }, global.data(), 20); }
        changed.notify_all();
    }

    void SimulatedDevice::sendStatus (const std::array<std::uint8_t, 12>& status)
    {
        { const std::lock_guard<std::mutex> g (lock); queueReport ({ opStatus, 0, 0, 12 }, status.data(), 12); }
        changed.notify_all();
    }

    void SimulatedDevice::sendRaw (const std::vector<std::uint8_t>& bytes)
    {
        { const std::lock_guard<std::mutex> g (lock); queue (bytes); }
        changed.notify_all();
    }

    // With pacing on, each report becomes ready at least 1 ms after the one before, so three
    // reports queued at once are ready at t, t+1 ms and t+2 ms. lastReady follows even when pacing
    // is off. Every caller holds lock.
    void SimulatedDevice::queue (std::vector<std::uint8_t> bytes)
    {
        auto readyAt = Clock::now();
        if (paced)
            readyAt = std::max (readyAt, lastReady + std::chrono::milliseconds (1));
        lastReady = readyAt;
        outgoing.push_back ({ std::move (bytes), readyAt });
    }

    // Builds a 64-byte report: head fills bytes from 0 (opcode, then bytes 1..3) and values start
    // at byte 4, so count must stay within 60 to fit.
    void SimulatedDevice::queueReport (std::initializer_list<std::uint8_t> head, const std::uint8_t* values, int count)
    {
        std::vector<std::uint8_t> bytes (64, 0);
        std::copy (head.begin(), head.end(), bytes.begin());
        if (count > 0)
            std::copy (values, values + count, bytes.begin() + 4);
        queue (std::move (bytes));
    }

    // ---- what the device does with a message ----------------------------------

    int SimulatedDevice::crcSpanOf (const Report& message)
    {
        // Gives how many payload bytes from byte 4 a message's CRC covers, or -1 for opcodes sent
        // without one. The listed opcodes cover a fixed 60 bytes whatever their length byte says,
        // and a chunk covers its own length byte capped at 60, so a chunk with length 25 is
        // checked over bytes 4..28.
        switch (message[0])
        {
            case 0x07: case 0x0E: case 0x81: case 0x82: case 0x84: case 0x85: case 0x86: case 0x87:
            case 0x8A: case 0x8B: case 0x8C: case 0x8D: case opLite:
                return 60;
            case opUploadBegin: return 12;
            case opChunk:       return std::min<int> (message[3], 60);
            case opGlobal:      return 20;
            default:            return -1;
        }
    }

    void SimulatedDevice::handle (const Report& message, Received& record)
    {
        // The format's verdict comes first and keeps priority: the CRC and upload checks below
        // fill record.unexpected only while it is still empty.
        record.unexpected = MessageExpectations::whyUnexpected (record.written, message, { product, patchCount, updateMode });

        if (const auto span = crcSpanOf (message); span >= 0)
        {
            record.crcChecked = true;
            // The CRC sits big-endian in bytes 1 and 2, so bytes 0x12 and 0x34 mean 0x1234; a
            // mismatch keeps the message on record but applies nothing.
            record.crcOk = crc16 (message.data() + 4, (size_t) span) == ((message[1] << 8) | message[2]);
            if (! record.crcOk)
            {
                if (record.unexpected.empty())
                    record.unexpected = "CRC over " + std::to_string (span) + " bytes differs; the device ignores it";
                return;
            }
        }

        switch (message[0])
        {
            case opPatch:       handlePatchCommand (message); break;
            case opPatchParams: storeValues (current, message); break;
            case opEnterUpdate: updateMode = true; break;
            case opVersion:
            case opBoot:
                if (message[3] == 4)   // the queries; 0x81 without payload is a firmware command
                    answerHandshake (message[0]);
                break;
            case opSystem:
                // Byte 2 set to 1 marks a six-value settings block, byte 1 at 0 with length 6 is
                // answered through answerSystemPoll, and anything else is a run of system values
                // that may change the tuner switch.
                if (message[2] == 1)
                    std::copy (message.begin() + 4, message.begin() + 10, settings.begin());
                else if (message[1] == 0 && message[3] == 6)
                    answerSystemPoll (message);
                else
                {
                    storeValues (system, message);
                    tunerSwitchMayHaveChanged();
                }
                break;
            case opAux:         aux = message[4]; break;
            case opRestart:     updateMode = false; break;
            case opFirmwareComplete: updateMode = false; break;   // the new firmware starts
            case opCab:         storeValues (cabinet, message); break;
            case opUploadBegin:
            {
                Upload upload;
                // The header holds little-endian pairs: the CRC of the whole data in bytes 4..5,
                // the size in 6..7 and the chunk count in 8..9, besides fixed bytes checked at 10,
                // 14 and 15.
                upload.announcedSize = message[6] | (message[7] << 8);
                upload.announcedChunks = message[8] | (message[9] << 8);
                uploadCrc = message[4] | (message[5] << 8);
                // The count must be the size in 60-byte chunks rounded up: size 130 needs 3 chunks
                // and size 120 exactly 2.
                const int expectedChunks = upload.announcedSize / 60 + (upload.announcedSize % 60 != 0 ? 1 : 0);
                if (upload.announcedChunks != expectedChunks || message[10] != 1 || message[14] != 10 || message[15] != 20)
                    upload.error = "bad upload header";
                if (record.unexpected.empty())
                    record.unexpected = upload.error;
                // Even a bad header is logged as an upload, so uploads() shows the attempt; the
                // upload only starts when the header is valid and the size is non-zero, and then
                // the first chunk request asks for index 0.
                uploadLog.push_back (upload);
                uploading = upload.error.empty() && upload.announcedSize > 0;
                nextChunk = 0;
                if (uploading)
                    queueReport ({ opChunkRequest, 0 });
                break;
            }
            case opChunk:       handleUploadChunk (message, record); break;
            case opStoreCab:
                // The current cabinet block goes into the slot of index byte 1.
                if (valuesPerSlot == 85 && validSlot (message[1] + 1))
                    std::copy (cabinet.begin(), cabinet.begin() + 84, slots[(size_t) message[1]].begin());
                break;
            case opLite:        std::copy (message.begin() + 4, message.begin() + 8, lite.begin()); break;
            case opGlobal:      std::copy (message.begin() + 4, message.begin() + 24, global.begin()); break;
            default:            break;   // firmware, test and unknown messages are only recorded
        }
    }

    void SimulatedDevice::answerHandshake (std::uint8_t opcode)
    {
        // In update mode a boot query gets a bare boot report back; a version query still gets the
        // version, but no system block.
        if (updateMode && opcode == opBoot)
        {
            queueReport ({ opBoot });
            return;
        }

        if (threeNumberVersion)
        {
            const std::uint8_t numbers[3] { (std::uint8_t) versionNumbers[0], (std::uint8_t) versionNumbers[1], (std::uint8_t) versionNumbers[2] };
            queueReport ({ opVersion, 0, 0, 3 }, numbers, 3);
        }
        else
        {
            const std::uint8_t numbers[2] { (std::uint8_t) versionNumbers[0], (std::uint8_t) versionNumbers[1] };
            queueReport ({ opVersion, 0, 0, 2 }, numbers, 2);
        }

        // Once per plug-in, unprompted: the system values with the range id.
        if (! systemBlockSent && ! updateMode)
        {
            systemBlockSent = true;
            // system.size() serves as both the length byte and the number of values copied from
            // byte 4 on.
            queueReport ({ opSystem, 0, 0, (std::uint8_t) system.size() }, system.data(), (int) system.size());
        }
    }

    void SimulatedDevice::handlePatchCommand (const Report& message)
    {
        // Byte 1 is the command and byte 2 the slot number counted from 1; an invalid slot is
        // ignored here, after MessageExpectations has already given it a reason.
        const int target = message[2];
        switch (message[1])
        {
            case 1:   // select
                if (validSlot (target))
                {
                    // Selecting a slot also loads its first 43 values into current at ids 1..43.
                    slot = target;
                    std::copy (slots[(size_t) target - 1].begin(), slots[(size_t) target - 1].begin() + 43, current.begin() + 1);
                }
                break;
            case 2:   // write name
                if (validSlot (target))
                    names[(size_t) target - 1].assign ((const char*) message.data() + 4, std::min<size_t> (message[3], 60));
                break;
            case 3:   // write data
                // Exactly 43 values are copied whatever the length byte says, on cabinets as well.
                if (validSlot (target))
                    std::copy (message.begin() + 4, message.begin() + 4 + 43, slots[(size_t) target - 1].begin());
                break;
            case 4:   // read name
                if (validSlot (target))
                {
                    const auto& name = names[(size_t) target - 1];
                    const auto length = (int) std::min<size_t> (name.size(), 60);
                    queueReport ({ opPatch, 4, (std::uint8_t) target, (std::uint8_t) length }, (const std::uint8_t*) name.data(), length);
                }
                break;
            case 5:   // read data
                if (validSlot (target))
                {
                    const auto& values = slots[(size_t) target - 1];
                    // A cabinet slot's 85 values need two reports, 60 and then 25; other slots fit
                    // their 43 values in one.
                    if (valuesPerSlot == 85)
                    {
                        queueReport ({ opPatch, 5, (std::uint8_t) target, 60 }, values.data(), 60);
                        queueReport ({ opPatch, 5, (std::uint8_t) target, 25 }, values.data() + 60, 25);
                    }
                    else
                        queueReport ({ opPatch, 5, (std::uint8_t) target, 43 }, values.data(), 43);
                }
                break;
            case 6:   // current slot
                // Answers with the selected slot number in byte 2.
                queueReport ({ opPatch, 6, (std::uint8_t) slot });
                break;
            default:
                break;
        }
    }

    void SimulatedDevice::handleUploadChunk (const Report& message, Received& record)
    {
        // The chunk's own checks come after the format's: keep the first reason.
        const auto unexpectedBecause = [&record] (const std::string& why) { if (record.unexpected.empty()) record.unexpected = why; };

        // A chunk with no upload under way, for example after a replug or after a failed chunk,
        // only gets a reason and changes nothing.
        if (! uploading || uploadLog.empty())
        {
            unexpectedBecause ("an upload chunk with no upload under way");
            return;
        }

        auto& upload = uploadLog.back();
        // Every chunk but the last carries 60 bytes; with size 130, chunks 0 and 1 must say 60 and
        // chunk 2 must say 10.
        const int expected = std::min (60, upload.announcedSize - nextChunk * 60);
        // A wrong length ends the upload at once, and the upload observer is given the failed
        // upload.
        if (message[3] != expected)
        {
            upload.error = "chunk " + std::to_string (nextChunk) + " has " + std::to_string (message[3])
                           + " bytes, expected " + std::to_string (expected);
            unexpectedBecause (upload.error);
            uploading = false;
            if (uploadObserver)
                uploadObserver (upload);
            return;
        }

        upload.data.insert (upload.data.end(), message.begin() + 4, message.begin() + 4 + expected);
        ++nextChunk;

        // Until the announced count is reached, each good chunk asks for the next index.
        if (nextChunk < upload.announcedChunks)
        {
            queueReport ({ opChunkRequest, (std::uint8_t) nextChunk });
            return;
        }

        uploading = false;
        // The CRC covers all the joined data and is compared with the header's value only after
        // the last chunk has arrived.
        if (crc16 (upload.data.data(), upload.data.size()) != uploadCrc)
        {
            upload.error = "whole-data CRC differs";
            unexpectedBecause ("the last upload chunk completes data whose CRC differs from the header's");
            if (uploadObserver)
                uploadObserver (upload);
            return;
        }

        upload.complete = true;
        if (uploadObserver)
            uploadObserver (upload);
        // Success is reported, followed by a cabinet block request when
        // setRequestCabBlockAfterUpload asked for one.
        queueReport ({ opUploadDone });
        if (requestCabBlock)
            queueReport ({ opCabBlockRequest });
    }

    // ---- state ------------------------------------------------------------

    std::vector<SimulatedDevice::Received> SimulatedDevice::received() const { const std::lock_guard<std::mutex> g (lock); return log; }
    std::size_t SimulatedDevice::receivedCount() const                       { const std::lock_guard<std::mutex> g (lock); return log.size(); }

    std::size_t SimulatedDevice::reportsTaken() const { const std::lock_guard<std::mutex> g (lock); return reportsRead; }

    std::size_t SimulatedDevice::reportsReadOrWaiting() const
    {
        const std::lock_guard<std::mutex> g (lock);
        // Empty queued entries, which sendRaw can queue, are not counted as reports.
        const auto waiting = std::count_if (outgoing.begin(), outgoing.end(), [] (const Outgoing& o) { return ! o.bytes.empty(); });
        return reportsRead + (std::size_t) waiting;
    }
    std::vector<SimulatedDevice::Upload> SimulatedDevice::uploads() const    { const std::lock_guard<std::mutex> g (lock); return uploadLog; }
    std::vector<SimulatedDevice::Received> SimulatedDevice::unexpected() const { const std::lock_guard<std::mutex> g (lock); return surprises; }

    std::vector<SimulatedDevice::Received> SimulatedDevice::takeUnexpected()
    {
        const std::lock_guard<std::mutex> g (lock);
        // Hands the list over and leaves it empty, while log and receivedCount keep every message.
        return std::exchange (surprises, {});
    }

    std::string SimulatedDevice::Received::describe() const { return MessageExpectations::describe (message, unexpected); }

    int SimulatedDevice::overlappingWrites() const                           { const std::lock_guard<std::mutex> g (writersLock); return overlaps; }

    bool SimulatedDevice::waitForReceived (std::size_t count, int timeoutMs) const
    {
        std::unique_lock<std::mutex> guard (lock);
        // Returns false if the log has not reached count within timeoutMs.
        return changed.wait_for (guard, std::chrono::milliseconds (timeoutMs), [&] { return log.size() >= count; });
    }

    // at throws std::out_of_range for ids outside the lists.
    std::uint8_t SimulatedDevice::systemValue (int id) const  { const std::lock_guard<std::mutex> g (lock); return system.at ((size_t) id); }
    std::uint8_t SimulatedDevice::patchValue (int id) const   { const std::lock_guard<std::mutex> g (lock); return current.at ((size_t) id); }
    std::uint8_t SimulatedDevice::cabinetValue (int id) const { const std::lock_guard<std::mutex> g (lock); return cabinet.at ((size_t) id); }
    // The slot accessors take slot numbers counted from 1, so slot 0 throws.
    std::string SimulatedDevice::slotName (int s) const       { const std::lock_guard<std::mutex> g (lock); return names.at ((size_t) s - 1); }
    std::vector<std::uint8_t> SimulatedDevice::slotData (int s) const { const std::lock_guard<std::mutex> g (lock); return slots.at ((size_t) s - 1); }
    void SimulatedDevice::setSlotName (int s, const std::string& n)   { const std::lock_guard<std::mutex> g (lock); names.at ((size_t) s - 1) = n; }
    int SimulatedDevice::currentSlot() const                  { const std::lock_guard<std::mutex> g (lock); return slot; }
    bool SimulatedDevice::inUpdateMode() const                { const std::lock_guard<std::mutex> g (lock); return updateMode; }
    std::array<std::uint8_t, 4> SimulatedDevice::liteWord() const     { const std::lock_guard<std::mutex> g (lock); return lite; }
    std::array<std::uint8_t, 20> SimulatedDevice::globalBlock() const { const std::lock_guard<std::mutex> g (lock); return global; }
    std::array<std::uint8_t, 6> SimulatedDevice::settingsBlock() const { const std::lock_guard<std::mutex> g (lock); return settings; }
}
