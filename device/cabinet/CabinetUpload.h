#pragma once

#include "device/link/MessageSender.h"
#include "device/state/ProductTraits.h"
#include "device/link/Protocol.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace juce { class Component; }
class AmpConnection;
class TorVanCoeffs;
class TorVanLiteCoeffs;

// The exchange the device paces for one upload of filter data: the header
// announces it, the device asks for its chunks (in any order, as often as it
// likes) and reports it complete; after that it may ask for the cabinet
// block, which goes out once after a short pause when a cabinet patch load
// asked for it.
//
// Uploads are numbered from 1 in the order they begin; a new one replaces the
// one under way. A completion report belongs to the upload under way only
// once the device has asked for every chunk of it: one that comes earlier was
// the device's answer to an upload it had before.
//
// begin runs on any sender's thread, the device's requests on the HID thread,
// the block's pause on the message thread.
class UploadSession : private juce::Timer
{
public:
    static constexpr int cabBlockDelayMs = 200;
    using BlockSource = std::function<std::array<std::uint8_t, DeviceProtocol::cabBlockSize>()>;

    // Sends through `sender`; the cabinet block is what `block` gives when
    // the pause has run.
    UploadSession (MessageSender& sender, BlockSource block);
    ~UploadSession() override;

    // Copies the data (a later change of the caller's buffer cannot reach the
    // device), numbers the upload and announces it with the header. The
    // number is given before the header goes out, so a fast device cannot
    // complete an upload nobody knows yet.
    unsigned begin (const std::uint8_t* data, std::uint16_t size);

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

    bool isUploading() const;
    int getChunkCount() const;

    // The number of the last upload begun; 0 before the first.
    unsigned lastBegun() const noexcept { return begun.load(); }

private:
    struct Upload
    {
        unsigned number = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> data;   // never changes
        int chunks = 0;
        std::vector<bool> asked;
        int askedCount = 0;
    };

    void timerCallback() override;

    MessageSender& sender;
    BlockSource blockSource;

    mutable std::mutex lock;          // the upload under way
    std::unique_ptr<Upload> upload;
    std::atomic<unsigned> begun { 0 };

    JUCE_DECLARE_NON_COPYABLE (UploadSession)
};

// The filter data a connection uploads to its device: the last coefficients
// sent to the lite cabinet and to a cabinet simulator, the block they travel
// in, the session that hands the block to the device as it asks for it, and
// the two coefficient engines that compute them (one of each, made on first
// use). One per connection, owned by it.
//
// upload and clearLite run on any sending thread (the coefficients are kept
// under a lock); the engines are made on first use from any thread and work
// on the message thread.
class CabinetUpload
{
public:
    static constexpr int maxLiteCoefficients = 49;
    static constexpr int maxCabCoefficients = 499;

    // editorContent gives what the cabinet simulators' engine disables while
    // it uploads (or null); the session sends through `sender` and takes the
    // cabinet block from `block`.
    CabinetUpload (AmpConnection& connection, std::function<juce::Component*()> editorContent,
                   MessageSender& sender, UploadSession::BlockSource block);
    ~CabinetUpload();

    // The most words one upload of that product takes.
    static int capacity (const ProductTraits& traits) noexcept;

    // Keeps the words and begins the session's upload of the block. The lite
    // cabinet's block starts with the lite word. Nothing happens for a
    // product without either cabinet, nor for more words than capacity
    // allows (false only then).
    bool upload (const ProductTraits& traits, const float* words, int count,
                 const std::array<unsigned char, 4>& liteWord);

    // The lite coefficients back to zero (a normal disconnect).
    void clearLite();

    UploadSession& session() noexcept { return uploads; }
    const UploadSession& session() const noexcept { return uploads; }

    TorVanCoeffs& engine();
    TorVanLiteCoeffs& liteEngine();

private:
    AmpConnection& connection;
    std::function<juce::Component*()> editorContent;

    std::mutex lock;   // the coefficients
    std::array<float, maxLiteCoefficients> liteCoefficients {};
    std::array<float, maxCabCoefficients> cabCoefficients {};

    UploadSession uploads;

    std::mutex engineLock;
    std::unique_ptr<TorVanCoeffs> cabEngine;
    std::unique_ptr<TorVanLiteCoeffs> liteCabEngine;
};
