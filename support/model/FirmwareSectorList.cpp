/*
 * Turns a sector mask into the sectors to write, each with its flash address, image offset and
 * CRC-16 XMODEM over 64 KiB.
 */
#include "support/model/FirmwareSectorList.h"
#include "base/Crc16Xmodem.h"

std::vector<int> FirmwareSectorList::selectedSectors (std::uint32_t mask, int sectorCount)
{
    std::vector<int> result;
    const int n = juce::jlimit (1, 32, sectorCount);
    for (int i = 0; i < n; ++i)
        if ((mask >> (n - 1 - i)) & 1u)
            result.push_back (i);
    return result;
}

FirmwareSectorList::FirmwareSectorList (const FirmwareImageRecord& record, std::uint32_t mask, int sectorCount,
                                        bool imageStartsAtSectorOne)
{
    for (const int s : selectedSectors (mask, sectorCount))
    {
        FirmwareSector sector;
        sector.number = s;
        sector.address = flashBase + (std::uint32_t) s * (std::uint32_t) sectorBytes;
        // Sector 3 sits at 0x14030000; with imageStartsAtSectorOne its data starts at 2 * 65536,
        // and sector 0 gets -65536 and is refused below.
        sector.imageOffset = (imageStartsAtSectorOne ? s - 1 : s) * sectorBytes;

        if (sector.imageOffset < 0 || (juce::int64) sector.imageOffset + sectorBytes > record.imageSize())
        {
            fits = false;
            continue;
        }

        sector.crc = (std::uint16_t) crc16Xmodem (record.imageData() + sector.imageOffset, (unsigned int) sectorBytes);
        list.push_back (sector);
    }
}
