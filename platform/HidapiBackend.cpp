/*
 * Passes each HidBackend call straight to the matching hidapi function. The opaque Handle is the
 * hid_device pointer, cast one way in open and back in toHid.
 */
#include "platform/HidapiBackend.h"

#include <hidapi/hidapi.h>

namespace
{
    // Handle is never used as a Device; it only carries the hid_device pointer, so open and toHid
    // must stay each other's inverse.
    hid_device* toHid (HidBackend::Handle device) { return reinterpret_cast<hid_device*> (device); }
}

HidapiBackend::~HidapiBackend()
{
    // Releases the library's own context once no handle is in use any more.
    hid_exit();
}

std::vector<HidBackend::Entry> HidapiBackend::enumerate (int vendorId)
{
    std::vector<Entry> entries;
    // A product id of 0 asks hidapi for every product of the vendor.
    auto* list = hid_enumerate (static_cast<unsigned short> (vendorId), 0);

    for (auto* info = list; info != nullptr; info = info->next)
        entries.push_back ({ info->path != nullptr ? info->path : "", info->vendor_id, info->product_id });

    // The entries hold their own string copies, so the list can be freed here.
    hid_free_enumeration (list);
    return entries;
}

HidBackend::Handle HidapiBackend::open (const std::string& path)
{
    return reinterpret_cast<Handle> (hid_open_path (path.c_str()));
}

bool HidapiBackend::setNonBlocking (Handle device)
{
    return hid_set_nonblocking (toHid (device), 1) == 0;
}

int HidapiBackend::read (Handle device, std::uint8_t* buffer, std::size_t length, int timeoutMs)
{
    return hid_read_timeout (toHid (device), buffer, length, timeoutMs);
}

int HidapiBackend::write (Handle device, const std::uint8_t* report, std::size_t length)
{
    return hid_write (toHid (device), report, length);
}

void HidapiBackend::close (Handle device)
{
    // A null handle, such as a failed open, is skipped.
    if (device != nullptr)
        hid_close (toHid (device));
}
