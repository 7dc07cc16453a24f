// libFuzzer target over the backup entry rules: any bytes a ".btarnw" file
// could hold, judged for devices with any number of slots. Every entry is
// either restorable or skipped, never both; a restorable one names a slot of
// the device and carries exactly the 44 values its text holds and its name
// as far as the device's name field takes it, and a
// skipped one says why. A restore writes each slot of a restorable entry
// once, with the last restorable entry for it, in document order. A rule
// broken aborts.
#include "device/files/BackupEntries.h"
#include "device/files/SoundDocument.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace
{
    void check (bool condition)
    {
        if (! condition)
            std::abort();
    }

    // The values text as the writer would write it back.
    juce::String written (const BackupEntries::Entry& entry)
    {
        juce::String text;
        for (const auto value : entry.values)
            text << juce::String (value) << " ";
        return text;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;

    // The first byte is the device's slot count; the rest is the file.
    const int slotCount = data[0];
    const auto root = SoundDocument::parseBytes (data + 1, size - 1);
    if (root == nullptr)
        return 0;

    const auto reading = BackupEntries::read (*root, slotCount);
    check (reading.total() == root->getNumChildElements());

    int lastPosition = 0;
    for (const auto& entry : reading.restorable)
    {
        check (entry.slot >= 1 && entry.slot <= slotCount);
        check (entry.position > lastPosition && entry.position <= reading.total());
        lastPosition = entry.position;

        // What is restored is what the element says, read back the same.
        const auto* element = root->getChildElement (entry.position - 1);
        check (element != nullptr);
        check (BackupEntries::fitName (element->getStringAttribute ("patchName"), BackupEntries::nameBytes) == entry.name);
        check ((int) entry.name.getNumBytesAsUTF8() <= BackupEntries::nameBytes);
        juce::XmlElement again ("Backup");
        auto* copy = again.createNewChildElement ("PATCH");
        copy->setAttribute ("patchNumber", entry.slot);
        copy->setAttribute ("patchData", written (entry));
        const auto reread = BackupEntries::read (again, slotCount);
        check (reread.restorable.size() == 1 && reread.restorable.front().values == entry.values);
    }

    // One write a slot: the slot's last restorable entry, in document order.
    const auto writes = BackupEntries::lastForEachSlot (reading.restorable);
    std::set<int> slotsRestorable, slotsWritten;
    for (const auto& entry : reading.restorable)
        slotsRestorable.insert (entry.slot);
    lastPosition = 0;
    for (const auto& write : writes)
    {
        check (slotsWritten.insert (write.slot).second);
        check (write.position > lastPosition);
        lastPosition = write.position;
        for (const auto& entry : reading.restorable)
            check (entry.slot != write.slot || entry.position <= write.position);
        const auto same = std::find_if (reading.restorable.begin(), reading.restorable.end(),
                                        [&write] (const BackupEntries::Entry& e) { return e.position == write.position; });
        check (same != reading.restorable.end() && same->values == write.values && same->name == write.name);
    }
    check (slotsWritten == slotsRestorable);

    lastPosition = 0;
    for (const auto& skipped : reading.skipped)
    {
        check (skipped.position > lastPosition && skipped.position <= reading.total());
        lastPosition = skipped.position;
        check (skipped.slot >= 0 && skipped.slot <= slotCount);
        check ((skipped.reason == BackupEntries::SkipReason::badSlot) == (skipped.slot == 0));
        check (BackupEntries::explain (skipped, slotCount).isNotEmpty());
    }

    return 0;
}
