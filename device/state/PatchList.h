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
// the new slots, never a half-built or freed one. Replaced slots are freed on
// the message thread or under the message-manager lock, so no change message
// of theirs can be in delivery meanwhile.
//
// A name change reaches the patch list's listeners (as a patch-list change)
// only once setName has been called for that slot since the last setup.
// Slot values change silently.
class PatchList : public juce::ChangeBroadcaster,
                  public juce::ChangeListener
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

    // Makes the patch list a listener of the slot's name (once), then sets the
    // name with notification. Takes the message-manager lock, giving up when
    // the calling thread is asked to stop (the name is then stored silently).
    void setName (int slot, const juce::String& name);

    // Sets the name without the lock and without registering a listener.
    void setNameDirect (int slot, const juce::String& name, bool notify);

    // Writes numValues bytes to ids start + 1 onwards of the slot's list,
    // silently. Dropped whole when they would reach outside the list.
    void setData (int slot, const unsigned char* values, int numValues, int start);

    // Any name change becomes a change of the patch list.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    struct Slots;
    struct SlotsDeleter { void operator() (Slots*) const; };
    using SlotsPtr = std::shared_ptr<Slots>;

    static SlotsPtr makeSlots (int slotCount, int blockSize);
    SlotsPtr getSlots() const;

    mutable std::mutex slotsLock;   // guards the pointer only, never held while working on slots
    SlotsPtr slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatchList)
};
