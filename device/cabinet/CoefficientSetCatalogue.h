#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The stored coefficient sets: their binary format and their file names.
// Plain C++ without the framework, so that the tool that writes the sets and
// the engines that read them share one list of names.
//
// A cabinet set (".ircoefs") is a cascade of second-order sections, each one
// complex pole pair r·e^{±jθ} and one real zero z with gain g:
//   u32 magic, u32 version, u32 n, n × (float r, θ, z, g), float g0
// An early-reflection set (".ercoefs") is a list of reflections in rising
// order of delay:
//   u32 magic, u32 version, u32 m, m × (float gain, u32 delay in samples)
// Every field is big-endian.
namespace CoefficientSets
{
    constexpr std::uint32_t cabinetMagic = 0x4A16307B;
    constexpr std::uint32_t reflectionMagic = 0x26454EFD;
    constexpr std::uint32_t formatVersion = 1;

    constexpr int shortSections = 12;   // the short filter sets (`shortFilterSets`) and the lite engine
    constexpr int longSections = 32;    // every other product
    constexpr int cabinetHeaderBytes = 12;
    constexpr int sectionBytes = 16;
    constexpr int reflectionBytes = 8;

    constexpr int cabinetSetBytes (int sections) { return cabinetHeaderBytes + sections * sectionBytes + 4; }
    constexpr int reflectionSetBytes (int entries) { return cabinetHeaderBytes + entries * reflectionBytes; }

    // The entry count in a set's header, when the set starts with this magic
    // and format version and its data holds that many entries of entryBytes
    // with trailerBytes after them; -1 otherwise. The count comes from the
    // file, so it is checked against the data's size.
    inline long long entryCount (const void* data, std::size_t size, std::uint32_t magic, int entryBytes, int trailerBytes)
    {
        const auto fixed = (std::size_t) (cabinetHeaderBytes + trailerBytes);
        if (data == nullptr || size < fixed)
            return -1;

        const auto* bytes = static_cast<const unsigned char*> (data);
        const auto field = [bytes] (int index)
        {
            const auto* b = bytes + index * 4;
            return (std::uint32_t) b[0] << 24 | (std::uint32_t) b[1] << 16 | (std::uint32_t) b[2] << 8 | (std::uint32_t) b[3];
        };

        if (field (0) != magic || field (1) != formatVersion)
            return -1;

        const auto count = field (2);
        return count <= (size - fixed) / (std::size_t) entryBytes ? (long long) count : -1;
    }

    //==========================================================================
    // Cabinet sets of the two cabinet simulators.

    // Cabinet indices 1 to 23 as the device numbers them; index 0 ("no
    // cabinet") uses the first cabinet's set.
    constexpr int cabinetCount = 23;
    constexpr std::array<const char*, cabinetCount> cabinetStems {
        "1x10 Black Cha", "1x12 Blue J", "1x12 GB 25", "1x12 Blu 15", "1x12 Black D-UX",
        "1x12 Black GB 30", "1x12 JBG 125", "2x10 V-UX", "2x12 Two Verb", "2x12 JBF 120",
        "2x12 Black 8H", "2x12 Ace Top", "2x12 Boutique D65", "2x12 Alnico 50", "2x12 Valmsey",
        "4x10 BMan", "4x12 GB 25 Thick", "4x12 GB 25 Punch", "4x12 GB 30", "4x12 UK VEE 30",
        "4x12 CA VEE 30", "4x12 Super 80", "4x12 White 75"
    };

    constexpr int microphoneCount = 6;
    constexpr std::array<const char*, microphoneCount> microphoneNames {
        "Dynamic 57", "Dynamic 421", "Condenser 67", "Condenser 414", "Ribbon 121", "Ribbon 160"
    };

    // The order in which the sets are stored: the stems above with
    // "2x12 Valmsey" moved to the end, and the microphones alphabetically.
    constexpr std::array<int, cabinetCount> storedCabinetOrder {
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 14
    };
    constexpr std::array<int, microphoneCount> storedMicrophoneOrder { 2, 3, 0, 1, 4, 5 };

    // stem " - " microphone " - " axis, then " - 12C.ircoefs" (short form)
    // or ".ircoefs" (long form). stemIndex counts from 0 (device cabinet 1).
    inline std::string cabinetSetName (int stemIndex, int microphone, bool offAxis, bool shortForm)
    {
        std::string name = cabinetStems[(size_t) stemIndex];
        name += " - ";
        name += microphoneNames[(size_t) microphone];
        name += offAxis ? " - Off Axis" : " - On Axis";

        // One long-form set was stored with a blank before its extension.
        if (! shortForm && stemIndex == 14 && microphone == 0 && offAxis)
            name += " ";

        return name + (shortForm ? " - 12C.ircoefs" : ".ircoefs");
    }

    //==========================================================================
    // Early-reflection sets: room type / 2 selects the room, odd room types
    // are damped.
    constexpr int roomTypeCount = 6;
    constexpr std::array<const char*, 3> roomNames { "Cellar", "Harbour Hall Backstage", "Harbour Hall Concert" };

    inline std::string reflectionSetName (int roomType, bool right)
    {
        return std::string (roomNames[(size_t) (roomType / 2)]) + ((roomType % 2) != 0 ? " Damped " : " Non Damped ")
               + (right ? "R" : "L") + ".ercoefs";
    }

    //==========================================================================
    // The lite engine's sets: nine cabinets, three microphone slots, on and
    // off axis.
    constexpr int liteCabinetCount = 9;
    constexpr int liteSlotCount = 3;

    // [cabinet][slot][off axis]
    constexpr const char* liteSetNames[liteCabinetCount][liteSlotCount][2] {
        { { "Black Cha - Dyn57 OnAx 4.ircoefs", "Black Cha - Dyn57 OffAx 4.ircoefs" },
          { "Black Cha - Con67 OnAx 4.ircoefs", "Black Cha - Con67 OffAx 4.ircoefs" },
          { "Black Cha - Rib160 OnAx.ircoefs", "Black Cha - Rib160 OffAx.ircoefs" } },
        { { "GB 25 - Dyn421 OnAx.ircoefs", "GB 25 - Dyn421 OffAx.ircoefs" },
          { "GB 25 - Con67 OnAx.ircoefs", "GB 25 - Con67 OffAx - Encouraged.ircoefs" },
          { "GB 25 - Rib160 OnAx.ircoefs", "GB 25 - Rib160 OffAx.ircoefs" } },
        { { "Black D-UX - Dyn57 OnAx.ircoefs", "Black D-UX - Dyn57 OffAx.ircoefs" },
          { "Black D-UX - Con414 OnAx.ircoefs", "Black D-UX - Con414 OffAx - Encouraged.ircoefs" },
          { "Black D-UX - Rib121 OnAx.ircoefs", "Black D-UX - Rib121 OffAx - Encouraged.ircoefs" } },
        { { "Ace Top - Dyn57 OnAx.ircoefs", "Ace Top - Dyn57 OffAx.ircoefs" },
          { "Ace Top - Con67 OnAx.ircoefs", "Ace Top - Con67 OffAx.ircoefs" },
          { "Ace Top - Rib160 OnAx.ircoefs", "Ace Top - Rib160 OffAx.ircoefs" } },
        { { "Alnico 50 - Dyn421 OnAx.ircoefs", "Alnico 50 - Dyn421 OffAx.ircoefs" },
          { "Alnico 50 - Con414 OnAx.ircoefs", "Alnico 50 - Con414 OffAx.ircoefs" },
          { "Alnico 50 - Rib121 OnAx.ircoefs", "Alnico 50 - Rib121 OffAx.ircoefs" } },
        { { "BMan - Dyn57 OnAx.ircoefs", "BMan - Dyn57 OffAx.ircoefs" },
          { "BMan - Con67 OnAx.ircoefs", "BMan - Con67 OffAx - Encouraged.ircoefs" },
          { "BMan - Rib160 OnAx.ircoefs", "BMan - Rib160 OffAx - Encouraged.ircoefs" } },
        { { "S1 Pro - Dyn57 OnAx.ircoefs", "S1 Pro - Dyn57 OffAxFake.ircoefs" },
          { "S1 Pro - ConOnAxFake (121+57).ircoefs", "S1 Pro - ConOffAxFake (121+57).ircoefs" },
          { "S1 Pro - Rib121 OnAx.ircoefs", "S1 Pro - Rib121 OffAxFake.ircoefs" } },
        { { "CA VEE 30 - Dyn57 OnAx.ircoefs", "CA VEE 30 - Dyn57 OffAx.ircoefs" },
          { "CA VEE 30 - Con67 OnAx 3.ircoefs", "CA VEE 30 - Con67 OffAx 3- Encouraged.ircoefs" },
          { "CA VEE 30 - Rib160 OnAx.ircoefs", "CA VEE 30 - Rib160 OffAx.ircoefs" } },
        { { "GB 25 Thick - Dyn421 OnAx.ircoefs", "GB 25 Thick - Dyn421 OffAx.ircoefs" },
          { "GB 25 Thick - Con414 OnAx 4.ircoefs", "GB 25 Thick - Con414 OffAx 4.ircoefs" },
          { "GB 25 Thick - Rib121 OnAx 2.ircoefs", "GB 25 Thick - Rib121 OffAx 2.ircoefs" } },
    };

    // Stored order of the lite cabinets: Black Cha, Black D-UX, GB 25,
    // Alnico 50, Ace Top, S1 Pro, CA VEE 30, GB 25 Thick, BMan.
    constexpr std::array<int, liteCabinetCount> storedLiteCabinetOrder { 0, 2, 1, 4, 3, 6, 7, 8, 5 };
}
