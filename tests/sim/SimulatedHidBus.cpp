/*
 * Acts as the HID backend over a set of plugged simulated devices, each kept in a slot. Every
 * successful open creates an OpenDevice record whose address serves as the handle and which
 * remembers the session current at open time. Reads and writes look the record up and pass that
 * session to the device. Records are never freed while the bus lives, so a close only marks its
 * record and any later use of it is counted instead of touching freed memory.
 */
#include "SimulatedHidBus.h"

namespace sim
{
    SimulatedHidBus::~SimulatedHidBus() = default;

    std::shared_ptr<SimulatedDevice> SimulatedHidBus::plug (int productId, int vendorId, std::string path, int rangeId)
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Only an empty path gets a default name, numbered by how many slots exist: the third
        // plug, with two slots before it, becomes "/dev/hidraw2".
        if (path.empty())
            path = "/dev/hidraw" + std::to_string (slots.size());
        auto device = std::make_shared<SimulatedDevice> (productId, rangeId);
        // Slots are held through unique_ptr so the raw Slot pointer in each OpenDevice stays valid
        // when the vector grows.
        slots.push_back (std::make_unique<Slot> (Slot { path, vendorId, productId, device }));
        return device;
    }

    void SimulatedHidBus::failOpens (const std::string& path, int count)
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Every slot with this path gets the count, not just the first.
        for (auto& slot : slots)
            if (slot->path == path)
                slot->failOpens = count;
    }

    int SimulatedHidBus::enumerations() const  { const std::lock_guard<std::mutex> g (lock); return enumerationCount; }
    int SimulatedHidBus::opens() const         { const std::lock_guard<std::mutex> g (lock); return openCount; }
    int SimulatedHidBus::failedOpens() const   { const std::lock_guard<std::mutex> g (lock); return failedOpenCount; }
    int SimulatedHidBus::useAfterClose() const { const std::lock_guard<std::mutex> g (lock); return useAfterCloseCount; }
    std::vector<SimulatedHidBus::Closed> SimulatedHidBus::closes() const { const std::lock_guard<std::mutex> g (lock); return closeLog; }

    std::vector<SimulatedHidBus::Unexpected> SimulatedHidBus::unexpected() const
    {
        const std::lock_guard<std::mutex> g (lock);
        std::vector<Unexpected> result;
        // Results come slot by slot in plug order, each device's messages in the order the device
        // gives them, all under the bus lock.
        for (auto& slot : slots)
            for (auto& message : slot->device->unexpected())
                result.push_back ({ slot->path, std::move (message) });
        return result;
    }

    std::vector<SimulatedHidBus::Unexpected> SimulatedHidBus::takeUnexpected()
    {
        const std::lock_guard<std::mutex> g (lock);
        std::vector<Unexpected> result;
        for (auto& slot : slots)
            for (auto& message : slot->device->takeUnexpected())
                result.push_back ({ slot->path, std::move (message) });
        return result;
    }

    std::vector<HidBackend::Handle> SimulatedHidBus::openedHandles() const
    {
        const std::lock_guard<std::mutex> g (lock);
        std::vector<Handle> result;
        for (auto& handle : handles)
            result.push_back (reinterpret_cast<Handle> (handle.get()));
        return result;
    }

    std::vector<HidBackend::Entry> SimulatedHidBus::enumerate (int vendorId)
    {
        const std::lock_guard<std::mutex> guard (lock);
        ++enumerationCount;
        std::vector<Entry> entries;
        for (auto& slot : slots)
            if ((vendorId == 0 || slot->vendorId == vendorId) && slot->device->isPlugged())
                entries.push_back ({ slot->path, slot->vendorId, slot->productId });
        return entries;
    }

    HidBackend::Handle SimulatedHidBus::open (const std::string& path)
    {
        const std::lock_guard<std::mutex> guard (lock);
        for (auto& slot : slots)
        {
            // An unplugged device's path is treated like an unknown one and ends in the
            // failed-open count below.
            if (slot->path != path || ! slot->device->isPlugged())
                continue;

            // A positive count is used up one open at a time (2 means two failures, then success);
            // a negative count never changes, so every open fails.
            if (slot->failOpens != 0)
            {
                if (slot->failOpens > 0)
                    --slot->failOpens;
                ++failedOpenCount;
                return nullptr;
            }

            ++openCount;
            // The session taken here goes with every read and write on this handle.
            handles.push_back (std::make_unique<OpenDevice> (OpenDevice { slot.get(), slot->device->currentSession() }));
            return reinterpret_cast<Handle> (handles.back().get());
        }
        ++failedOpenCount;
        return nullptr;
    }

    SimulatedHidBus::OpenDevice* SimulatedHidBus::find (Handle device) const
    {
        // Closed records are still found here; each caller checks the closed flag itself.
        for (auto& handle : handles)
            if (reinterpret_cast<Handle> (handle.get()) == device)
                return handle.get();
        return nullptr;
    }

    bool SimulatedHidBus::setNonBlocking (Handle device)
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Unlike reads, writes and closes, a closed handle here only returns false and is not
        // counted as a use after close.
        auto* open = find (device);
        if (open == nullptr || open->closed)
            return false;
        open->nonBlocking = true;
        return true;
    }

    std::shared_ptr<SimulatedDevice> SimulatedHidBus::deviceBehind (Handle device, std::uint64_t& session)
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto* open = find (device);
        if (open == nullptr || open->closed)
        {
            ++useAfterCloseCount;
            return nullptr;
        }
        session = open->session;
        return open->slot->device;
    }

    int SimulatedHidBus::read (Handle device, std::uint8_t* buffer, std::size_t length, int timeoutMs)
    {
        std::uint64_t session = 0;
        // The bus lock is already released when the device's read runs, so a wait of up to
        // timeoutMs does not block other bus calls.
        auto target = deviceBehind (device, session);
        return target != nullptr ? target->read (buffer, length, timeoutMs, session) : -1;
    }

    int SimulatedHidBus::write (Handle device, const std::uint8_t* report, std::size_t length)
    {
        std::uint64_t session = 0;
        auto target = deviceBehind (device, session);
        return target != nullptr ? target->write (report, length, session) : -1;
    }

    void SimulatedHidBus::close (Handle device)
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto* open = find (device);
        // Closing twice, or closing a handle the bus never returned, counts as a use after close.
        if (open == nullptr || open->closed)
        {
            ++useAfterCloseCount;
            return;
        }
        open->closed = true;
        // The closing thread is logged so tests can check which thread closed the device.
        closeLog.push_back ({ open->slot->path, std::this_thread::get_id() });
    }

    std::string SimulatedHidBus::pathOf (Handle device) const
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto* open = find (device);
        // Closed handles still give their path; only an unknown handle gives an empty string.
        return open != nullptr ? open->slot->path : std::string();
    }
}
