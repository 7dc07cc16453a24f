#pragma once

#include "device/state/ParameterList.h"

#include <mutex>

// The device's patch slots: one name and one parameter list per slot.
//
// Numbering: writers (setName, setNameDirect, setData) count slots from 1,
// readers (getName, getPatch) take
// indexes from 0. Slots outside the current count are dropped and logged on
// writes and give an empty result on reads.
//
// setup replaces every slot while other threads may be reading: it builds the
// new slots first and swaps them in whole, so a reader sees either the old or
// the new slots, never a half-built or freed one. Nobody listens to a slot's
// name or list (the patch list sends its own change message), so replaced
// slots are freed on whichever thread lets go of them last.
//
// A name change reaches the patch list's listeners (as a patch-list change)
// only once setName has been called for that slot since the last setup.
// Slot values change silently. Any thread may write; no write waits for the
// message thread.
class PatchList : public juce::ChangeBroadcaster
{
public:
    PatchList();
    ~PatchList() override;

    // Replaces all slots with slotCount empty names and slotCount lists of
    // blockSize + 1 zeros (ids 0 to blockSize). Whoever listened to the old
    // names or lists must register again.
    void setup (int slotCount, int blockSize);

    int getSlotCount() const;

    // All names, slot 1 first.
    juce::StringArray getNames() const;

    // The name of slot index + 1; empty for an index outside the slots.
    juce::String getName (int index) const;

    // A copy of the list of slot index + 1; it has no listeners and its
    // changes reach nobody. For an index outside the slots, a list of zeros of
    // the current slot size.
    ParameterList getPatch (int index) const;

    // Sets the name; a change is sent to the patch list's listeners, and from
    // now on the slot's name changes are (see setNameDirect).
    void setName (int slot, const juce::String& name);

    // Sets the name; with notify set, a change is sent only when setName has
    // made the slot's name one that is sent since the last setup.
    void setNameDirect (int slot, const juce::String& name, bool notify);

    // Writes numValues bytes to ids start + 1 onwards of the slot's list,
    // silently. Dropped whole when they would reach outside the list.
    void setData (int slot, const unsigned char* values, int numValues, int start);

private:
    struct Slots;
    using SlotsPtr = std::shared_ptr<Slots>;

    static SlotsPtr makeSlots (int slotCount, int blockSize);
    SlotsPtr getSlots() const;

    mutable std::mutex slotsLock;   // guards the pointer only, never held while working on slots
    SlotsPtr slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchList)
};
