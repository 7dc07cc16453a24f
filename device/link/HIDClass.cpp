#include "device/link/HIDClass.h"

#include "base/WriteLog.h"

namespace
{
    const juce::String hidCategory { "HID" };

    juce::String hexText (const std::uint8_t* bytes, int count)
    {
        return juce::String::toHexString (bytes, count, 1);
    }
}

HIDClass::HIDClass (HidBackend& backendToUse, const DeviceTable& table, LinkListener* listenerToUse, ReportDecoder* decoderToUse)
    : juce::Thread ("Wendlebry-HIDThread"),
      backend (backendToUse),
      deviceTable (table),
      listener (listenerToUse),
      decoder (decoderToUse)
{
}

HIDClass::~HIDClass()
{
    stop();
}

void HIDClass::stop()
{
    // From here on no write starts: a run of writes (the handshake on this
    // thread, an operation on a worker) ends between two messages. The one
    // write already in the kernel is let finish; it ends within the kernel's
    // own time-out, and every other wait of the thread ends at once on the
    // signal. So the thread is waited for, never killed: a thread cancelled
    // with C++ frames on its stack takes the whole program down.
    stopping = true;
    signalThreadShouldExit();
    notify();
    if (! waitForThreadToExit (slowStopMs))
    {
        writeLog (hidCategory, "Waiting for the HID thread to end its write");
        waitForThreadToExit (-1);
    }

    disconnect();

    const std::lock_guard<std::mutex> lock (writeLock);
    if (device != nullptr)
    {
        backend.close (device);
        device = nullptr;
    }
}

void HIDClass::run()
{
    while (! threadShouldExit())
    {
        if (connected.load())
        {
            if (! writing.load())
                readMessage();
            else
                wait (writeWaitMs);
        }
        else
        {
            closeDroppedHandle();
            searchForDevice();
            wait (searchIntervalMs);
        }
    }

    connected = false;
    closeDroppedHandle();
}

void HIDClass::closeDroppedHandle()
{
    const std::lock_guard<std::mutex> lock (writeLock);
    if (device != nullptr)
    {
        backend.close (device);
        device = nullptr;
    }
}

void HIDClass::searchForDevice()
{
    const auto entries = backend.enumerate (tarnowickVendorId);

    for (const auto& entry : entries)
    {
        if (threadShouldExit())
            return;

        if (entry.vendorId != tarnowickVendorId || ! deviceTable.hasFamily (entry.productId))
            continue;

        auto* opened = backend.open (entry.path);
        if (opened == nullptr)
        {
            // Logged once per path while it keeps failing (e.g. held by another
            // program, or no permission on the node); the next entry is tried.
            if (failedPaths.insert (entry.path).second)
                writeLog (hidCategory, "Cannot open device " + juce::String (entry.path)
                                           + " (product id " + juce::String (entry.productId) + ")");
            continue;
        }

        failedPaths.clear();
        backend.setNonBlocking (opened);

        {
            const std::lock_guard<std::mutex> lock (writeLock);
            device = opened;
            devicePath = entry.path;
            writing = false;
            listenerToldOpen = true;   // before `connected`: a sender's failure from now on is this device's loss
            connected = true;
        }

        writeLog (hidCategory, "Device opened: " + juce::String (entry.path)
                                   + " (product id " + juce::String (entry.productId) + ")");
        if (listener != nullptr)
            listener->deviceOpened (entry.productId);
        return;
    }
}

bool HIDClass::checkDeviceStillPresent()
{
    std::string path;
    {
        const std::lock_guard<std::mutex> lock (writeLock);
        if (! connected.load() || device == nullptr)
            return false;
        path = devicePath;
    }

    for (const auto& entry : backend.enumerate (tarnowickVendorId))
        if (entry.path == path)
            return true;

    writeLog (hidCategory, "Device " + juce::String (path) + " is no longer listed, disconnecting...");
    disconnect();
    return false;
}

void HIDClass::readMessage()
{
    if (! connected.load())
        return;

    // A fresh, cleared buffer for every read: a short report never carries the
    // bytes of an earlier one.
    DeviceMessage buffer {};
    const auto result = backend.read (device, buffer.data(), buffer.size(), readTimeoutMs);

    if (result > 0)
    {
        const auto count = juce::jmin (result, DeviceMessageLayout::size);
        writeLog (hidCategory, "PARSING message <-- " + hexText (buffer.data(), count));
        if (decoder != nullptr)
            decoder->decode (buffer, count);
    }
    else if (result < 0)
    {
        writeLog (hidCategory, "ERROR READING DEVICE, disconnecting...");
        disconnect();
    }
}

bool HIDClass::sendMessage (int length, const DeviceMessage& message)
{
    length = juce::jlimit (0, DeviceMessageLayout::size, length);

    // Linux hidraw sends exactly the bytes it is given, so the report is always
    // padded to its full size here.
    std::array<std::uint8_t, DeviceMessageLayout::reportSize> report {};
    std::copy (message.begin(), message.begin() + length, report.begin() + 1);

    bool failed = false, sent = false;
    {
        const std::lock_guard<std::mutex> lock (writeLock);

        if (! connected.load() || device == nullptr || stopping.load())
            return false;

        writing = true;
        const auto result = backend.write (device, report.data(), report.size());
        writing = false;

        sent = result > 0;
        if (sent)
            writeLog (hidCategory, "SENDING message --> " + hexText (message.data(), length));
        else if (result < 0)
        {
            writeLog (hidCategory, "ERROR WRITING TO DEVICE, disconnecting...");
            failed = true;
        }
    }

    if (failed)
        disconnect();

    return sent;
}

void HIDClass::disconnect()
{
    connected = false;
    writing = false;
    notify();

    // Told once per open device, whichever thread notices the loss first.
    if (listenerToldOpen.exchange (false) && listener != nullptr)
        listener->deviceDisconnected();
}
