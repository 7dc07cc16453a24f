#pragma once

#include <utility>

// One value the device keeps, declared once: which of the device's lists
// holds it, its id there (its index in the connection's list and its id in
// the device's messages), its name in the patch files, the numbers it may
// take and how the randomiser draws it.
//
// The rows of each list stand in one header of constants on this floor:
// views, the patch and cabinet documents, the randomiser and the
// connection's operations take their ids, names and ranges from the rows
// rather than writing the numbers again. The simulated device in the tests
// keeps its own knowledge of the device, so a wrong row still shows there.
//
// Everything here is constexpr data: any thread may read it.
struct DeviceValue
{
    enum class List { patch, system, cabinet };

    // How the randomiser draws the value: from + a draw below count.
    // count 0: not drawn, or drawn by a rule of the randomiser's own (the
    // rule's comment names the row).
    struct Draw
    {
        int from = 0;
        int count = 0;
    };

    List list;
    int id;
    // Its element in the patch files (a child of the element the document
    // reader is at); nullptr when the files do not hold it.
    const char* fileName;
    int lowest;
    int highest;
    Draw draw {};

    constexpr bool holds (int number) const noexcept { return number >= lowest && number <= highest; }
    constexpr int limit (int number) const noexcept
    {
        return number < lowest ? lowest : number > highest ? highest : number;
    }
};

// A number wider than a byte that the device keeps over two ids of one list:
// its low eight bits at one, the bits above at the other (the delay time, 12
// bits). A number past the widest is held at the widest when it is split,
// never wrapped round to a small one. Two bytes read back stand for
// high * 256 + low, as the controls show them; a patch file keeps only the
// bits the device keeps (kept), so that it reads back.
struct SplitValue
{
    DeviceValue low;    // bits 0 to 7
    DeviceValue high;   // bits 8 and up
    const char* fileName;
    int highest;        // the widest number the two ids hold together

    // (low byte, high byte) of a number, held within 0 .. highest first.
    constexpr std::pair<int, int> split (int number) const noexcept
    {
        const int held = number < 0 ? 0 : number > highest ? highest : number;
        return { held & 0xff, held >> 8 };
    }

    // The number two bytes stand for, as the device reports them.
    constexpr int join (int lowByte, int highByte) const noexcept
    {
        return highByte * 256 + lowByte;
    }

    // The number within the widest: the bits of the high byte above it are
    // not part of it.
    constexpr int kept (int lowByte, int highByte) const noexcept
    {
        return (highByte & (highest >> 8)) * 256 + (lowByte & 0xff);
    }
};
