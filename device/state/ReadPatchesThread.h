#pragma once

#include "base/WendlebryThreadWithProgress.h"
#include "device/state/AmpConnection.h"

// Requests each slot's name and values from the device so the connection's
// patch list comes to match it. It only sends: the answers
// are decoded on the HID thread. After the last request it waits for the
// last answers and then tells the patch list's listeners.
//
// It stops early, without that change message, when asked to stop or when
// the connection no longer has the model it started for (the device was
// unplugged or another one identified).
class ReadPatchesThread : public WendlebryThreadWithProgress
{
public:
    static constexpr int requestGapMs = 10;
    static constexpr int lastAnswersMs = 1000;

    // Message thread. Reads the slots of the connection's model as it is now.
    explicit ReadPatchesThread (AmpConnection& connection);
    ~ReadPatchesThread() override;

    void run() override;

    int getPatchCount() const noexcept  { return patchCount; }

    // The model whose slots it reads.
    const DeviceModelRecord* getModel() const noexcept { return model; }

    // True once run() got to the end and sent the change message.
    bool hasFinished() const noexcept   { return finished.load(); }

    // True while the device whose slots it read (or reads) is still the one
    // connected: a device of the same model plugged in since is not.
    bool readsTheDeviceConnected() const noexcept { return link.held(); }

private:
    bool stillConnected() const;

    AmpConnection& connection;
    const DeviceModelRecord* const model;
    const AmpConnection::LinkWatch link;
    const int patchCount;
    std::atomic<bool> finished { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReadPatchesThread)
};
