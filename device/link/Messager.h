#pragma once

#include "device/link/LinkListener.h"
#include "device/link/MessageSender.h"
#include "device/link/Protocol.h"
#include "device/link/ReportParser.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The decoder: every report the device sends enters the program here, and
// the exchange the device paces (the chunked upload of filter data, and the
// cabinet block it asks for afterwards) is kept here.
//
// A report goes one way. decode asks its receiver (the connection) what it
// can take at this moment, checks the report against that with the pure
// ReportParser, and hands the checked, typed result to the receiver's one
// entry, apply. It writes nothing of the receiver's itself: the receiver is
// the only writer of its state. The one report it answers itself is the
// device's request for a chunk of the upload under way, which is its own.
//
// The upload: beginUpload copies the data (a later change of the caller's
// buffer cannot reach the device), numbers it and announces it with the
// header; the device asks for its chunks (in any order, as often as it
// likes) and reports it complete. Uploads are numbered from 1 in the order
// they begin; a new one replaces the one under way. A completion report
// belongs to the upload under way only once the device has asked for every
// chunk of it: one that comes earlier was the device's answer to an upload
// it had before. After the upload the device may ask for the cabinet block,
// which goes out once after a short pause when the receiver wants it sent.
//
// Threads: decode and the chunk answers on the HID thread, beginUpload on any
// sender's thread, the block's pause on the message thread. The upload is
// kept under a lock.
class Messager : public ReportDecoder,
                 private juce::Timer
{
public:
    static constexpr int cabBlockDelayMs = 200;
    using CabinetBlock = std::array<std::uint8_t, DeviceProtocol::cabBlockSize>;

    // What a report changes, and what the decoder needs to know to check it.
    // The connection is the one receiver; it keeps these private.
    class Receiver
    {
    public:
        virtual ~Receiver() = default;

        // What the receiver can take from a report now. Nothing when it takes
        // no reports at all (no model identified and no family known for the
        // product): the report is then dropped and changes nothing.
        virtual std::optional<ReportParser::Limits> reportLimits() const = 0;

        // The one entry of a checked report: its typed result, and the 64
        // bytes it was read from (the result's payload position points into
        // them). Never handed a rejected report or a chunk request.
        virtual void apply (const ReportParser::Result& report, const std::uint8_t* bytes) = 0;

        // The cabinet values 0 to 83 as they are now, for the block the
        // device asks for. Message thread.
        virtual CabinetBlock cabinetBlock() const = 0;
    };

    Messager (Receiver& receiver, MessageSender& sender);
    ~Messager() override;

    // One report from the transport (ReportDecoder). HID thread.
    void decode (const DeviceMessage& report, int length) override;

    // Begins an upload of `size` bytes and returns its number. The number is
    // given before the header goes out, so a fast device cannot complete an
    // upload nobody knows yet.
    unsigned beginUpload (const std::uint8_t* data, std::uint16_t size);

    // The device asks for chunk n of the upload under way; nothing goes out
    // when there is none or n is past its last chunk.
    void sendChunk (int chunk);

    // The device reports an upload complete: the number of the upload under
    // way when the device has asked for each of its chunks, else 0 (nothing
    // under way, or the report belongs to an earlier upload).
    unsigned completedBy() const;

    // Drops the upload with that number if it is still the one under way.
    void forget (unsigned number);
    void forgetAny();

    // The device asks for the cabinet block: it goes out after the pause.
    void sendBlockAfterPause();

    // An upload has begun and the device has not yet reported it complete.
    bool isUploading() const;
    int getChunkCount() const;

    // The number of the last upload begun; 0 before the first.
    unsigned lastBegun() const noexcept { return begun.load(); }

private:
    // The pause after the device's request has run: the block goes out once.
    void timerCallback() override;

    // Under `lock`.
    void clearUpload();

    Receiver& receiver;
    MessageSender& sender;

    // The upload under way, under `lock`. uploadData is the decoder's own
    // copy and never changes once made; null when no upload is under way.
    mutable std::mutex lock;
    std::shared_ptr<const std::vector<std::uint8_t>> uploadData;
    std::uint16_t uploadSize = 0;
    unsigned uploadNumber = 0;
    int uploadChunks = 0;
    std::vector<bool> chunksAsked;
    int chunksAskedCount = 0;
    std::atomic<unsigned> begun { 0 };

    JUCE_DECLARE_NON_COPYABLE (Messager)
};
