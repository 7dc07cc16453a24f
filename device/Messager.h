#pragma once

#include "device/DeviceMessage.h"
#include "device/ReportParser.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class AmpConnection;

// The one decoder of device reports. Every family and model record of the
// device table points at it; the connection routes each report it is handed
// to the record's decoder, which turns it into changes of the connection's
// state. It also serves the exchanges the device paces: the chunked upload of
// cabinet filter data, and the cabinet block the device asks for after one.
//
// Reports are checked field by field before anything is written (see
// ReportParser); one that fails is dropped and logged under "HID".
//
// decode runs on the HID thread; beginUpload on any sender's thread; the
// timer on the message thread.
class Messager : private juce::Timer
{
public:
    static constexpr int cabBlockDelayMs = 200;

    Messager();
    ~Messager() override;

    // The connection the decoder writes into and sends through; null detaches.
    // Set while no report can arrive (start-up, shutdown).
    void attach (AmpConnection* connection);

    // Interprets one report of the given number of bytes (at most 64 are read).
    void decode (const DeviceMessage& report);
    void decode (const std::uint8_t* report, std::size_t length);

    // Copies the data (a later change of the caller's buffer cannot reach the
    // device) and announces it with the upload header. Replaces an upload in
    // progress.
    void beginUpload (const std::uint8_t* data, std::uint16_t size);

    // Sends chunk n of the upload under way; nothing when there is none or
    // when n is past its last chunk.
    void sendChunk (int chunk);

    // Drops the upload under way (the device reported it complete, or it went away).
    void forgetUpload();

    bool isUploading() const;
    int getUploadChunkCount() const;

    // True until the first current-slot report of a product that selects
    // the reported slot at start (ProductTraits) in this run.
    bool isFirstSlotReportPending() const noexcept { return firstSlotReport.load(); }

private:
    struct Upload
    {
        std::vector<std::uint8_t> data;
        int chunks = 0;
    };

    void timerCallback() override;
    std::shared_ptr<const Upload> currentUpload() const;
    ReportParser::Limits limitsFor (const AmpConnection& connection) const;
    void apply (AmpConnection& connection, const ReportParser::Result& r, const std::uint8_t* report);

    std::atomic<AmpConnection*> connection { nullptr };

    mutable std::mutex uploadLock;        // guards the pointer; an upload itself never changes
    std::shared_ptr<const Upload> upload;

    std::atomic<bool> firstSlotReport { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Messager)
};
