/*
 * Holds the patch slots behind one shared pointer that setup replaces whole. Every call copies the
 * pointer under slotsLock and then works on that snapshot without the lock, so a call running
 * during setup finishes on the old slots, which stay alive until it lets go. Names are text
 * parameters and values are byte lists of blockSize + 1. Only name changes post the patch list's
 * change message, and for setNameDirect only once setName has raised the slot's flag.
 */
#include "device/state/PatchList.h"

#include "base/WriteLog.h"

#include <atomic>
#include <limits>

namespace
{
    const juce::String patchListLogCategory { "Parameters" };

    // Slots count from 1; a write to any other slot is dropped and logged.
    bool isWritableSlot (int slot, int slotCount, const char* what)
    {
        // With 3 slots, slot 3 is index 2, while slot 0 and slot 4 are refused.
        if (slot >= 1 && slot <= slotCount)
            return true;

        writeLog (patchListLogCategory, juce::String (what) + " for slot " + juce::String (slot) + " outside "
                                   + juce::String (slotCount) + " slots dropped");
        return false;
    }
}

struct PatchList::Slots
{
    // Kept so a read outside the slots can still return a list of the right size.
    int blockSize = 0;
    std::vector<std::unique_ptr<Parameter<juce::String>>> names;
    std::vector<std::unique_ptr<ParameterList>> lists;

    // Whether a slot's name changes are sent; set by setName, read by
    // setNameDirect, from any thread.
    std::unique_ptr<std::atomic<bool>[]> nameNotifies;

    int size() const noexcept { return (int) names.size(); }
    bool isIndex (int index) const noexcept { return index >= 0 && index < size(); }
};

PatchList::SlotsPtr PatchList::makeSlots (int slotCount, int blockSize)
{
    auto fresh = std::make_shared<Slots>();
    fresh->blockSize = blockSize;
    fresh->names.reserve ((size_t) slotCount);
    fresh->lists.reserve ((size_t) slotCount);
    // Each flag starts false, so a slot's direct name changes are not sent until setName is called
    // for it.
    fresh->nameNotifies = std::make_unique<std::atomic<bool>[]> ((size_t) slotCount);

    for (int i = 0; i < slotCount; ++i)
    {
        fresh->names.push_back (std::make_unique<Parameter<juce::String>>());
        // One entry more than the block, so ids 1 to blockSize match the device messages and id 0
        // lies outside the block.
        fresh->lists.push_back (std::make_unique<ParameterList> (blockSize + 1));
    }

    return fresh;
}

PatchList::PatchList()
    : slots (makeSlots (0, 0))
{
}

PatchList::~PatchList()
{
    // Freed outside the pointer's lock, which readers take.
    SlotsPtr old;
    {
        const std::lock_guard<std::mutex> guard (slotsLock);
        // old is released after the guard, which frees the slots there unless a reader still holds
        // them.
        std::swap (slots, old);
    }
}

PatchList::SlotsPtr PatchList::getSlots() const
{
    const std::lock_guard<std::mutex> guard (slotsLock);
    // The returned copy keeps these slots alive for the caller even if setup replaces them
    // meanwhile.
    return slots;
}

void PatchList::setup (int slotCount, int blockSize)
{
    if (slotCount < 0 || blockSize < 0)
    {
        writeLog (patchListLogCategory, "Patch list set up with " + juce::String (slotCount) + " slots of "
                                   + juce::String (blockSize) + " values; negative sizes taken as 0");
        // Clamped before makeSlots, so no reserve or array allocation sees a negative size
        // converted to size_t.
        slotCount = juce::jmax (0, slotCount);
        blockSize = juce::jmax (0, blockSize);
    }

    // Built before the lock is taken, so readers never wait on the allocation.
    auto fresh = makeSlots (slotCount, blockSize);

    {
        const std::lock_guard<std::mutex> guard (slotsLock);
        std::swap (slots, fresh);
    }

    // fresh now holds the old slots; they are freed here, outside the
    // pointer's lock, or by the last reader still using them.
}

int PatchList::getSlotCount() const
{
    return getSlots()->size();
}

juce::StringArray PatchList::getNames() const
{
    const auto current = getSlots();
    juce::StringArray result;
    result.ensureStorageAllocated (current->size());

    for (const auto& name : current->names)
        result.add (name->get());

    return result;
}

juce::String PatchList::getName (int index) const
{
    const auto current = getSlots();
    return current->isIndex (index) ? current->names[(size_t) index]->get() : juce::String();
}

ParameterList PatchList::getPatch (int index) const
{
    const auto current = getSlots();

    if (! current->isIndex (index))
    {
        writeLog (patchListLogCategory, "Read of patch index " + juce::String (index) + " outside "
                                   + juce::String (current->size()) + " slots, gives zeros");
        // A fresh list of zeros of the current block size stands in for the missing slot.
        return ParameterList (current->blockSize + 1);
    }

    // Built by the copy constructor, so the slot's listeners and its later writes do not reach the
    // copy.
    return ParameterList (*current->lists[(size_t) index]);
}

void PatchList::setName (int slot, const juce::String& name)
{
    const auto current = getSlots();
    if (! isWritableSlot (slot, current->size(), "Name"))
        return;

    const int index = slot - 1;

    // Raised even when the name is unchanged, so from now on setNameDirect with notify sends this
    // slot's changes.
    current->nameNotifies[(size_t) index] = true;

    if (current->names[(size_t) index]->set (name))
        sendChangeMessage();
}

void PatchList::setNameDirect (int slot, const juce::String& name, bool notify)
{
    const auto current = getSlots();
    if (! isWritableSlot (slot, current->size(), "Name"))
        return;

    const int index = slot - 1;

    // A message goes out only when the text changed, the caller asked for it and setName has
    // raised the slot's flag since the last setup; otherwise the name is stored silently.
    if (current->names[(size_t) index]->set (name) && notify && current->nameNotifies[(size_t) index])
        sendChangeMessage();
}

void PatchList::setData (int slot, const unsigned char* values, int numValues, int start)
{
    const auto current = getSlots();
    if (! isWritableSlot (slot, current->size(), "Data"))
        return;

    const int index = slot - 1;

    // The list checks the ids and drops the whole write when it does not fit.
    if (start >= 0 && start < std::numeric_limits<int>::max())
        current->lists[(size_t) index]->setValues (start + 1, values, numValues, false);
    else
        writeLog (patchListLogCategory, "Data for slot " + juce::String (slot) + " from start " + juce::String (start) + " dropped");
}
