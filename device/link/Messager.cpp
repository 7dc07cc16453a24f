#include "device/link/Messager.h"

#include "base/WriteLog.h"
#include "device/link/DeviceMessages.h"

namespace
{
    // The decoder logs under the transport's category: one report, one place in the log.
    const juce::String decoderLogCategory { "HID" };
}

Messager::Messager (Receiver& r, MessageSender& s)
    : receiver (r), sender (s)
{
}

Messager::~Messager()
{
    stopTimer();
}

//==============================================================================
void Messager::decode (const DeviceMessage& report, int length)
{
    // The receiver's answer carries its routing rule: the identified model's
    // sizes, else the product family's, else no reports at all.
    auto limits = receiver.reportLimits();
    if (! limits.has_value())
        return;

    limits->uploadChunks = getChunkCount();

    const auto read = (std::size_t) juce::jlimit (0, (int) report.size(), length);
    const auto result = ReportParser::parse (report.data(), read, *limits);

    if (result.kind == ReportParser::Kind::rejected)
    {
        writeLog (decoderLogCategory, "DROPPED message (" + juce::String (result.problem) + "): opcode "
                                   + juce::String::toHexString (result.opcode).paddedLeft ('0', 2));
        return;
    }

    // The device paces the upload: each chunk it asks for goes out at once, on this thread.
    if (result.kind == ReportParser::Kind::chunkRequest)
    {
        sendChunk (result.chunk);
        return;
    }

    receiver.apply (result, report.data());
}

//==============================================================================
unsigned Messager::beginUpload (const std::uint8_t* data, std::uint16_t size)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    if (data != nullptr)
        bytes->assign (data, data + size);

    const auto chunks = uploadChunkCount ((int) bytes->size());
    unsigned number = 0;
    {
        std::lock_guard<std::mutex> l (lock);
        number = ++begun;
        uploadNumber = number;
        uploadData = bytes;
        uploadSize = (std::uint16_t) bytes->size();
        uploadChunks = chunks;
        chunksAsked.assign ((size_t) juce::jmax (0, chunks), false);
        chunksAskedCount = 0;
    }

    // Built from its own reference: another sender may replace the upload
    // under way before the header has gone out.
    sendUploadHeader (sender, bytes->data(), (std::uint16_t) bytes->size());
    return number;
}

void Messager::sendChunk (int chunk)
{
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    {
        std::lock_guard<std::mutex> l (lock);
        if (uploadData != nullptr && chunk >= 0 && chunk < uploadChunks)
        {
            if (! chunksAsked[(size_t) chunk])
            {
                chunksAsked[(size_t) chunk] = true;
                ++chunksAskedCount;
            }
            bytes = uploadData;
        }
    }

    if (bytes == nullptr)
    {
        writeLog (decoderLogCategory, "DROPPED chunk request " + juce::String (chunk) + ": no such chunk in the upload under way");
        return;
    }

    sendUploadChunk (sender, bytes->data(), (std::uint16_t) bytes->size(), chunk);
}

unsigned Messager::completedBy() const
{
    std::lock_guard<std::mutex> l (lock);
    if (uploadData == nullptr || chunksAskedCount < uploadChunks)
        return 0;
    return uploadNumber;
}

void Messager::forget (unsigned number)
{
    std::lock_guard<std::mutex> l (lock);
    if (uploadData != nullptr && uploadNumber == number)
        clearUpload();
}

void Messager::forgetAny()
{
    std::lock_guard<std::mutex> l (lock);
    clearUpload();
}

void Messager::clearUpload()
{
    uploadData.reset();
    uploadSize = 0;
    uploadChunks = 0;
    chunksAsked.clear();
    chunksAskedCount = 0;
}

bool Messager::isUploading() const
{
    std::lock_guard<std::mutex> l (lock);
    return uploadData != nullptr;
}

int Messager::getChunkCount() const
{
    std::lock_guard<std::mutex> l (lock);
    return uploadData != nullptr ? uploadChunks : 0;
}

//==============================================================================
void Messager::sendBlockAfterPause()
{
    // Started from the HID thread; the block goes out on the message thread.
    startTimer (cabBlockDelayMs);
}

void Messager::timerCallback()
{
    stopTimer();
    const auto block = receiver.cabinetBlock();
    sendCabBlock (sender, block.data());
}
