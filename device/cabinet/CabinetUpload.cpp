#include "device/cabinet/CabinetUpload.h"

#include "base/WriteLog.h"
#include "device/link/DeviceMessages.h"
#include "device/cabinet/TorVanCoeffs.h"
#include "device/cabinet/TorVanLiteCoeffs.h"

#include <cstring>
#include <vector>

namespace
{
    // Coefficients travel as little-endian single-precision floats.
    void appendLittleEndian (std::vector<std::uint8_t>& out, const float* words, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            std::uint32_t bits = 0;
            std::memcpy (&bits, &words[i], sizeof (bits));
            for (int b = 0; b < 4; ++b)
                out.push_back ((std::uint8_t) (bits >> (8 * b)));
        }
    }
}

//==============================================================================
UploadSession::UploadSession (MessageSender& to, BlockSource block)
    : sender (to), blockSource (std::move (block))
{
}

UploadSession::~UploadSession()
{
    stopTimer();
}

unsigned UploadSession::begin (const std::uint8_t* data, std::uint16_t size)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    if (data != nullptr)
        bytes->assign (data, data + size);

    auto next = std::make_unique<Upload>();
    next->data = bytes;
    next->chunks = uploadChunkCount ((int) bytes->size());
    next->asked.assign ((size_t) juce::jmax (0, next->chunks), false);
    unsigned number = 0;
    {
        std::lock_guard<std::mutex> l (lock);
        number = ++begun;
        next->number = number;
        upload = std::move (next);
    }

    // Built from its own reference: another sender may replace the upload
    // under way before the header has gone out.
    sendUploadHeader (sender, bytes->data(), (std::uint16_t) bytes->size());
    return number;
}

void UploadSession::sendChunk (int chunk)
{
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    bool known = false;
    {
        std::lock_guard<std::mutex> l (lock);
        known = upload != nullptr && chunk >= 0 && chunk < upload->chunks;
        if (known)
        {
            if (! upload->asked[(size_t) chunk])
            {
                upload->asked[(size_t) chunk] = true;
                ++upload->askedCount;
            }
            bytes = upload->data;
        }
    }

    if (! known)
    {
        writeLog ("HID", "DROPPED chunk request " + juce::String (chunk) + ": no such chunk in the upload under way");
        return;
    }

    sendUploadChunk (sender, bytes->data(), (std::uint16_t) bytes->size(), chunk);
}

unsigned UploadSession::completedBy() const
{
    std::lock_guard<std::mutex> l (lock);
    if (upload == nullptr || upload->askedCount < upload->chunks)
        return 0;
    return upload->number;
}

void UploadSession::forget (unsigned number)
{
    std::lock_guard<std::mutex> l (lock);
    if (upload != nullptr && upload->number == number)
        upload.reset();
}

void UploadSession::forgetAny()
{
    std::lock_guard<std::mutex> l (lock);
    upload.reset();
}

bool UploadSession::isUploading() const
{
    std::lock_guard<std::mutex> l (lock);
    return upload != nullptr;
}

int UploadSession::getChunkCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return upload != nullptr ? upload->chunks : 0;
}

void UploadSession::sendBlockAfterPause()
{
    // Started from the HID thread; the block goes out on the message thread.
    startTimer (cabBlockDelayMs);
}

void UploadSession::timerCallback()
{
    stopTimer();

    if (blockSource)
    {
        const auto block = blockSource();
        sendCabBlock (sender, block.data());
    }
}

//==============================================================================
CabinetUpload::CabinetUpload (AmpConnection& c, std::function<juce::Component*()> content,
                              MessageSender& sender, UploadSession::BlockSource block)
    : connection (c), editorContent (std::move (content)), uploads (sender, std::move (block))
{
}

CabinetUpload::~CabinetUpload()
{
    // The engines' timers reach back into the connection: they go first.
    std::lock_guard<std::mutex> l (engineLock);
    cabEngine.reset();
    liteCabEngine.reset();
}

int CabinetUpload::capacity (const ProductTraits& traits) noexcept
{
    return traits.hasLiteCabinet ? maxLiteCoefficients : maxCabCoefficients;
}

bool CabinetUpload::upload (const ProductTraits& traits, const float* words, int count,
                            const std::array<unsigned char, 4>& liteWord)
{
    if (count < 0 || count > capacity (traits) || (count > 0 && words == nullptr))
        return false;

    std::vector<std::uint8_t> block;

    if (traits.hasLiteCabinet)
    {
        // The lite word travels in front of the coefficients, as one block.
        std::lock_guard<std::mutex> l (lock);
        std::copy (words, words + count, liteCoefficients.begin());
        block.assign (liteWord.begin(), liteWord.end());
        appendLittleEndian (block, liteCoefficients.data(), count);
    }
    else if (traits.hasCabinetEditor)
    {
        std::lock_guard<std::mutex> l (lock);
        std::copy (words, words + count, cabCoefficients.begin());
        appendLittleEndian (block, cabCoefficients.data(), count);
    }
    else
    {
        return true;
    }

    // The session keeps its own copy and sends the chunks as the device asks.
    uploads.begin (block.data(), (std::uint16_t) block.size());
    return true;
}

void CabinetUpload::clearLite()
{
    std::lock_guard<std::mutex> l (lock);
    liteCoefficients.fill (0.0f);
}

TorVanCoeffs& CabinetUpload::engine()
{
    std::lock_guard<std::mutex> l (engineLock);
    if (cabEngine == nullptr)
        cabEngine = std::make_unique<TorVanCoeffs> (connection, editorContent);
    return *cabEngine;
}

TorVanLiteCoeffs& CabinetUpload::liteEngine()
{
    std::lock_guard<std::mutex> l (engineLock);
    if (liteCabEngine == nullptr)
        liteCabEngine = std::make_unique<TorVanLiteCoeffs> (connection);
    return *liteCabEngine;
}
