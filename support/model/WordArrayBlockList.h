#pragma once

#include "support/model/FirmwareImageRecord.h"

#include <cstdint>
#include <vector>

using FirmwareBlock = std::vector<std::uint8_t>;

// The word-array text of a record cut into blocks of at most 60 bytes (15
// words, each most significant byte first), as the boot loader takes them.
// Built by the upgrade job that sends them and read-only afterwards.
class WordArrayBlockList
{
public:
    static constexpr int blockBytes = 60;

    explicit WordArrayBlockList (const FirmwareImageRecord& record);
    WordArrayBlockList (const std::uint8_t* text, int size);

    int size() const noexcept { return (int) blocks.size(); }
    const FirmwareBlock& operator[] (int index) const { return blocks[(size_t) index]; }

private:
    std::vector<FirmwareBlock> blocks;
};
