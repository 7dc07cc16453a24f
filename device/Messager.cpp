/*
 * Turns each device report into changes on the attached connection: decode checks the report
 * against limits built from the connection's current lists, model and upload, logs and drops a
 * rejected one, and apply hands each parsed kind to the matching connection call. The same object
 * runs the cabinet upload. beginUpload stores one upload as a shared copy that never changes and
 * sends its header. Chunk requests from the device are answered from that copy. A block request
 * starts a one-shot timer whose callback sends the cabinet block on the message thread.
 */
#include "device/Messager.h"

#include "app/base/UiStrings.h"
#include "app/base/WriteLog.h"
#include "device/AmpConnection.h"
#include "device/DeviceMessages.h"
#include "device/ProductRules.h"

namespace
{
    using Kind = ReportParser::Kind;

    const juce::String hidCategory { "HID" };
}

Messager::Messager() = default;

Messager::~Messager()
{
    // Stops the timer so a cabinet-block send that is still pending cannot fire after destruction.
    stopTimer();
}

void Messager::attach (AmpConnection* newConnection)
{
    connection = newConnection;
}

//==============================================================================
void Messager::decode (const DeviceMessage& report)
{
    decode (report.data(), report.size());
}

void Messager::decode (const std::uint8_t* report, std::size_t length)
{
    // Read once, so the whole report goes to one connection even if attach runs meanwhile; with no
    // connection the report is ignored without a log line.
    auto* target = connection.load();
    if (target == nullptr)
        return;

    // The limits are rebuilt for every report, so a list resized since the last report is checked
    // at its new size.
    const auto result = ReportParser::parse (report, length, limitsFor (*target));

    if (result.kind == Kind::rejected)
    {
        // The opcode is logged as two hex digits, e.g. opcode 5 as "05".
        writeLog (hidCategory, "DROPPED message (" + juce::String (result.problem) + "): opcode "
                                   + juce::String::toHexString (result.opcode).paddedLeft ('0', 2));
        return;
    }

    apply (*target, result, report);
}

ReportParser::Limits Messager::limitsFor (const AmpConnection& target) const
{
    ReportParser::Limits limits;
    limits.cabSimFamily = target.isCabSimFamily();
    limits.patchListEntries = target.getPatchParams().getCount();
    limits.systemListEntries = target.getSystemParams().getCount();
    limits.cabinetListEntries = target.getCabinetParams().getCount();

    // Slot replies are taken only for the identified model, whose size the
    // patch list was set up with.
    if (auto* model = target.getModelRecord())
    {
        // The smaller of the model's count and the list's slots wins: a model with 100 patches and
        // a list set up with 60 slots takes slot replies only for 60 slots.
        limits.patchCount = juce::jmin (model->patchCount, target.getPatchList().getSlotCount());
        limits.patchEntries = ProductRules::patchBlockSize (model->productId) + 1;
    }

    // Without an upload under way, uploadChunks keeps whatever Limits starts with.
    if (auto current = currentUpload())
        limits.uploadChunks = current->chunks;

    return limits;
}

void Messager::apply (AmpConnection& target, const ReportParser::Result& r, const std::uint8_t* report)
{
    // r.payload is the offset of the payload within the report, as found by the parser.
    const auto* payload = report + r.payload;

    switch (r.kind)
    {
        case Kind::patchName:
        {
            const auto name = juce::String::createStringFromData (payload, r.count);
            target.setPatchName (r.slot, name);
            writeLog (UiStrings::patch.toUpperCase() + UiStrings::name.toUpperCase(),
                      UiStrings::slot + ": " + juce::String (r.slot) + " - " + UiStrings::name + ": " + name);
            break;
        }

        case Kind::patchData:
            // Cabinet-simulation products send a slot's data in pieces placed at r.start; the
            // others send it in one report.
            if (target.isCabSimFamily())
                target.setPatchDataChunk (r.slot, payload, r.start, r.count);
            else
                target.setPatchData (r.slot, payload, r.count);
            break;

        case Kind::currentSlot:
            // After program start, some products also select the slot they report.
            if (target.getTraits().selectsReportedSlotAtStart && firstSlotReport.exchange (false))
                target.selectPatch (r.slot);
            target.setCurrentSlot (r.slot);
            writeLog (UiStrings::currentPatch.toUpperCase(), UiStrings::slot + ": " + juce::String (r.slot));
            break;

        case Kind::patchValues:
            // Patch values that arrive during a firmware upgrade are dropped.
            if (! target.isUpgradeRunning())
                target.handlePatchValues (r.start, r.count, payload);
            break;

        case Kind::version:
            target.setFirmwareVersion (r.numbers[0], r.numbers[1], r.numbers[2]);
            // The version reply is the one that completes the handshake.
            target.setHandshakeDone (true);
            if (target.versionReplyMeansUpdateMode())
                target.startFirmwareUpgrade();
            break;

        case Kind::systemValues:
            target.handleSystemValues (r.start, r.count, payload);
            break;

        case Kind::tuner:
            target.setTunerReport (r.numbers[0], r.numbers[1]);
            break;

        case Kind::updateMode:
            target.pause (target.getUpdateModePauseMs());
            target.startFirmwareUpgrade();
            break;

        case Kind::cabValues:
            target.handleCabValues (r.start, r.count, payload);
            break;

        case Kind::chunkRequest:
            // sendChunk itself drops an index outside the upload under way.
            sendChunk (r.chunk);
            break;

        case Kind::blockRequest:
            // startTimer restarts a running timer, so repeated requests within cabBlockDelayMs
            // lead to one block, sent that long after the last request.
            if (target.takeCabBlockRequest())
                startTimer (cabBlockDelayMs);
            break;

        case Kind::uploadFinished:
            // The load is told first: while it is pending an upload is under way.
            target.cabinetUploadFinished();
            forgetUpload();
            break;

        case Kind::liteWord:
            target.setLiteWordReport (payload);
            break;

        case Kind::globalBlock:
            target.setGlobalBlock (payload);
            break;

        case Kind::statusBlock:
            target.setStatusBlock (payload);
            break;

        case Kind::ignored:
        case Kind::rejected:
            break;
    }
}

//==============================================================================
void Messager::beginUpload (const std::uint8_t* data, std::uint16_t size)
{
    // A null data pointer gives an empty copy, whose chunk count is whatever uploadChunkCount
    // gives for 0.
    auto copy = std::make_shared<Upload>();
    if (data != nullptr)
        copy->data.assign (data, data + size);
    copy->chunks = uploadChunkCount ((int) copy->data.size());

    {
        std::lock_guard<std::mutex> l (uploadLock);
        // Only the pointer is swapped. A reader that already holds the old upload keeps it alive
        // until it lets go.
        upload = copy;
    }

    // The header goes out after the lock is released. With no connection or no sender, the upload
    // is stored but nothing is sent.
    if (auto* target = connection.load())
        if (auto* sender = target->getMessageSender())
            sendUploadHeader (*sender, copy->data.data(), (std::uint16_t) copy->data.size());
}

void Messager::sendChunk (int chunk)
{
    const auto current = currentUpload();
    // Checked against the snapshot: with 3 chunks, requests 0 to 2 are sent, and 3 or -1 is logged
    // and dropped.
    if (current == nullptr || chunk < 0 || chunk >= current->chunks)
    {
        writeLog (hidCategory, "DROPPED chunk request " + juce::String (chunk) + ": no such chunk in the upload under way");
        return;
    }

    if (auto* target = connection.load())
        if (auto* sender = target->getMessageSender())
            sendUploadChunk (*sender, current->data.data(), (std::uint16_t) current->data.size(), chunk);
}

void Messager::forgetUpload()
{
    std::lock_guard<std::mutex> l (uploadLock);
    upload.reset();
}

bool Messager::isUploading() const
{
    return currentUpload() != nullptr;
}

int Messager::getUploadChunkCount() const
{
    const auto current = currentUpload();
    return current != nullptr ? current->chunks : 0;
}

std::shared_ptr<const Messager::Upload> Messager::currentUpload() const
{
    std::lock_guard<std::mutex> l (uploadLock);
    return upload;
}

void Messager::timerCallback()
{
    // The timer is one-shot: one block per accepted request.
    stopTimer();

    if (auto* target = connection.load())
    {
        const auto values = target->getCabinetParams().getValues (0);
        std::array<std::uint8_t, DeviceMessageConstants::cabBlockSize> block {};
        // The block starts out zero-filled. Fewer values than cabBlockSize leave the tail at zero,
        // and extra values are cut off.
        std::copy_n (values.begin(), juce::jmin ((int) values.size(), (int) block.size()), block.begin());

        if (auto* sender = target->getMessageSender())
            sendCabBlock (*sender, block.data());
    }
}
