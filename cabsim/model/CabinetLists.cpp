/*
 * Holds the fixed name lists of the cabinet editor as function-local static arrays: each is built
 * from its texts on the first call, and every later call returns a reference to that same array,
 * so positions stay exactly as written. Some entries join a model number with a shared text from
 * UiStrings; others are the UiStrings texts themselves. cabinetListEntry is the bounds-checked
 * read: it returns the entry when the position lies inside the list, and otherwise writes a log
 * line and returns an empty text.
 */
#include "cabsim/model/CabinetLists.h"

#include "base/UiStrings.h"
#include "base/WriteLog.h"

using namespace UiStrings;

const juce::StringArray& cabinetModels()
{
    // A function-local static is initialised once, on the first call; C++ guarantees that a single
    // initialisation happens even when threads race. The returned reference therefore stays valid
    // for the rest of the program.
    static const juce::StringArray list {
        "DI",
        "1x10 Classic USA Combo",
        "1x12 Vintage USA Alnico Combo",
        "1x12 Vintage USA Ceramic Combo",
        "1x12 Classic USA Alnico Combo",
        "1x12 Classic USA Ceramic Combo",
        "1x12 Modern USA Combo",
        "1x12 Classic USA Open Back",
        "2x10 Classic USA Combo",
        "2x12 Vintage USA Combo",
        "2x12 Modern USA Combo",
        "2x12 Vintage Closed Back",
        "2x12 Classic UK Combo",
        "2x12 Classic USA Open Back",
        "2x12 Classic USA Closed Back",
        "2x12 Vintage Stack",
        "4x10 Vintage USA Open Back",
        "4x12 Vintage Oversized UK",
        "4x12 Vintage UK",
        "4x12 Modern UK",
        "4x12 Classic UK",
        "4x12 Modern USA",
        "4x12 Modern UK Ceramic",
        "4x12 Modern UK Neo",
    };
    return list;
}

const juce::StringArray& cabinetMicrophones()
{
    // Each entry is a model-number prefix joined at first use with a shared type text: 57 and 421
    // take dynamic, 67 and 414 take condenser, and 121 and 160 take ribbon.
    static const juce::StringArray list {
        "57 - " + dynamic,
        "421 - " + dynamic,
        "67 - " + condenser,
        "414 - " + condenser,
        "121 - " + ribbon,
        "160 - " + ribbon,
    };
    return list;
}

const juce::StringArray& cabinetRooms()
{
    static const juce::StringArray list { smallRoom, smallRoomDamped, mediumRoom,
                                          mediumRoomDamped, largeRoom, largeRoomDamped };
    return list;
}

const juce::StringArray& eqVoicings()
{
    static const juce::StringArray list { eqFlattened, eqCabInTheRoom, eqFocussed, eqBassBoost,
                                          eqTrebleBoost, eqMidScoop, eqCockedWah, eqLoFi,
                                          eqDynamic57, eqDynamic421, eqCondenser67, eqCondenser414,
                                          eqRibbon121, eqRibbon160 };
    return list;
}

const juce::StringArray& stereoModes()
{
    static const juce::StringArray list { "Mono", "Stereo", "Wide" };
    return list;
}

const juce::StringArray& liteCabinets()
{
    // The shared names of the 4x12 classic and vintage texts are crossed; the
    // list follows the texts: position 5 reads "4x12 CLASSIC".
    static const juce::StringArray list { oneByTenCombo, oneByTwelveCombo, oneByTwelveCab,
                                          twoByTwelveOpen, twoByTwelveClosed, fourByTwelveVintage,
                                          fourByTwelveClassic, fourByTwelveModern, fourByTwelveOversized };
    return list;
}

const juce::StringArray& liteMicrophones()
{
    static const juce::StringArray list { dynamic, condenser, ribbon };
    return list;
}

const juce::StringArray& liteKnobNames()
{
    static const juce::StringArray list { low, high, level };
    return list;
}

juce::String cabinetListEntry (const juce::StringArray& list, int position, const juce::String& what)
{
    // isPositiveAndBelow rejects negative positions and positions at or past the size in one test.
    // With the six microphones, positions 0 to 5 pass, while -1 and 6 fail; an empty list fails
    // every position.
    if (juce::isPositiveAndBelow (position, list.size()))
        return list[position];

    // The log line names the list and its length, so position 7 read with what = "microphone" logs
    // "No microphone at position 7 (the list has 6)".
    writeLog ("Cabinet Lists", "No " + what + " at position " + juce::String (position)
                                   + " (the list has " + juce::String (list.size()) + ")");
    // An empty juce::String is also what StringArray::operator[] gives out of range, so the caller
    // sees the same result here, only with the log line added.
    return {};
}
