#pragma once

#include "support/model/WordArrayBlockList.h"

// An Intel HEX text cut into one block per record: the bytes of the line
// after its colon (count, address, type, data, checksum), exactly as written.
// Built by the upgrade job that sends them and read-only afterwards; whether
// the records are sound is FirmwareImageCheck's business.
class HexRecordBlockList
{
public:
    explicit HexRecordBlockList (const FirmwareImageRecord& record);
    HexRecordBlockList (const std::uint8_t* text, int size);

    int size() const noexcept { return (int) blocks.size(); }
    const FirmwareBlock& operator[] (int index) const { return blocks[(size_t) index]; }

private:
    std::vector<FirmwareBlock> blocks;
};
