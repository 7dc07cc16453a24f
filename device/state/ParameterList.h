#pragma once

#include "device/state/Parameter.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A row of byte parameters, each found by the id the device messages give
// it. A list holding a patch block is one entry longer than the
// block, whose ids count from 1 (id 0 is not part of it).
//
// A notifying write that changes a value posts the list's change message to
// its listeners; the framework merges messages that pile up before delivery,
// so many writes give at least one callback per listener. Writes without
// notify are silent. No write waits for the message thread.
//
// Values are written by the device link's thread and read by the message
// thread; each byte is read and written whole. A block may be seen part-way
// through an update; the next change message brings the rest.
//
// Every id is checked: a write that would reach outside the list is dropped
// whole and logged, a read outside the list gives 0 and is logged.
//
// Like any change broadcaster, a list that has listeners and may still have
// change messages on their way must be destroyed on the message thread.
class ParameterList : public juce::ChangeBroadcaster
{
public:
    // count parameters valued 0. Any thread may build one.
    explicit ParameterList (int count);

    // Same count and values; the copy shares no listener with the source.
    ParameterList (const ParameterList& other);
    ParameterList& operator= (const ParameterList&) = delete;

    ~ParameterList() override;

    int getCount() const noexcept { return count; }

    unsigned char getValue (int id) const;

    // Nothing happens when the byte equals the stored value; otherwise it is
    // stored and, with notify set, the list's change message is sent.
    void setValue (int id, unsigned char value, bool notify);

    // The rule of setValue for ids startId to startId + numValues - 1, in that
    // order. Dropped whole when any of those ids lies outside the list.
    void setValues (int startId, const unsigned char* values, int numValues, bool notify);

    // How many writes without a change message changed a value (a view's own
    // edit is stored that way before it is sent). A reader that skips values
    // it has already seen reads everything again when this moved: a value may
    // have changed and come back between two change messages. Any thread.
    std::uint32_t getSilentWriteCount() const noexcept { return silentWrites.load(); }

    // A copy of the values from startId to the last id; empty when startId is
    // not an id of the list.
    std::vector<unsigned char> getValues (int startId) const;

    // Every value in decimal, id 0 first, each followed by one blank.
    juce::String toString() const;

    // A new list of 44 entries from the text of toString: blank-separated
    // tokens (commas quote), each read as a decimal integer of which the low
    // 8 bits are kept; missing tokens give 0, tokens beyond the 44th are
    // ignored. Values are set with notification.
    static ParameterList fromString (const juce::String& text);

    // The 44 values fromString reads, id 0 first, without building a list:
    // no broadcaster, so no message is sent.
    static constexpr int stringEntries = 44;
    static std::array<unsigned char, stringEntries> valuesFromString (const juce::String& text);

private:
    bool isId (int id) const noexcept { return id >= 0 && id < count; }

    const int count;
    std::unique_ptr<Parameter<unsigned char>[]> parameters;
    std::atomic<std::uint32_t> silentWrites { 0 };

    JUCE_LEAK_DETECTOR (ParameterList)
};
