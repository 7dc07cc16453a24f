#pragma once

#include "support/model/FirmwareImageRecord.h"

#include <vector>

// One flash sector of an image: its number, where it lies in the device's
// flash and in the image, and the CRC of its 64 KiB.
struct FirmwareSector
{
    int number = 0;
    std::uint32_t address = 0;
    int imageOffset = 0;
    std::uint16_t crc = 0;
};

// The flash sectors a device gets from a record, in ascending order, with
// where each lies in the device's flash and in the image and the CRC of its
// 64 KiB. Built by the upgrade job from the record and the sector mask;
// plain data, any thread.
class FirmwareSectorList
{
public:
    static constexpr std::uint32_t flashBase = 0x14000000;
    static constexpr int sectorBytes = 65536;

    // sectorCount: 8 or 32. imageStartsAtSectorOne: the image holds sector 1
    // at offset 0 (no sector 0 in it). The most significant of the
    // sectorCount bits of the mask stands for sector 0.
    FirmwareSectorList (const FirmwareImageRecord& record, std::uint32_t mask, int sectorCount, bool imageStartsAtSectorOne);

    static std::vector<int> selectedSectors (std::uint32_t mask, int sectorCount);

    // True when every selected sector lies wholly inside the image.
    bool fitsImage() const noexcept { return fits; }

    const std::vector<FirmwareSector>& sectors() const noexcept { return list; }

private:
    std::vector<FirmwareSector> list;
    bool fits = true;
};
