#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The patches of a backup document (root "Backup", one child per patch with
// patchNumber, patchName and patchData) judged one by one before any of them
// is written into a device: which entries can be restored, and which are
// skipped and why. Only the core of the framework is used, so the rules can
// be fuzzed on their own. Any thread.
//
// An entry is restorable when its slot is a plain whole number among the
// device's slots and its values are exactly the slot list's 44 plain whole
// numbers from 0 to 255 (id 0 first), separated by blanks, tabs or line ends.
// No value is cut to fit or filled in: an entry with fewer values would
// otherwise overwrite the slot's missing values with zeros. A name longer
// than the device's name field is shortened to fit it (fitName), so that the
// slot gets its name along with its values instead of its values alone.
namespace BackupEntries
{
    // id 0 and the 43 values of an amplifier patch, as a backup writes them.
    constexpr int valueCount = 44;

    // The bytes of a slot's name field in the device (the connection's
    // maxPatchNameBytes).
    constexpr int nameBytes = 21;

    // The longest start of name whose UTF-8 bytes number at most maxBytes,
    // never cut inside a character: the name as a device field of that size
    // keeps it. A name that fits comes back as it is.
    juce::String fitName (const juce::String& name, int maxBytes);

    enum class SkipReason
    {
        badSlot,          // patchNumber missing, not a plain whole number, or not one of the device's slots
        tooFewValues,     // fewer values than the slot list holds (none included)
        tooManyValues,    // more values than the slot list holds
        badValue          // a value that is not a plain whole number from 0 to 255
    };

    struct Entry
    {
        int position = 0;      // the element's place in the document, from 1
        int slot = 0;          // from 1
        juce::String name;                    // fitted to the device's name field
        bool nameShortened = false;           // the backup's name did not fit
        std::array<unsigned char, valueCount> values {};
    };

    struct Skipped
    {
        int position = 0;      // the element's place in the document, from 1
        int slot = 0;          // the slot it names, 0 when that is no slot of the device
        juce::String slotText; // patchNumber as the file holds it
        juce::String name;
        SkipReason reason = SkipReason::badSlot;
    };

    struct Reading
    {
        std::vector<Entry> restorable;   // in document order
        std::vector<Skipped> skipped;    // in document order

        int total() const noexcept { return (int) (restorable.size() + skipped.size()); }
    };

    // Judges every child element of root for a device with slotCount slots
    // (none is restorable when slotCount is below 1).
    Reading read (const juce::XmlElement& root, int slotCount);

    // The entries a restore writes: of the restorable entries that name the
    // same slot only the last, in document order. Writing an entry replaces
    // the slot's name and values whole, so an entry that a later one of the
    // same slot follows would only be overwritten: the slots end as writing
    // every entry in turn leaves them, with one write per slot at most.
    std::vector<Entry> lastForEachSlot (const std::vector<Entry>& restorable);

    // Why an entry was skipped, for the log (untranslated).
    juce::String explain (const Skipped& skipped, int slotCount);
}
